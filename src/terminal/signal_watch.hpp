#pragma once

#include <array>
#include <csignal>
#include <memory>

namespace guerrero {

// Catches the signals that end the program (SIGINT, SIGTERM, SIGHUP and
// SIGQUIT), the resize signal, SIGWINCH, and the stop of Ctrl+Z, SIGTSTP,
// for as long as it lives. The
// handler only writes the signal's number into a pipe, which the key wait
// watches and take() reads. A terminal library must start after the watch,
// so that it leaves these signals alone. The pipe is process-wide, as the
// handlers are: only one watch may live at a time.
class SignalWatch {
public:
  // Null when the pipe could not be made.
  static std::unique_ptr<SignalWatch> start();

  // Puts back the handlers found at the start and closes the pipe.
  ~SignalWatch();
  SignalWatch(const SignalWatch &) = delete;
  SignalWatch &operator=(const SignalWatch &) = delete;

  // Takes every signal noted so far: the first ending signal, if any,
  // whether the window was resized and whether a stop was asked for.
  struct Noted {
    int ending_signal = 0;
    bool resized = false;
    bool stop_asked = false;
  };
  Noted take() const;

  // Stops the process as SIGTSTP does by default; returns once it is
  // continued, watching SIGTSTP again.
  void stop_process() const;

  // Readable while a signal waits to be taken.
  int descriptor() const;

private:
  SignalWatch();

  static constexpr std::array<int, 6> watched_signals = {SIGINT,  SIGTERM,  SIGHUP,
                                                         SIGQUIT, SIGWINCH, SIGTSTP};
  std::array<struct sigaction, watched_signals.size()> previous_{};
};

} // namespace guerrero
