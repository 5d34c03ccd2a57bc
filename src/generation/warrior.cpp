/*
 * Runs the stages in one fixed order on a shared record and shared dice. Later stages read what
 * earlier ones left, and an added, dropped or moved draw can change the values drawn after it, so
 * the order is part of the result.
 */
#include "generation/warrior.hpp"

#include "generation/abilities.hpp"
#include "generation/armour.hpp"
#include "generation/hit_points.hpp"
#include "generation/level.hpp"
#include "generation/magic_items.hpp"
#include "generation/name.hpp"
#include "generation/proficiencies.hpp"
#include "generation/quirks.hpp"
#include "generation/race_and_origin.hpp"
#include "generation/sheet_adjustments.hpp"
#include "generation/weapons.hpp"

namespace guerrero {

// Clears the chosen answers too, so it must come before they are set.
void reset_warrior(Warrior &warrior) {
  warrior = Warrior{};
}

SheetFigures generate_warrior(Warrior &warrior, Dice &dice, const CatalogueTables &tables) {
  warrior.hit_points = 0;
  dice.reseed_from_clock(4.3);
  draw_race_and_sex(warrior, dice, tables.races);
  generate_origin(warrior, dice);
  generate_alignment(warrior, dice);
  generate_abilities(warrior, dice);
  generate_level(warrior, dice);
  generate_quirks(warrior, dice, tables.quirks);
  generate_weapons(warrior, dice, tables.weapons);
  generate_armour(warrior, dice, tables.armours);
  // Items come before hit points because a CON+1 can change the bonus per level.
  generate_magic_items(warrior, dice, tables.items);
  roll_hit_points(warrior, dice);
  generate_name(warrior, dice, tables.syllables);
  generate_proficiencies(warrior, dice, tables.proficiencies);
  apply_female_race_name(warrior);
  return finish_warrior(warrior, dice, tables.experience, tables.abilities);
}

} // namespace guerrero
