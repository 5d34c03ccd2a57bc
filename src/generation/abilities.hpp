#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Alignment, the eight ability scores with their racial adjustments, and
// the exceptional-strength percentile.
void generate_alignment(Warrior &warrior, Dice &dice);
void generate_abilities(Warrior &warrior, Dice &dice);

} // namespace guerrero
