#include "presentation/main_loop.hpp"

#include "console/palette.hpp"
#include "presentation/character_sheet.hpp"
#include "presentation/choice_dialog.hpp"

namespace guerrero {

using namespace palette;

namespace {

const Key enter_key = Key(1, '\r');

void reset_session(Session &session) {
  reset_warrior(session.warrior);
  session.pressed_key.clear();
}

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

void wait_for_key(Session &session) {
  if (session.pressed_key.empty()) {
    session.pressed_key = session.console.wait_key();
  }
}

void dispatch_key(Session &session, bool after_sheet) {
  const std::string &key = session.pressed_key;
  if (key == "E" || key == "e") {
    if (after_sheet) {
      session.console.clear_screen();
    }
    session.console.end_program();
  }
  if (key == enter_key) {
    run_choice_dialog(session.console, session.warrior, session.dice, session.pressed_key);
    return;
  }
  reset_session(session);
}

void run_main_loop(Session &session) {
  show_title_screen(session.console, session.settings);
  wait_for_key(session);
  dispatch_key(session, false);
  for (;;) {
    // Generation itself touches no screen, so the colours it starts from
    // are set here, just before it runs.
    session.console.set_colour(bright_white, black);
    session.figures = generate_warrior(session.warrior, session.dice, session.tables);
    print_character_sheet(session.console, session.warrior, session.figures);
    wait_for_key(session);
    dispatch_key(session, true);
  }
}

} // namespace guerrero
