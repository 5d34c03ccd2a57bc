#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "allocation_counter.hpp"
#include "catalogue/table_catalogue.hpp"
#include "catalogue/tables.hpp"
#include "generation/warrior.hpp"
#include "thread_time.hpp"

namespace guerrero {
namespace {

constexpr TimeOfDay bench_time{10, 0, 5, 37};

// Counts the raw draws, a die being one raw draw, and draws as the dice do.
class CountingDice final : public Dice {
public:
  explicit CountingDice(const Clock &clock) : Dice(clock, scripted) {}
  long draws = 0;

private:
  float scripted_fraction() override {
    ++draws;
    return generated_fraction();
  }
  int scripted_uniform(int low, int high) override {
    ++draws;
    return generated_uniform(low, high);
  }
};

// The raw draws of one warrior, the experience draw included, on average
// over many warriors.
double draws_per_warrior() {
  const FixedClock clock(bench_time);
  CountingDice dice(clock);
  Warrior warrior;
  constexpr int warriors = 10000;
  for (int i = 0; i < warriors; ++i) {
    reset_warrior(warrior);
    generate_warrior(warrior, dice, built_in_tables());
  }
  return static_cast<double>(dice.draws) / warriors;
}

// The 968 entries of the tables, 932 texts and the experience table's 36
// numbers, in one flat block of static storage, aligned so that the time of
// its copy does not depend on where it lands.
struct alignas(64) TableEntries {
  std::array<std::string_view, 932> texts{};
  std::array<float, 36> numbers{};
};

// The entries as a warrior's tables hold them: read once, before any
// timing, from the catalogue, whose items 8 to 43 are the numbers.
TableEntries read_entries() {
  constexpr int first_number = 8;
  constexpr int last_number = 43;
  TableEntries entries;
  TableReader reader(built_in_catalogue());
  std::size_t text = 0;
  std::size_t number = 0;
  for (int item = 1; item <= 968; ++item) {
    if (item >= first_number && item <= last_number) {
      entries.numbers.at(number++) = reader.read_number();
    } else {
      entries.texts.at(text++) = reader.read_text();
    }
  }
  return entries;
}

const TableEntries table_entries = read_entries();

// The raw generator with its state in a register: the bare steps every
// warrior's draws are made of, written here apart from the dice so that the
// floors share none of the costs they are a floor for.
class BareGenerator {
public:
  explicit BareGenerator(std::uint32_t state) : state_(state) {}

  // Every draw's fraction state / 2^24, exact in single precision, summed so
  // that no draw can be left out.
  float sum_of_draws(long draws) {
    std::uint32_t state = state_;
    float sum = 0;
    for (long draw = 0; draw < draws; ++draw) {
      state = (state * 0xFD43FDU + 0xC39EC3U) & 0xFFFFFFU;
      sum += static_cast<float>(state) * 0x1p-24F;
    }
    state_ = state;
    return sum;
  }

private:
  std::uint32_t state_;
};

// The times per warrior in nanoseconds of the floors, once they have run.
double floor_nanoseconds = 0;
double draws_nanoseconds = 0;

double nanoseconds_per_iteration(bench::ThreadClock::time_point start,
                                 const benchmark::State &state) {
  const std::chrono::duration<double, std::nano> elapsed = bench::ThreadClock::now() - start;
  return elapsed.count() / static_cast<double>(state.iterations());
}

// One warrior's raw draws alone: the generator's steps and each draw's
// arithmetic, nothing else.
void draws_of_one_warrior(benchmark::State &state) {
  const double average_draws = draws_per_warrior();
  const long draws = std::lround(average_draws);
  BareGenerator generator(Dice::initial_state);
  const auto start = bench::ThreadClock::now();
  for (auto _ : state) {
    float sum = generator.sum_of_draws(draws);
    benchmark::DoNotOptimize(sum);
  }
  draws_nanoseconds = nanoseconds_per_iteration(start, state);
  state.counters["draws"] = average_draws;
}
BENCHMARK(draws_of_one_warrior);

// The bare work of one warrior and nothing that shares the costs of the
// stages: its raw draws and a copy of every table entry it is given.
void floor_of_one_warrior(benchmark::State &state) {
  const double average_draws = draws_per_warrior();
  const long draws = std::lround(average_draws);
  BareGenerator generator(Dice::initial_state);
  TableEntries copy;
  const auto start = bench::ThreadClock::now();
  for (auto _ : state) {
    copy = table_entries;
    benchmark::DoNotOptimize(copy);
    float sum = generator.sum_of_draws(draws);
    benchmark::DoNotOptimize(sum);
  }
  floor_nanoseconds = nanoseconds_per_iteration(start, state);
  state.counters["draws"] = average_draws;
}
BENCHMARK(floor_of_one_warrior);

void one_warrior(benchmark::State &state) {
  const FixedClock clock(bench_time);
  Dice dice(clock);
  Warrior warrior;
  // The record's texts keep their room from one warrior to the next, so
  // once warm the warriors allocate only for a text longer than any before.
  for (int i = 0; i < 1000; ++i) {
    reset_warrior(warrior);
    generate_warrior(warrior, dice, built_in_tables());
  }
  const long allocations_before = bench::allocations;
  const auto start = bench::ThreadClock::now();
  for (auto _ : state) {
    reset_warrior(warrior);
    SheetFigures figures = generate_warrior(warrior, dice, built_in_tables());
    benchmark::DoNotOptimize(figures);
    benchmark::DoNotOptimize(warrior);
  }
  const double nanoseconds = nanoseconds_per_iteration(start, state);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(bench::allocations - allocations_before),
                         benchmark::Counter::kAvgIterations);
  // Against the floors measured just before in the same run.
  if (floor_nanoseconds > 0) {
    state.counters["floor_ratio"] = nanoseconds / floor_nanoseconds;
  }
  if (draws_nanoseconds > 0) {
    state.counters["draws_ratio"] = nanoseconds / draws_nanoseconds;
  }
}
BENCHMARK(one_warrior);

} // namespace
} // namespace guerrero
