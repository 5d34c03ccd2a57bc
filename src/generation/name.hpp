#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// A name of two or three syllables, sometimes with a second name.
void generate_name(Warrior &warrior, Dice &dice, const SyllableList &syllables);

} // namespace guerrero
