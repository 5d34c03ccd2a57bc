#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "batch/warrior_batch.hpp"
#include "formats/sheet_formats.hpp"

namespace guerrero {

inline constexpr long max_count = 1'000'000;
// The largest whole number every JSON reader keeps exact: 2^53 - 1.
inline constexpr std::uint64_t max_seed = (std::uint64_t{1} << 53) - 1;

struct BatchOptions {
  long count = 1;
  // Only this warrior of the batch is printed; the ones before it are still made.
  std::optional<long> index;
  std::optional<std::uint64_t> seed;
  // Chosen mode, as the choice dialog would answer; random mode without.
  std::optional<ChosenAnswers> answers;
  // Warriors made again from their codes, in this order, in place of a batch.
  std::vector<WarriorOrigin> origins;
  const OutputFormat *format = &output_formats().front();
};

// What the command line asks for: a batch to run, or an exit with a text
// for standard output (help, version) or one line for standard error.
struct CommandLine {
  bool run = false;
  BatchOptions options;
  int exit_status = 0;
  std::string output;
  std::string error;
};

inline constexpr int usage_error_status = 2;

// Reads the arguments, the program's name first. Option names are English;
// values are Spanish words, with letter case and accents ignored.
CommandLine parse_command_line(std::span<const char *const> arguments);

} // namespace guerrero
