#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "generation/warrior.hpp"
#include "text/cp437.hpp"

namespace guerrero {

// The options of the race and sex menus, in the order of their keys.
inline constexpr std::array<std::string_view, 5> race_menu = {"Humano"_cp, "Elfo"_cp, "Semielfo"_cp,
                                                              "Enano"_cp, "Halfling"_cp};
inline constexpr std::array<std::string_view, 2> sex_menu = {"Varon"_cp, "Mujer"_cp};

// The option a menu key gives: keys 1 to N the option itself, key 0 one
// drawn U(1, N) from the running sequence.
std::string_view menu_answer(Dice &dice, std::span<const std::string_view> options, int key);

// Asks for the level (0 to 18, again until it is in range), the race and
// the sex, resetting the warrior before every attempt at the level.
void run_choice_dialog(TextConsole &console, Warrior &warrior, Dice &dice, TableReader &reader,
                       std::string &pressed_key);

} // namespace guerrero
