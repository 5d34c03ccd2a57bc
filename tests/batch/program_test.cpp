/*
 * Runs the built executable through the shell and compares what it writes with what
 * testing::run_batch returns for the same arguments. One path reads standard output through a
 * pipe; the other redirects standard output and standard error to files and reads them back. Both
 * turn the wait status into an exit code, with -1 for a child that did not exit normally.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "batch/batch_run.hpp"

namespace guerrero {
namespace {

// The built program, with no terminal anywhere: no TERM, input from
// /dev/null, output to a pipe or a file.
const std::string program = std::string("env -u TERM ") + GUERRERO_PROGRAM;

struct Piped {
  int status = -1;
  std::string out;
};

// Standard error is discarded here, so a failing run shows only in the status, which also stays -1
// when the pipe cannot be opened.
Piped run_through_pipe(const std::string &arguments) {
  const std::string command = program + " " + arguments + " </dev/null 2>/dev/null";
  FILE *pipe = popen(command.c_str(), "r");
  Piped piped;
  if (pipe == nullptr) {
    return piped;
  }
  char buffer[1 << 14];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    piped.out.append(buffer, read);
  }
  // Closing the pipe waits for the child and yields its wait status, so it comes after the loop
  // has drained the output.
  const int status = pclose(pipe);
  piped.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return piped;
}

std::string file_text(const std::filesystem::path &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Program, WritesTheBatchToAPipeWithoutATerminal) {
  const Piped piped = run_through_pipe("-n 40 --seed 777 --format ansi");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, testing::run_batch({"-n", "40", "--seed", "777", "--format", "ansi"}).out);
}

TEST(Program, WritesTheBatchToAFileAndTellsErrorsOnStandardError) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const auto directory = std::filesystem::temp_directory_path() /
                         ("guerrero_program_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  const auto out = directory / "out";
  const auto err = directory / "err";
  // The shell truncates both files on every run, so the empty output expected from the failing
  // call below cannot be left over from the first.
  const auto run = [&](const std::string &arguments) {
    const std::string command =
        program + " " + arguments + " </dev/null >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  EXPECT_EQ(run("--count 3 --seed 9 --format json"), 0);
  EXPECT_EQ(file_text(out), testing::run_batch({"-n", "3", "--seed", "9", "--format", "json"}).out);
  EXPECT_EQ(file_text(err), "");

  EXPECT_EQ(run("--race orco --level 1"), 2);
  EXPECT_EQ(file_text(out), "");
  EXPECT_EQ(file_text(err), testing::run_batch({"--race", "orco", "--level", "1"}).err);
  std::filesystem::remove_all(directory);
}

} // namespace
} // namespace guerrero
