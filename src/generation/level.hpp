#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Level, THAC0, added years, saving throws and experience points.
void read_experience_table(Warrior &warrior, TableReader &reader);
void generate_level(Warrior &warrior, Dice &dice);
// Drawn while the sheet prints: the last draw of every warrior.
float draw_experience(Warrior &warrior, Dice &dice);

} // namespace guerrero
