#include "generation/magic_items.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr float no_ceiling = std::numeric_limits<float>::infinity();

// A code that adds to one number of the warrior, up to a ceiling.
struct Adjustment {
  std::string_view code;
  float Warrior::*field;
  float change;
  float ceiling;
};

constexpr std::array adjustments = {
    Adjustment{"CA-1"_cp, &Warrior::armour_class, -1, no_ceiling},
    Adjustment{"CA-2"_cp, &Warrior::armour_class, -2, no_ceiling},
    Adjustment{"CA-3"_cp, &Warrior::armour_class, -3, no_ceiling},
    Adjustment{"DES+1"_cp, &Warrior::dexterity, 1, 20},
    Adjustment{"CON+1"_cp, &Warrior::constitution, 1, 20},
    Adjustment{"YNT+1"_cp, &Warrior::intelligence, 1, no_ceiling},
    Adjustment{"SAB+1"_cp, &Warrior::wisdom, 1, no_ceiling},
    Adjustment{"CAR+1"_cp, &Warrior::charisma, 1, no_ceiling},
    Adjustment{"SUE+1"_cp, &Warrior::luck, 1, no_ceiling},
    Adjustment{"PG+10"_cp, &Warrior::hit_points, 10, no_ceiling},
    Adjustment{"PG+15"_cp, &Warrior::hit_points, 15, no_ceiling},
    Adjustment{"PG+20"_cp, &Warrior::hit_points, 20, no_ceiling},
};

// A code that puts on a magic armour, whatever the warrior wore before.
struct MagicArmour {
  std::string_view code;
  std::string_view armour;
  float armour_class;
};

constexpr std::array magic_armours = {
    MagicArmour{"CA-1b"_cp, "Bandas +1"_cp, 3},   MagicArmour{"CA-2b"_cp, "Bandas +2"_cp, 2},
    MagicArmour{"CA-1m"_cp, "Mallas +1"_cp, 4},   MagicArmour{"CA-2m"_cp, "Mallas +2"_cp, 3},
    MagicArmour{"CA-1o"_cp, "Completa +1"_cp, 0}, MagicArmour{"CA-1c"_cp, "Cuero +1"_cp, 7},
    MagicArmour{"CA-2c"_cp, "Cuero +2"_cp, 6},    MagicArmour{"CA-2t"_cp, "C.Tachonado +2"_cp, 5},
    MagicArmour{"CA-1e"_cp, "Escamas +1"_cp, 5},  MagicArmour{"CA-2e"_cp, "Escamas +2"_cp, 4},
    MagicArmour{"CA-1p"_cp, "Placas +1"_cp, 1},   MagicArmour{"CA-2p"_cp, "Placas +2"_cp, 0},
};

// Strength goes no higher than 18; the rest of a raise lands on the
// exceptional percentile, which stops at 100.
void raise_strength(Warrior &warrior) {
  warrior.strength += 1;
  if (warrior.strength == 19) {
    warrior.strength = 18;
    warrior.strength_percentile = std::min(warrior.strength_percentile + 10, 100.0F);
  }
}

// Each bracket is tested on its own, so a typed level that falls between
// two brackets goes through both, the later one replacing the count when
// its draws give one.
float draw_item_count(float level, Dice &dice) {
  float count = 0;
  if (level < 4 && dice.uniform(0, 6) == 0) {
    count = 1;
  }
  if (level > 3 && level < 10 && dice.uniform(0, 3) == 0) {
    count = static_cast<float>(dice.uniform(1, 2));
  }
  if (level > 9 && level < 16 && dice.uniform(0, 3) == 0) {
    count = static_cast<float>(dice.uniform(0, 3));
  }
  if (level > 15) {
    count = static_cast<float>(dice.uniform(2, 3));
  }
  return count;
}

} // namespace

void generate_magic_items(Warrior &warrior, Dice &dice, const ItemTable &items) {
  warrior.item_count = draw_item_count(warrior.level, dice);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(warrior.item_count); ++i) {
    const auto row = static_cast<std::size_t>(dice.uniform(1, last_entry(items.names)));
    warrior.magic_items[i] = items.names[row];
    apply_item_effect(warrior, items.codes[row]);
  }
}

void apply_item_effect(Warrior &warrior, std::string_view code) {
  if (code == "FUE+1"_cp) {
    raise_strength(warrior);
    return;
  }
  for (const auto &adjustment : adjustments) {
    if (code == adjustment.code) {
      float &value = warrior.*adjustment.field;
      value = std::min(value + adjustment.change, adjustment.ceiling);
      return;
    }
  }
  for (const auto &magic_armour : magic_armours) {
    if (code == magic_armour.code) {
      warrior.armour = magic_armour.armour;
      warrior.armour_class = magic_armour.armour_class;
      return;
    }
  }
}

} // namespace guerrero
