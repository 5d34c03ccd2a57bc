#pragma once

#include <cstdint>
#include <optional>

#include "catalogue/tables.hpp"
#include "console/terminal.hpp"
#include "console/text_console.hpp"
#include "dice/clock.hpp"
#include "dice/dice.hpp"
#include "generation/warrior.hpp"
#include "generation/warrior_code.hpp"
#include "presentation/choice_dialog.hpp"
#include "presentation/settings.hpp"

namespace guerrero {

void show_title_screen(TextConsole &console, const TitleSettings &settings);

// The whole interactive program, fed one key at a time: it shows the title
// screen when made, then one warrior per key until "E" or "e" ends it. It
// never waits, so any front end can drive it, one that cannot block too.
class Program {
public:
  // What the next key is for.
  enum class Waiting { command, level_line, race_key, sex_key, nothing };

  explicit Program(const Clock &clock, TitleSettings settings = {},
                   std::uint32_t dice_state = Dice::initial_state);

  // "E" or "e" ends the program (clearing a sheet first), Enter opens the
  // choice dialog, and any other key makes a random warrior.
  void press(const Key &key);
  // Shows the sheet of the warrior of that origin, made again, as if it had
  // just been made here; the next warrior follows on from it. Only while
  // the program waits for a command.
  void show_warrior(const WarriorOrigin &origin);

  Waiting waiting() const;
  bool ended() const { return ended_; }
  // 0 on every ending.
  int exit_status() const { return 0; }

  TextConsole &console() { return console_; }
  const TextConsole &console() const { return console_; }
  const Dice &dice() const { return dice_; }
  const Warrior &warrior() const { return warrior_; }
  const SheetFigures &figures() const { return figures_; }
  // Where the warrior on the screen comes from; none while no sheet shows.
  const std::optional<WarriorOrigin> &shown_origin() const { return shown_origin_; }

private:
  void take_command(const Key &key);
  void start_warrior();
  void make_warrior();
  void show_sheet();
  void end();

  TextConsole console_;
  NotingClock clock_;
  Dice dice_;
  const CatalogueTables &tables_;
  Warrior warrior_;
  SheetFigures figures_;
  WarriorOrigin origin_;
  std::optional<WarriorOrigin> shown_origin_;
  ChoiceDialog dialog_;
  bool in_dialog_ = false;
  bool sheet_shown_ = false;
  bool ended_ = false;
};

// Shows the program on the terminal and hands it the terminal's keys until
// it ends; returns its exit status. A terminal whose keyboard is gone
// throws InputClosed from its key wait, and one stopped by a signal throws
// Interrupted: both leave the program unfinished.
int run_main_loop(Program &program, Terminal &terminal);

} // namespace guerrero
