/*
 * Runs the batch program inside the test process and hands back its exit status with the text of
 * both its streams, and cuts such text into lines for the tests to check.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_program.hpp"

namespace guerrero::testing {

struct BatchRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The program with these arguments, run in this process.
inline BatchRun run_batch(const std::vector<std::string> &arguments) {
  // The pointers borrow from the arguments, so those have to outlive the call.
  std::vector<const char *> argv{"guerrero"};
  for (const std::string &argument : arguments) {
    argv.push_back(argument.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  BatchRun run;
  run.status = run_batch_program(argv, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end - start));
    // A newline at the end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return lines;
}

} // namespace guerrero::testing
