#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Five or seven non-weapon proficiencies, riding and swimming first by chance.
void generate_proficiencies(Warrior &warrior, Dice &dice, const ProficiencyList &proficiency_list);

} // namespace guerrero
