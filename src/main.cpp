#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <span>

#include <unistd.h>

#include "batch/batch_program.hpp"
#include "dice/clock.hpp"
#include "presentation/main_loop.hpp"
#include "terminal/curses_terminal.hpp"
#include "terminal/terminal_text.hpp"

namespace {

using namespace guerrero;

void report(const char *message) {
  std::fprintf(stderr, "guerrero: %s\n", message);
}

// Ends the process by the signal that stopped it, so that whoever started
// the program sees which signal it was.
[[noreturn]] void end_by_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t just_this{};
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  std::raise(signal_number);
  std::_Exit(128 + signal_number);
}

int run(CursesTerminal &terminal) {
  try {
    const SystemClock clock;
    Program program(clock);
    const int status = run_main_loop(program, terminal);
    terminal.restore();
    return status;
  } catch (const InputClosed &) {
    // The terminal went away: nobody is left to see an error.
    terminal.restore();
    return EXIT_SUCCESS;
  } catch (const Interrupted &interrupted) {
    terminal.restore();
    end_by_signal(interrupted.signal_number());
  } catch (const std::exception &error) {
    terminal.restore();
    report(error.what());
    return EXIT_FAILURE;
  } catch (...) {
    terminal.restore();
    report("error inesperado");
    return EXIT_FAILURE;
  }
}

} // namespace

int main(int argc, char **argv) {
  // With arguments the warriors go to standard output and no terminal opens.
  if (argc > 1) {
    const BatchProgress progress =
        ::isatty(STDERR_FILENO) != 0 ? BatchProgress::shown : BatchProgress::hidden;
    return run_batch_program({argv, static_cast<std::size_t>(argc)}, std::cout, std::cerr,
                             progress);
  }
  use_terminal_locale();
  auto opening = CursesTerminal::open();
  if (!opening.terminal) {
    std::fprintf(stderr, "guerrero: %s.\n", opening.error.c_str());
    return EXIT_FAILURE;
  }
  return run(*opening.terminal);
}
