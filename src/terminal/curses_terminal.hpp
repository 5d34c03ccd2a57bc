#pragma once

#include <memory>
#include <string>

#include "console/terminal.hpp"

namespace guerrero {

// The real terminal: paints the console's screen with ncursesw, reads the
// keyboard and rings the bell. Every call into the terminal library lives
// behind this class. Only one can be open at a time, since the library and
// the signal handlers are process-wide.
class CursesTerminal final : public Terminal {
public:
  struct Opening {
    std::unique_ptr<CursesTerminal> terminal; // null when it could not be opened
    std::string error;                        // why not, in Spanish, for the user
  };

  // Takes over the terminal on standard input and output. The caller sets
  // the locale first, so that the library knows the terminal's encoding.
  static Opening open();

  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal &) = delete;
  CursesTerminal &operator=(const CursesTerminal &) = delete;

  // Paints rows 1 to 24 when the terminal has at least 80x24 cells, or a
  // notice to enlarge it; a later resize repaints the last screen whole.
  // It waits while the terminal takes no more output, and throws
  // Interrupted when SIGINT, SIGTERM, SIGHUP or SIGQUIT arrives meanwhile,
  // as beep does.
  void present(const Screen &screen, Position cursor, bool cursor_visible) override;
  // Both throw InputClosed when the terminal is gone, and Interrupted when
  // SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived. Ctrl+Z stops the program
  // within them, with the terminal given back until it goes on.
  Key poll_key() override;
  Key wait_key() override;
  void beep() override;

  // Gives the terminal back as it was found; later calls do nothing.
  void restore();

private:
  class State;
  explicit CursesTerminal(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

} // namespace guerrero
