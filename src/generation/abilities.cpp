#include "generation/abilities.hpp"

#include <array>

#include "generation/races.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// Indexed by the alignment draw U(1,15) minus one: the evil alignments
// get one face each, all others two.
constexpr std::array<std::string_view, 15> alignment_by_draw = {
    "Legal Bueno"_cp,     "Legal Bueno"_cp,     "Legal Neutral"_cp,   "Legal Neutral"_cp,
    "Legal Malvado"_cp,   "Neutral Bueno"_cp,   "Neutral Bueno"_cp,   "Neutral Neutral"_cp,
    "Neutral Neutral"_cp, "Neutral Malvado"_cp, "Caotico Bueno"_cp,   "Caotico Bueno"_cp,
    "Caotico Neutral"_cp, "Caotico Neutral"_cp, "Caotico Malvado"_cp,
};

// A score is U(1, first_high) + constant + U(1, second_high), the first
// die drawn first.
struct AbilityDice {
  float Warrior::*score;
  int first_high;
  float constant;
  int second_high;
};

constexpr std::array<AbilityDice, 8> ability_dice = {{
    {&Warrior::strength, 3, 12, 3},
    {&Warrior::dexterity, 4, 7, 7},
    {&Warrior::constitution, 4, 10, 4},
    {&Warrior::intelligence, 8, 1, 9},
    {&Warrior::wisdom, 8, 1, 9},
    {&Warrior::charisma, 4, 3, 11},
    {&Warrior::luck, 4, 3, 11},
    {&Warrior::appearance, 4, 3, 11},
}};

void roll_ability(Warrior &warrior, Dice &dice, const AbilityDice &rule) {
  const auto first = static_cast<float>(dice.uniform(1, rule.first_high));
  const auto second = static_cast<float>(dice.uniform(1, rule.second_high));
  warrior.*rule.score = first + rule.constant + second;
}

void adjust_for_race(Warrior &warrior) {
  if (const Race *race = find_race(warrior.race)) {
    const AbilityAdjustments &change = race->adjustments;
    warrior.strength += change.strength;
    warrior.dexterity += change.dexterity;
    warrior.constitution += change.constitution;
    warrior.charisma += change.charisma;
    warrior.luck += change.luck;
  }
}

} // namespace

void generate_alignment(Warrior &warrior, Dice &dice) {
  warrior.alignment = alignment_by_draw[static_cast<std::size_t>(dice.uniform(1, 15) - 1)];
}

// The percentile follows the racial adjustment, so a Halfling's rolled 18
// (then 17) never gets one.
void generate_abilities(Warrior &warrior, Dice &dice) {
  for (const AbilityDice &rule : ability_dice) {
    roll_ability(warrior, dice, rule);
  }
  adjust_for_race(warrior);
  if (warrior.strength == 18) {
    warrior.strength_percentile = static_cast<float>(dice.uniform(1, 100));
  }
}

} // namespace guerrero
