#pragma once

#include <string>

#include "console/text_console.hpp"
#include "generation/warrior.hpp"
#include "presentation/settings.hpp"

namespace guerrero {

// Everything one run of the program keeps: the console, the random
// source, the tables, the warrior with its sheet's figures and the last
// key read.
struct Session {
  TextConsole &console;
  Dice &dice;
  const CatalogueTables &tables;
  TitleSettings settings;
  Warrior warrior;
  SheetFigures figures;
  std::string pressed_key;
};

void show_title_screen(TextConsole &console, const TitleSettings &settings);

// Waits for a key unless one is already held.
void wait_for_key(Session &session);

// "E" or "e" ends the program (clearing a sheet first), Enter runs the
// choice dialog, and any other key resets for a random warrior.
void dispatch_key(Session &session, bool after_sheet);

// Shows the title screen, then one warrior per key until "E" or "e" ends
// the program by throwing ProgramEnded.
[[noreturn]] void run_main_loop(Session &session);

} // namespace guerrero
