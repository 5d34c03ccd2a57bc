/*
 * Fills numbered entries from 1 up to a slot count taken from the level, so the level must be
 * settled first; chance grants come before plain draws from the catalogue list.
 */
#include "generation/proficiencies.hpp"

#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr auto riding = "Cabalgar suelo SAB+3"_cp;
constexpr auto swimming = "Nadar FUE"_cp;

} // namespace

void generate_proficiencies(Warrior &warrior, Dice &dice, const ProficiencyList &proficiency_list) {
  warrior.proficiency_slots = warrior.level < 9 ? 5 : 7;
  // Riding and swimming, when granted, take the first places.
  std::size_t next = 1;
  if (dice.uniform(0, 9) < 8) {
    warrior.proficiencies[next++] = riding;
  }
  if (dice.uniform(0, 9) < 6) {
    warrior.proficiencies[next++] = swimming;
  }
  // Draws are independent, so an entry can repeat.
  for (; next <= static_cast<std::size_t>(warrior.proficiency_slots); ++next) {
    warrior.proficiencies[next] =
        proficiency_list[static_cast<std::size_t>(dice.uniform(1, last_entry(proficiency_list)))];
  }
}

} // namespace guerrero
