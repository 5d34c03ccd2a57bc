/*
 * The library's writes land in a memory file instead of the terminal, so they cannot block on it.
 * send() moves them to pending_ and writes them to a non-blocking descriptor, polling for room and
 * for the interruption together. What a timeout or an interruption leaves in pending_ goes out
 * first at the next send().
 */
#include "terminal/terminal_output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace guerrero {

namespace {

// A descriptor of the terminal of standard output that does not block,
// opened anew so that the shell's own, shared with the program's standard
// streams, keeps blocking.
int nonblocking_terminal() {
  const char *name = ::ttyname(STDOUT_FILENO);
  if (name == nullptr) {
    return -1;
  }
  return ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

int milliseconds_left(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Kept at 0 or more, because poll() takes a negative timeout as no limit.
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

} // namespace

std::unique_ptr<TerminalOutput> TerminalOutput::take_over(int library_descriptor) {
  const int terminal = nonblocking_terminal();
  if (terminal < 0) {
    return nullptr;
  }
  const int memory = ::memfd_create("guerrero-screen", MFD_CLOEXEC);
  if (memory < 0 || ::dup2(memory, library_descriptor) < 0) {
    ::close(terminal);
    if (memory >= 0) {
      ::close(memory);
    }
    // The library's descriptor has not been replaced here, so its output still goes where it went
    // before.
    return nullptr;
  }
  return std::unique_ptr<TerminalOutput>(new TerminalOutput(memory, terminal));
}

TerminalOutput::~TerminalOutput() {
  ::close(memory_);
  ::close(terminal_);
}

// The library's descriptor shares the memory file's offset: reading what
// lies before it and rewinding both to the start empties the file.
void TerminalOutput::take_written() {
  // The shared offset is the number of bytes written since the last call. With 20 bytes pending
  // and 300 written, pending_ grows to 320 and the read fills it from 20; a failed read shrinks it
  // back to 20.
  const off_t written = ::lseek(memory_, 0, SEEK_CUR);
  if (written <= 0) {
    return;
  }
  const std::size_t start = pending_.size();
  pending_.resize(start + static_cast<std::size_t>(written));
  const ssize_t read = ::pread(memory_, pending_.data() + start, pending_.size() - start, 0);
  pending_.resize(start + static_cast<std::size_t>(std::max<ssize_t>(read, 0)));
  [[maybe_unused]] const int emptied = ::ftruncate(memory_, 0);
  ::lseek(memory_, 0, SEEK_SET);
}

TerminalOutput::Sent TerminalOutput::send(int interruption, int timeout_ms) {
  take_written();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!pending_.empty()) {
    const ssize_t sent = ::write(terminal_, pending_.data(), pending_.size());
    if (sent > 0) {
      pending_.erase(0, static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      pending_.clear();
      break;
    }
    // The interruption is only watched, not read: the caller must take it before sending again, or
    // a full terminal returns interrupted at once.
    std::array<pollfd, 2> watched = {{{terminal_, POLLOUT, 0}, {interruption, POLLIN, 0}}};
    const int wait = timeout_ms < 0 ? -1 : milliseconds_left(deadline);
    const int ready = ::poll(watched.data(), watched.size(), wait);
    if (ready == 0) {
      return Sent::timed_out;
    }
    if (ready > 0 && watched[1].revents != 0) {
      return Sent::interrupted;
    }
  }
  return Sent::all;
}

} // namespace guerrero
