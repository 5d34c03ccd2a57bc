#pragma once

#include <array>
#include <span>
#include <string_view>

#include "generation/races.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

// The sexes in the order of the dialog's menu.
inline constexpr std::array<std::string_view, 2> sex_names = {"Varon"_cp, "Mujer"_cp};

// The answers of the choice dialog: a level from 0 to 18, and the keys of
// the race menu (1 to 5) and of the sex menu (1 or 2), where 0 leaves the
// choice to chance.
struct ChosenAnswers {
  float level = 0;
  int race_key = 0;
  int sex_key = 0;
  friend bool operator==(const ChosenAnswers &, const ChosenAnswers &) = default;
};

// The option a menu key gives: keys 1 to N the option itself, key 0 one
// drawn U(1, N) from the running sequence.
std::string_view menu_answer(Dice &dice, std::span<const std::string_view> options, int key);

// Chosen mode: generation keeps the level, race and sex given here.
void choose_level(Warrior &warrior, float level);
void choose_race(Warrior &warrior, Dice &dice, int key);
void choose_sex(Warrior &warrior, Dice &dice, int key);

// The three answers in the dialog's order, the race drawn before the sex.
void apply_chosen_answers(Warrior &warrior, Dice &dice, const ChosenAnswers &answers);

} // namespace guerrero
