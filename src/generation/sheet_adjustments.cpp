/*
 * Finishes a warrior for display: draws the experience, turns strength into a table row, lowers
 * THAC0 and armour class in the record itself and looks up the ability texts. The two values are
 * copied out before they are lowered. Because the record is changed in place, a second run would
 * lower both again.
 */
#include "generation/sheet_adjustments.hpp"

#include <cmath>

#include "generation/level.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// Halves round to the even neighbour in the default mode: 16.5 gives 16, 17.5 gives 18.
int whole(float value) {
  return static_cast<int>(std::nearbyint(value));
}

// Exceptional strength: the percentile picks one of the rows above 18.
int exceptional_strength_row(float percentile) {
  if (percentile < 51) {
    return 19;
  }
  if (percentile < 76) {
    return 20;
  }
  if (percentile < 91) {
    return 21;
  }
  if (percentile < 100) {
    return 22;
  }
  return 23;
}

// Takes a row, not a score: 19 to 23 all stand for strength 18, so percentile 80 gives row 21 and
// a bonus of 2.
float thac0_bonus(int strength_row) {
  switch (strength_row) {
  case 17:
  case 18:
  case 19:
    return 1;
  case 20:
  case 21:
  case 22:
    return 2;
  case 23:
    return 3;
  default:
    return 0;
  }
}

float dexterity_bonus(float dexterity) {
  switch (whole(dexterity)) {
  case 15:
    return 1;
  case 16:
    return 2;
  case 17:
    return 3;
  case 18:
  case 19:
  case 20:
    return 4;
  default:
    return 0;
  }
}

float style_bonus(std::string_view fighting_style) {
  return fighting_style == "Estilo 1 arma CA-1"_cp ? 1 : 0;
}

} // namespace

int strength_row(const Warrior &warrior) {
  if (warrior.strength != 18) {
    return whole(warrior.strength);
  }
  return exceptional_strength_row(warrior.strength_percentile);
}

void apply_sheet_adjustments(Warrior &warrior, int strength_row) {
  // Lower is better for both figures, so bonuses are subtracted: dexterity 17 with the one-weapon
  // style turns armour class 5 into 1.
  warrior.thac0 -= thac0_bonus(strength_row);
  warrior.armour_class -= dexterity_bonus(warrior.dexterity);
  warrior.armour_class -= style_bonus(warrior.fighting_style);
}

SheetFigures finish_warrior(Warrior &warrior, Dice &dice, const ExperienceTable &experience,
                            const AbilityTables &abilities) {
  SheetFigures figures;
  figures.thac0_before_sheet = warrior.thac0;
  figures.armour_class_before_sheet = warrior.armour_class;
  draw_experience(warrior, dice, experience);
  figures.strength_row = strength_row(warrior);
  apply_sheet_adjustments(warrior, figures.strength_row);
  figures.ability_texts = {
      ability_text(abilities.strength, static_cast<float>(figures.strength_row)),
      ability_text(abilities.dexterity, warrior.dexterity),
      ability_text(abilities.constitution, warrior.constitution),
      ability_text(abilities.intelligence, warrior.intelligence),
      ability_text(abilities.wisdom, warrior.wisdom),
      ability_text(abilities.charisma, warrior.charisma),
      ability_text(abilities.luck, warrior.luck),
  };
  return figures;
}

} // namespace guerrero
