#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "allocation_counter.hpp"
#include "batch/sheet_formats.hpp"
#include "batch/warrior_batch.hpp"
#include "catalogue/tables.hpp"
#include "dice/clock.hpp"
#include "thread_time.hpp"

namespace guerrero {
namespace {

constexpr std::uint64_t bench_seed = 3'600'537;
// Warriors made before the timing starts, so that every buffer has grown
// to its size and the allocations counted are those of the steady state.
constexpr int warm_up = 2000;

void count_allocations(benchmark::State &state, long before) {
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(bench::allocations - before), benchmark::Counter::kAvgIterations);
}

// One warrior's reset and generation, what every format starts from.
class Generation {
public:
  Generation() : clock_(bench_seed), dice_(clock_, initial_dice_state(bench_seed)) {}
  void make_warrior() {
    clock_.advance_one_hundredth();
    reset_warrior(warrior_);
    benchmark::DoNotOptimize(generate_warrior(warrior_, dice_, built_in_tables()));
  }

private:
  VirtualClock clock_;
  Dice dice_;
  Warrior warrior_;
};

void batch_generation_only(benchmark::State &state) {
  Generation generation;
  const long before = bench::allocations;
  for (auto _ : state) {
    generation.make_warrior();
  }
  count_allocations(state, before);
}
BENCHMARK(batch_generation_only);

// Nanoseconds per warrior of generation alone, timed just now: the formats'
// times are told as so many generations.
double generation_nanoseconds(long warriors) {
  Generation generation;
  const auto start = bench::ThreadClock::now();
  for (long warrior = 0; warrior < warriors; ++warrior) {
    generation.make_warrior();
  }
  const std::chrono::duration<double, std::nano> elapsed = bench::ThreadClock::now() - start;
  return elapsed.count() / static_cast<double>(warriors);
}

// A batch's warriors with their sheets and no output: generation and the
// in-memory sheet that text and ansi are copied from.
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
  block.reserve(1 << 17);
  std::size_t bytes = 0;
  const auto write = [&] {
    batch.make_next_warrior();
    writer.append(block, batch.current());
    if (block.size() >= 1 << 16) {
      bytes += block.size();
      benchmark::DoNotOptimize(block.data());
      block.clear();
    }
  };
  for (int warrior = 0; warrior < warm_up; ++warrior) {
    write();
  }
  const long before = bench::allocations;
  const auto start = bench::ThreadClock::now();
  for (auto _ : state) {
    write();
  }
  const std::chrono::duration<double, std::nano> elapsed = bench::ThreadClock::now() - start;
  count_allocations(state, before);
  bytes += block.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations());
  const double per_warrior = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["generations"] = per_warrior / generation_nanoseconds(state.iterations());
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
