#pragma once

#include <array>
#include <csignal>
#include <memory>

namespace guerrero {

// Catches the signals that end the program (SIGINT, SIGTERM, SIGHUP and
// SIGQUIT) and the resize signal, SIGWINCH, for as long as it lives. The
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

  // Takes every signal noted so far: the first ending signal, if any, and
  // whether the window was resized.
  struct Noted {
    int ending_signal = 0;
    bool resized = false;
  };
  Noted take() const;

  // Readable while a signal waits to be taken.
  int descriptor() const;

private:
  SignalWatch();

  static constexpr std::array<int, 5> watched_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                                                         SIGWINCH};
  std::array<struct sigaction, watched_signals.size()> previous_{};
};

} // namespace guerrero
