#include "generation/proficiencies.hpp"

#include <span>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr auto riding = "Cabalgar suelo SAB+3"_cp;
constexpr auto swimming = "Nadar FUE"_cp;

} // namespace

void generate_proficiencies(Warrior &warrior, Dice &dice, TableReader &reader) {
  auto &proficiency_list = warrior.tables.proficiency_list;
  reader.read_texts(std::span(proficiency_list).subspan(1));
  warrior.proficiency_slots = warrior.level < 9 ? 5 : 7;
  // Riding and swimming, when granted, take the first places.
  std::size_t next = 1;
  if (dice.uniform(0, 9) < 8) {
    warrior.proficiencies[next++] = riding;
  }
  if (dice.uniform(0, 9) < 6) {
    warrior.proficiencies[next++] = swimming;
  }
  for (; next <= static_cast<std::size_t>(warrior.proficiency_slots); ++next) {
    warrior.proficiencies[next] = proficiency_list[static_cast<std::size_t>(dice.uniform(1, 32))];
  }
}

} // namespace guerrero
