#include "generation/warrior.hpp"

#include "generation/abilities.hpp"
#include "generation/ability_tables.hpp"
#include "generation/armour.hpp"
#include "generation/hit_points.hpp"
#include "generation/level.hpp"
#include "generation/magic_items.hpp"
#include "generation/name.hpp"
#include "generation/proficiencies.hpp"
#include "generation/quirks.hpp"
#include "generation/race_and_origin.hpp"
#include "generation/weapons.hpp"

namespace guerrero {

void reset_warrior(Warrior &warrior, TableReader &reader) {
  warrior = Warrior{};
  reader.rewind();
}

void generate_warrior(Warrior &warrior, Dice &dice, TableReader &reader) {
  warrior.hit_points = 0;
  dice.reseed_from_clock(4.3);
  read_race_list(warrior, reader);
  draw_race_and_sex(warrior, dice);
  read_experience_table(warrior, reader);
  generate_origin(warrior, dice);
  generate_alignment(warrior, dice);
  generate_abilities(warrior, dice);
  read_ability_tables(warrior, reader);
  generate_level(warrior, dice);
  generate_quirks(warrior, dice, reader);
  generate_weapons(warrior, dice, reader);
  generate_armour(warrior, dice, reader);
  generate_magic_items(warrior, dice, reader);
  roll_hit_points(warrior, dice);
  generate_name(warrior, dice, reader);
  generate_proficiencies(warrior, dice, reader);
  apply_female_race_name(warrior);
}

} // namespace guerrero
