#pragma once

#include "generation/warrior.hpp"

namespace guerrero {

// Race, sex, languages, age, weight, height and the racial ability lines.
void draw_race_and_sex(Warrior &warrior, Dice &dice, const RaceList &race_list);
void generate_origin(Warrior &warrior, Dice &dice);
// Runs last of all: a woman's race takes its female form.
void apply_female_race_name(Warrior &warrior);

} // namespace guerrero
