#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Specializations, fighting style and proficient weapons, from a slot
// budget set by the level.
void generate_weapons(Warrior &warrior, Dice &dice, const WeaponTables &weapons);

} // namespace guerrero
