#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

#include "batch/batch_program.hpp"
#include "dice/clock.hpp"
#include "presentation/main_loop.hpp"
#include "terminal/curses_terminal.hpp"
#include "terminal/terminal_text.hpp"

namespace {

using namespace guerrero;

void report(const std::string &message) {
  std::fputs(in_terminal_encoding("guerrero: " + message + "\n").c_str(), stderr);
}

// The width of the terminal standard error goes to, for the progress line.
int error_terminal_columns() {
  winsize size{};
  return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

// The arguments as the batch reads them, in UTF-8 whatever the locale.
std::vector<std::string> arguments_in_utf8(int argc, char **argv) {
  std::vector<std::string> arguments;
  for (int at = 0; at < argc; ++at) {
    arguments.push_back(from_terminal_encoding(argv[at]));
  }
  return arguments;
}

int run_batch(int argc, char **argv) {
  use_terminal_encoding();
  const std::vector<std::string> arguments = arguments_in_utf8(argc, argv);
  std::vector<const char *> pointers;
  for (const std::string &argument : arguments) {
    pointers.push_back(argument.c_str());
  }
  TerminalEncodingBuffer encoded_errors(*std::cerr.rdbuf());
  std::ostream err(&encoded_errors);
  BatchProgress progress;
  if (::isatty(STDERR_FILENO) != 0) {
    progress.terminal_columns = error_terminal_columns;
  }
  return run_batch_program(pointers, std::cout, err, std::move(progress));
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
    return run_batch(argc, argv);
  }
  use_terminal_locale();
  auto opening = CursesTerminal::open();
  if (!opening.terminal) {
    report(opening.error);
    return EXIT_FAILURE;
  }
  return run(*opening.terminal);
}
