#pragma once

#include <memory>
#include <string>

namespace guerrero {

// What the terminal library writes, kept in memory and handed on to the
// terminal by the program itself, never in a write that blocks. A
// terminal whose output nobody reads (a frozen ssh link) would otherwise
// hold the program inside the library's write, which the library starts
// again after every signal, so that not even SIGTERM could end it.
class TerminalOutput {
public:
  // Makes `library_descriptor`, on which the library writes and which must
  // be the terminal of standard output, write into memory from now on; it
  // stays open, for the library to close. Null when that cannot be done.
  static std::unique_ptr<TerminalOutput> take_over(int library_descriptor);

  ~TerminalOutput();
  TerminalOutput(const TerminalOutput &) = delete;
  TerminalOutput &operator=(const TerminalOutput &) = delete;

  enum class Sent { all, interrupted, timed_out };
  // Hands on everything written so far, waiting while the terminal takes
  // no more: until it is all sent, `interruption` (a signal pipe) becomes
  // readable, or `timeout_ms` pass (-1 waits without end). What a gone
  // terminal cannot take is dropped.
  Sent send(int interruption, int timeout_ms);

private:
  TerminalOutput(int memory, int terminal) : memory_(memory), terminal_(terminal) {}
  void take_written();

  int memory_;
  int terminal_;
  std::string pending_;
};

} // namespace guerrero
