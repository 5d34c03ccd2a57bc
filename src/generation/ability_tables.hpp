#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// The seven tables of figures shown beside the ability scores.
void read_ability_tables(Warrior &warrior, TableReader &reader);

} // namespace guerrero
