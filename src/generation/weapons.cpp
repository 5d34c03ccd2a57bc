#include "generation/weapons.hpp"

#include <array>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr auto one_weapon_style = "Estilo 1 arma CA-1"_cp;
constexpr auto two_weapon_style = "Estilo 2 armas"_cp;
// The two-weapon style with " y Ambidiextro" appended.
constexpr auto ambidextrous_style = "Estilo 2 armas y Ambidiextro"_cp;
constexpr auto weapon_and_shield_style = "Estilo arma y escudo (2)"_cp;

template <std::size_t Size>
std::string_view draw_entry(const std::array<std::string_view, Size> &list, Dice &dice) {
  return list[static_cast<std::size_t>(dice.uniform(1, last_entry(list)))];
}

// The specialization costs two slots, and so does the second one, which
// comes 3 times in 10 and may repeat the first.
void draw_specializations(Warrior &warrior, Dice &dice, const WeaponTables &weapons) {
  warrior.specialization = draw_entry(weapons.melee, dice);
  warrior.weapon_slots -= 2;
  if (dice.uniform(0, 9) < 3) {
    warrior.second_specialization = draw_entry(weapons.melee, dice);
    warrior.weapon_slots -= 2;
  }
}

// Draws each style in turn until one comes up; the shield style is offered
// from level 9 on.
void draw_style(Warrior &warrior, Dice &dice, bool shield_offered) {
  if (dice.uniform(0, 4) == 0) {
    warrior.fighting_style = one_weapon_style;
    warrior.weapon_slots -= 1;
  } else if (dice.uniform(0, 4) == 0) {
    warrior.fighting_style = two_weapon_style;
    warrior.weapon_slots -= 1;
  } else if (shield_offered && dice.uniform(0, 4) == 0) {
    warrior.fighting_style = weapon_and_shield_style;
    warrior.weapon_slots -= 2;
  }
}

// The draw is made for every warrior, with a style or without.
void draw_ambidexterity(Warrior &warrior, Dice &dice, float slot_cost) {
  if (dice.uniform(0, 1) == 0 && warrior.fighting_style == two_weapon_style) {
    warrior.fighting_style = ambidextrous_style;
    warrior.weapon_slots -= slot_cost;
  }
}

// One weapon for every slot left and one more: the counter runs down to 0
// inclusive, and not at all once the slots are overspent.
void draw_proficient_weapons(Warrior &warrior, Dice &dice, const WeaponTables &weapons) {
  for (float counter = warrior.weapon_slots; counter >= 0; --counter) {
    warrior.proficient_weapon_count += 1;
    const auto entry = static_cast<std::size_t>(warrior.proficient_weapon_count);
    warrior.proficient_weapons[entry] = draw_entry(weapons.other, dice);
  }
}

void apply_low_level_rule(Warrior &warrior, Dice &dice, const WeaponTables &weapons) {
  warrior.weapon_slots = 4;
  draw_specializations(warrior, dice, weapons);
  draw_style(warrior, dice, false);
  draw_ambidexterity(warrior, dice, 0);
  draw_proficient_weapons(warrior, dice, weapons);
}

void apply_high_level_rule(Warrior &warrior, Dice &dice, const WeaponTables &weapons) {
  warrior.weapon_slots = 5;
  draw_specializations(warrior, dice, weapons);
  draw_style(warrior, dice, true);
  draw_ambidexterity(warrior, dice, 1);
  draw_proficient_weapons(warrior, dice, weapons);
}

} // namespace

// The two rules are tested separately, so a typed level between 8 and 9
// goes through both, the second adding to what the first left.
void generate_weapons(Warrior &warrior, Dice &dice, const WeaponTables &weapons) {
  if (warrior.level < 9) {
    apply_low_level_rule(warrior, dice, weapons);
  }
  if (warrior.level > 8) {
    apply_high_level_rule(warrior, dice, weapons);
  }
}

} // namespace guerrero
