#pragma once

#include <functional>
#include <ostream>
#include <span>

#include "batch/command_line.hpp"

namespace guerrero {

// Whether a long batch shows how far it has come on `err`: only when `err`
// is a terminal that a person watches, on one line that fits its width.
// The width is asked for each time the line is written, since the window
// may change meanwhile; no way to ask, no line.
struct BatchProgress {
  std::function<int()> terminal_columns;
};

// The program run with arguments: warriors written to `out` and never a
// terminal opened. Returns the exit status: 0, 2 for a bad command line,
// 1 when the output could not be written (help and version included).
int run_batch_program(std::span<const char *const> arguments, std::ostream &out, std::ostream &err,
                      BatchProgress progress = {});

} // namespace guerrero
