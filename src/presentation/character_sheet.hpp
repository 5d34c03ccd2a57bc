#pragma once

#include "console/text_console.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

// Clears the screen and prints the warrior on one sheet, drawing its
// experience and making the sheet-time adjustments on the way; a level-18
// warrior gets a tone.
void print_character_sheet(TextConsole &console, Warrior &warrior, Dice &dice);

} // namespace guerrero
