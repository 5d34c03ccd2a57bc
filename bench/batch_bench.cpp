#include <benchmark/benchmark.h>

#include <string>

#include "batch/sheet_formats.hpp"
#include "batch/warrior_batch.hpp"

namespace guerrero {
namespace {

constexpr std::uint64_t bench_seed = 3'600'537;

// A batch's warriors without any output: generation and the in-memory sheet
// that every format is made from.
void batch_warrior_without_output(benchmark::State &state) {
  WarriorBatch batch(bench_seed, std::nullopt);
  for (auto _ : state) {
    batch.make_next_warrior();
    benchmark::DoNotOptimize(batch.current().warrior);
  }
}
BENCHMARK(batch_warrior_without_output);

// A batch's warriors written in one format into a buffer that is emptied
// as the program empties it, so the time is warriors per second of
// `guerrero --count N --format F` without the cost of the device.
void batch_warrior_in(benchmark::State &state, const OutputFormat &format) {
  WarriorBatch batch(bench_seed, std::nullopt, format.sheet);
  SheetWriter writer(format);
  std::string block;
  std::size_t bytes = 0;
  for (auto _ : state) {
    batch.make_next_warrior();
    writer.append(block, batch.current());
    if (block.size() >= 1 << 16) {
      bytes += block.size();
      benchmark::DoNotOptimize(block.data());
      block.clear();
    }
  }
  bytes += block.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations());
}
// One benchmark for each format, named after it.
[[maybe_unused]] const bool formats_registered = [] {
  for (const OutputFormat &format : output_formats()) {
    benchmark::RegisterBenchmark(("batch_warrior_in/" + std::string(format.word)).c_str(),
                                 batch_warrior_in, format);
  }
  return true;
}();

} // namespace
} // namespace guerrero
