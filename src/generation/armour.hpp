#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// One of six armours with its base armour class.
void generate_armour(Warrior &warrior, Dice &dice, const ArmourList &armour_list);

} // namespace guerrero
