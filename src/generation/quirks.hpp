#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// None, one or two personality quirks, as the text shown after the name.
void generate_quirks(Warrior &warrior, Dice &dice, const QuirkList &quirk_list);

} // namespace guerrero
