#include "batch/batch_program.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "dice/clock.hpp"

namespace guerrero {

namespace {

// Output goes out in blocks of about this size rather than line by line.
constexpr std::size_t block_size = 1 << 16;

// A batch this long takes seconds; shorter ones end before a line could
// be read. The line is rewritten after every `progress_step` warriors.
constexpr long long_batch = 200'000;
constexpr long progress_step = 1 << 14;

// One line on the terminal, rewritten in place and erased at the end. It
// stays short of the last column, where a terminal would wrap it onto a
// line of its own, and drops words as the terminal narrows.
class ProgressLine {
public:
  ProgressLine(std::ostream &err, BatchProgress progress, long last)
      : err_(&err), last_(last), columns_(std::move(progress.terminal_columns)),
        shown_(columns_ && last >= long_batch) {}
  ProgressLine(const ProgressLine &) = delete;
  ProgressLine &operator=(const ProgressLine &) = delete;
  ~ProgressLine() {
    if (shown_) {
      *err_ << "\r\x1b[K" << std::flush;
    }
  }

  void note(long made) {
    if (shown_ && made % progress_step == 0) {
      *err_ << "\r" << fitting_text(made, static_cast<std::size_t>(std::max(columns_() - 1, 0)))
            << "\x1b[K" << std::flush;
    }
  }

private:
  // The longest of the line's forms that fits in `room` columns; none
  // when not even the share made does.
  std::string fitting_text(long made, std::size_t room) const {
    const std::string count = std::to_string(made) + " de " + std::to_string(last_);
    const std::string forms[] = {
        "guerrero: " + count + " guerreros",
        "guerrero: " + count,
        count,
        std::to_string(made * 100 / last_) + " %",
    };
    for (const std::string &form : forms) {
      if (form.size() <= room) {
        return form;
      }
    }
    return {};
  }

  std::ostream *err_;
  long last_;
  std::function<int()> columns_;
  bool shown_;
};

void write_block(std::string &block, std::ostream &out) {
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  block.clear();
}

// Makes the batch up to its last warrior and writes the ones asked for,
// stopping early if the output fails.
void write_batch(const BatchOptions &options, std::uint64_t seed, std::ostream &out,
                 ProgressLine &&progress) {
  WarriorBatch batch(seed, options.answers, options.format->sheet);
  const long last = options.index.value_or(options.count);
  const long first_written = options.index.value_or(1);
  SheetWriter writer(*options.format);
  std::string block;
  block.reserve(block_size + block_size / 4);
  for (long index = 1; index <= last; ++index) {
    batch.make_next_warrior();
    progress.note(index);
    if (index < first_written) {
      continue;
    }
    writer.append(block, batch.current());
    if (block.size() >= block_size) {
      write_block(block, out);
      if (!out) {
        return;
      }
    }
  }
  writer.finish(block);
  write_block(block, out);
  out.flush();
}

// Warriors made again from their codes, one document in the format asked for.
void write_coded_warriors(std::span<const WarriorOrigin> origins, const OutputFormat &format,
                          std::ostream &out) {
  std::string document;
  append_remade_warriors(document, origins, format);
  write_block(document, out);
  out.flush();
}

} // namespace

// The system's reason for the last failed write, if it left one.
std::string write_failure(int error_number) {
  std::string message = "guerrero: no se pudo escribir la salida";
  if (error_number != 0) {
    message += ": ";
    message += std::strerror(error_number);
  }
  return message + "\n";
}

int run_batch_program(std::span<const char *const> arguments, std::ostream &out, std::ostream &err,
                      BatchProgress progress) {
  const CommandLine line = parse_command_line(arguments);
  errno = 0;
  if (line.run) {
    const auto &options = line.options;
    if (!options.origins.empty()) {
      write_coded_warriors(options.origins, *options.format, out);
    } else {
      const std::uint64_t seed = options.seed.value_or(hundredths_since_midnight(SystemClock{}));
      write_batch(options, seed, out,
                  ProgressLine(err, progress, options.index.value_or(options.count)));
    }
  } else {
    out << line.output;
    out.flush();
  }
  if (!out) {
    err << write_failure(errno);
    return 1;
  }
  err << line.error;
  return line.run ? 0 : line.exit_status;
}

} // namespace guerrero
