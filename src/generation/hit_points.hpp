#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Hit points by level and constitution, added to the items' bonuses.
void roll_hit_points(Warrior &warrior, Dice &dice);

} // namespace guerrero
