#pragma once

#include "console/text_console.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

// Clears the screen and prints a finished warrior on one sheet; a level-18
// warrior gets a tone.
void print_character_sheet(TextConsole &console, const Warrior &warrior,
                           const SheetFigures &figures);

} // namespace guerrero
