/*
 * Turns keys into warriors: run_main_loop draws the console, waits for a key and hands it to
 * Program::press, which treats it as a command or passes it to the dialog. Both ways to a new
 * warrior begin with start_warrior, which notes the dice's state, and end in make_warrior, which
 * generates and shows the sheet. Along the way origin_ collects what is needed to make the warrior
 * again, and shown_origin_ holds that of the sheet on screen.
 */
#include "presentation/main_loop.hpp"

#include "console/palette.hpp"
#include "presentation/character_sheet.hpp"
#include "text/cp437.hpp"

namespace guerrero {

using namespace palette;

namespace {

const Key enter_key = Key(1, '\r');

} // namespace

void show_title_screen(TextConsole &console, const TitleSettings &settings) {
  console.clear_screen();
  console.move_cursor(3, 5);
  console.set_colour(yellow);
  console.print_text("Korvandel"_cp, false);
  console.set_colour(dark_grey);
  console.print_text(" es un programa de "_cp, false);
  console.print_text(settings.author, false);
  console.print_text("."_cp, true);
  console.move_cursor(5, 5);
  console.set_colour(bright_white);
  console.print_text("Si necesitas de algún cambio de este programa para tus partidas,"_cp, true);
  console.move_cursor(6, 3);
  console.print_text("o quieres incluir algun material como nuevas armas, pericias,razas,etc"_cp,
                     true);
  console.move_cursor(7, 5);
  console.print_text("llamame al "_cp, false);
  console.print_text(settings.telephone, false);
  console.print_text(", me lo explicas y te ponemos de nuevo"_cp, true);
  console.move_cursor(8, 5);
  console.print_text("en la misma página de Internet donde encontraste este programa."_cp, true);
  console.move_cursor(13, 6);
  console.set_colour(light_blue);
  console.print_text("Para crear un guerrero al azar pulsa ESPACIO. Para elegir tú"_cp, true);
  console.move_cursor(14, 24);
  console.print_text("mismo el nivel pulsa INTRO."_cp, true);
  console.move_cursor(16, 11);
  console.print_text("Cuando estes hasta los guebos de guerreros pulsa (E)"_cp, true);
}

// The dice take the member clock_, not the parameter, so that the readings of their reseeds can be
// collected there. Members are initialized in the order of their declaration, so clock_ has to be
// declared before dice_.
Program::Program(const Clock &clock, TitleSettings settings, std::uint32_t dice_state)
    : clock_(clock), dice_(clock_, dice_state), tables_(built_in_tables()) {
  show_title_screen(console_, settings);
}

void Program::press(const Key &key) {
  if (ended_) {
    return;
  }
  if (!in_dialog_) {
    take_command(key);
  } else if (dialog_.press(console_, warrior_, dice_, key)) {
    in_dialog_ = false;
    // Has to come before make_warrior, which ends by copying origin_ into shown_origin_.
    origin_.chosen = dialog_.answers();
    make_warrior();
  }
}

// Does nothing while the dialog is open or after the end.
void Program::show_warrior(const WarriorOrigin &origin) {
  if (waiting() != Waiting::command) {
    return;
  }
  const RemadeWarrior remade = remake_warrior(origin, warrior_, tables_);
  // The next warrior continues from the state that follows the remade one.
  dice_ = Dice(clock_, remade.dice_state_after);
  figures_ = remade.figures;
  origin_ = origin;
  show_sheet();
}

Program::Waiting Program::waiting() const {
  if (ended_) {
    return Waiting::nothing;
  }
  // Checked before the step, because the dialog keeps its last step after it closes.
  if (!in_dialog_) {
    return Waiting::command;
  }
  switch (dialog_.step()) {
  case ChoiceDialog::Step::level:
    return Waiting::level_line;
  case ChoiceDialog::Step::race:
    return Waiting::race_key;
  case ChoiceDialog::Step::sex:
    return Waiting::sex_key;
  }
  return Waiting::command;
}

// Reached only outside the dialog, so "E" does not quit while a question is open.
void Program::take_command(const Key &key) {
  if (key == "E" || key == "e") {
    end();
  } else if (key == enter_key) {
    in_dialog_ = true;
    // The dialog clears the sheet from the screen, so its origin no longer applies.
    shown_origin_.reset();
    start_warrior();
    dialog_.start(console_, warrior_);
  } else {
    start_warrior();
    reset_warrior(warrior_);
    make_warrior();
  }
}

// The dialog makes no draw before its answers are in, so a warrior's
// origin is the dice's state when its key was pressed.
void Program::start_warrior() {
  origin_ = {dice_.state(), {}, std::nullopt};
  clock_.start_warrior();
}

void Program::make_warrior() {
  figures_ = generate_warrior(warrior_, dice_, tables_);
  // Read only after generation, since the dice may take readings until its last draw.
  origin_.readings = clock_.readings();
  show_sheet();
}

// Generation itself touches no screen, so the colours the sheet starts
// from are set here.
void Program::show_sheet() {
  console_.set_colour(bright_white, black);
  print_character_sheet(console_, warrior_, figures_);
  shown_origin_ = origin_;
  sheet_shown_ = true;
}

// Leaving straight from the title screen keeps the title in place; once a sheet has been shown,
// the screen is cleared.
void Program::end() {
  if (sheet_shown_) {
    console_.clear_screen();
  }
  shown_origin_.reset();
  ended_ = true;
}

// Exceptions pass through to the caller, which restores the terminal. The final present is needed
// because the key that ends the program leaves the loop before another refresh.
int run_main_loop(Program &program, Terminal &terminal) {
  while (!program.ended()) {
    program.console().refresh(terminal);
    program.press(terminal.wait_key());
  }
  program.console().present(terminal);
  return program.exit_status();
}

} // namespace guerrero
