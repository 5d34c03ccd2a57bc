#pragma once

#include <string>

#include "console/text_console.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

// Asks for the level (0 to 18, again until it is in range), the race and
// the sex, resetting the warrior before every attempt at the level.
void run_choice_dialog(TextConsole &console, Warrior &warrior, Dice &dice,
                       std::string &pressed_key);

} // namespace guerrero
