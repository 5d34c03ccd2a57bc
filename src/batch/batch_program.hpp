#pragma once

#include <ostream>
#include <span>

#include "batch/command_line.hpp"

namespace guerrero {

// Whether a long batch shows how far it has come on `err`: only when `err`
// is a terminal that a person watches.
enum class BatchProgress { hidden, shown };

// The program run with arguments: warriors written to `out` and never a
// terminal opened. Returns the exit status: 0, 2 for a bad command line,
// 1 when the output could not be written (help and version included).
int run_batch_program(std::span<const char *const> arguments, std::ostream &out, std::ostream &err,
                      BatchProgress progress = BatchProgress::hidden);

} // namespace guerrero
