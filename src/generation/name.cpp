#include "generation/name.hpp"

namespace guerrero {

namespace {

// Two or three syllables with the first letter raised to a capital; the
// syllables are lowercase letters, so 32 less is the capital.
void append_word(std::string &name, const SyllableList &syllables, Dice &dice) {
  const std::size_t start = name.size();
  const int syllable_count = dice.uniform(2, 3);
  for (int i = 0; i < syllable_count; ++i) {
    name.append(syllables[static_cast<std::size_t>(dice.uniform(1, last_entry(syllables)))]);
  }
  name[start] = static_cast<char>(name[start] - 32);
}

} // namespace

void generate_name(Warrior &warrior, Dice &dice, const SyllableList &syllables) {
  dice.reseed_from_clock(2);
  append_word(warrior.name, syllables, dice);
  if (dice.uniform(0, 3) == 0) {
    warrior.name.push_back(' ');
    append_word(warrior.name, syllables, dice);
  }
}

} // namespace guerrero
