#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "allocation_counter.hpp"
#include "batch/warrior_batch.hpp"
#include "catalogue/tables.hpp"
#include "dice/clock.hpp"
#include "formats/sheet_formats.hpp"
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

// Nanoseconds spent on so many warriors' generation alone.
double generation_nanoseconds(Generation &generation, long warriors) {
  const auto start = bench::ThreadClock::now();
  for (long warrior = 0; warrior < warriors; ++warrior) {
    generation.make_warrior();
  }
  const std::chrono::duration<double, std::nano> elapsed = bench::ThreadClock::now() - start;
  return elapsed.count();
}

// A format's time told as so many generations. The two are timed in turns,
// a stretch of each, so that a change in the machine's speed or load while
// the benchmark runs touches both alike.
class GenerationsCounter {
public:
  static constexpr long stretch = 1024;

  void start() { start_ = bench::ThreadClock::now(); }
  // After each warrior written; between stretches, times as many warriors'
  // generation, which the benchmark's own time leaves out.
  void note_warrior(benchmark::State &state) {
    if (++in_stretch_ == stretch) {
      end_stretch(&state);
      start();
    }
  }
  double generations() {
    end_stretch(nullptr);
    return format_nanoseconds_ / generation_nanoseconds_;
  }

private:
  void end_stretch(benchmark::State *state) {
    const std::chrono::duration<double, std::nano> elapsed = bench::ThreadClock::now() - start_;
    format_nanoseconds_ += elapsed.count();
    if (state != nullptr) {
      state->PauseTiming();
    }
    generation_nanoseconds_ += generation_nanoseconds(generation_, in_stretch_);
    if (state != nullptr) {
      state->ResumeTiming();
    }
    in_stretch_ = 0;
  }

  Generation generation_;
  bench::ThreadClock::time_point start_;
  long in_stretch_ = 0;
  double format_nanoseconds_ = 0;
  double generation_nanoseconds_ = 0;
};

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
  GenerationsCounter generations;
  generations.start();
  for (auto _ : state) {
    write();
    generations.note_warrior(state);
  }
  state.counters["generations"] = generations.generations();
  count_allocations(state, before);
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
