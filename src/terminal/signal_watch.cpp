/*
 * Signals are turned into bytes in a non-blocking pipe, so that the handler does almost nothing
 * and the real work happens in ordinary code. start() makes the pipe and then the watch, whose
 * constructor installs the handler and keeps the previous actions for the destructor. A caller
 * polls descriptor() and then calls take(), which empties the pipe and sums up what came.
 */
#include "terminal/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace guerrero {

namespace {

constexpr std::array<int, 4> ending_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

int signal_pipe_read = -1;
int signal_pipe_write = -1;

void note_signal(int signal_number) {
  // write() may change errno, and the code this handler interrupts may be about to read its own.
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe_write, &byte, 1);
  errno = saved_errno;
}

struct sigaction noting_action() {
  struct sigaction action {};
  action.sa_handler = note_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  return action;
}

bool is_ending(int signal_number) {
  return std::find(ending_signals.begin(), ending_signals.end(), signal_number) !=
         ending_signals.end();
}

} // namespace

std::unique_ptr<SignalWatch> SignalWatch::start() {
  int ends[2];
  if (::pipe(ends) != 0) {
    return nullptr;
  }
  for (const int end : ends) {
    ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  // Both ends are stored before the constructor installs the handler, which writes to them.
  signal_pipe_read = ends[0];
  signal_pipe_write = ends[1];
  return std::unique_ptr<SignalWatch>(new SignalWatch());
}

SignalWatch::SignalWatch() {
  const struct sigaction action = noting_action();
  for (std::size_t i = 0; i < watched_signals.size(); ++i) {
    ::sigaction(watched_signals[i], nullptr, &previous_[i]);
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (previous_[i].sa_handler != SIG_IGN || watched_signals[i] == SIGWINCH) {
      ::sigaction(watched_signals[i], &action, nullptr);
    }
  }
}

SignalWatch::~SignalWatch() {
  // The old actions come back before the pipe closes, so the handler never writes to a closed
  // descriptor.
  for (std::size_t i = 0; i < watched_signals.size(); ++i) {
    ::sigaction(watched_signals[i], &previous_[i], nullptr);
  }
  ::close(signal_pipe_read);
  ::close(signal_pipe_write);
  signal_pipe_read = signal_pipe_write = -1;
}

SignalWatch::Noted SignalWatch::take() const {
  Noted noted;
  std::array<unsigned char, 64> bytes{};
  ssize_t count = 0;
  // Reads until the empty pipe gives an error instead of blocking. Bytes for SIGWINCH, SIGTERM,
  // SIGINT give resized and ending_signal SIGTERM; the later SIGINT is dropped.
  while ((count = ::read(signal_pipe_read, bytes.data(), bytes.size())) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      const int signal_number = bytes[static_cast<std::size_t>(i)];
      if (signal_number == SIGWINCH) {
        noted.resized = true;
      } else if (signal_number == SIGTSTP) {
        noted.stop_asked = true;
      } else if (noted.ending_signal == 0 && is_ending(signal_number)) {
        noted.ending_signal = signal_number;
      }
    }
  }
  return noted;
}

void SignalWatch::stop_process() const {
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
  const struct sigaction action = noting_action();
  ::sigaction(SIGTSTP, &action, nullptr);
}

int SignalWatch::descriptor() const {
  return signal_pipe_read;
}

} // namespace guerrero
