#pragma once

#include <ostream>
#include <span>

#include "batch/command_line.hpp"

namespace guerrero {

// The program run with arguments: warriors written to `out` and never a
// terminal opened. Returns the exit status: 0, 2 for a bad command line,
// 1 when the output could not be written.
int run_batch_program(std::span<const char *const> arguments, std::ostream &out, std::ostream &err);

} // namespace guerrero
