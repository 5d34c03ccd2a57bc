#include "generation/name.hpp"

#include <span>

namespace guerrero {

namespace {

// Two or three syllables with the first letter raised to a capital; the
// syllables are lowercase letters, so 32 less is the capital.
void append_word(std::string &name, const WarriorTables &tables, Dice &dice) {
  const std::size_t start = name.size();
  const int syllable_count = dice.uniform(2, 3);
  for (int i = 0; i < syllable_count; ++i) {
    name.append(tables.syllables[static_cast<std::size_t>(dice.uniform(1, 279))]);
  }
  name[start] = static_cast<char>(name[start] - 32);
}

} // namespace

void generate_name(Warrior &warrior, Dice &dice, TableReader &reader) {
  dice.reseed_from_clock(2);
  reader.read_texts(std::span(warrior.tables.syllables).subspan(1));
  append_word(warrior.name, warrior.tables, dice);
  if (dice.uniform(0, 3) == 0) {
    warrior.name.push_back(' ');
    append_word(warrior.name, warrior.tables, dice);
  }
}

} // namespace guerrero
