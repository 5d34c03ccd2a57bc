#include "batch/batch_program.hpp"

#include <string>

#include "dice/clock.hpp"

namespace guerrero {

namespace {

// Output goes out in blocks of about this size rather than line by line.
constexpr std::size_t block_size = 1 << 16;

void write_block(std::string &block, std::ostream &out) {
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  block.clear();
}

// Makes the batch up to its last warrior and writes the ones asked for,
// stopping early if the output fails.
void write_batch(const BatchOptions &options, std::uint64_t seed, std::ostream &out) {
  WarriorBatch batch(seed, options.answers, options.format->sheet);
  const long last = options.index.value_or(options.count);
  const long first_written = options.index.value_or(1);
  SheetWriter writer(*options.format);
  std::string block;
  block.reserve(block_size + block_size / 4);
  for (long index = 1; index <= last; ++index) {
    batch.make_next_warrior();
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

} // namespace

int run_batch_program(std::span<const char *const> arguments, std::ostream &out,
                      std::ostream &err) {
  const CommandLine line = parse_command_line(arguments);
  if (!line.run) {
    out << line.output;
    err << line.error;
    out.flush();
    return line.exit_status;
  }
  const std::uint64_t seed = line.options.seed.value_or(hundredths_since_midnight(SystemClock{}));
  write_batch(line.options, seed, out);
  if (!out) {
    err << "guerrero: no se pudo escribir la salida\n";
    return 1;
  }
  return 0;
}

} // namespace guerrero
