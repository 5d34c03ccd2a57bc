#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Level, THAC0, added years, saving throws and experience points.
void generate_level(Warrior &warrior, Dice &dice);
// Drawn when the warrior is finished: the last draw of every warrior.
float draw_experience(Warrior &warrior, Dice &dice, const ExperienceTable &table);

} // namespace guerrero
