#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "catalogue/table_catalogue.hpp"
#include "generation/warrior.hpp"

namespace guerrero {
namespace {

// Counts the raw draws of the warriors it makes, to size the floor.
class CountingDice final : public Dice {
public:
  using Dice::Dice;
  float next_fraction() override {
    ++draws;
    return Dice::next_fraction();
  }
  int uniform(int low, int high) override {
    ++draws;
    return Dice::uniform(low, high);
  }
  long draws = 0;
};

constexpr int number_items_begin = 7;
constexpr int number_items_end = 43;
constexpr int items_per_warrior = 968;
// The sheet's experience draw belongs to each warrior too.
constexpr long sheet_draws = 1;

long average_draws_per_warrior() {
  const FixedClock clock(TimeOfDay{10, 0, 5, 37});
  CountingDice dice(clock);
  TableReader reader(built_in_catalogue());
  Warrior warrior;
  constexpr int warriors = 10000;
  for (int i = 0; i < warriors; ++i) {
    reset_warrior(warrior, reader);
    generate_warrior(warrior, dice, reader);
  }
  return dice.draws / warriors + sheet_draws;
}

void one_warrior(benchmark::State &state) {
  const FixedClock clock(TimeOfDay{10, 0, 5, 37});
  Dice dice(clock);
  TableReader reader(built_in_catalogue());
  Warrior warrior;
  const long allocations_before = bench::allocations;
  for (auto _ : state) {
    reset_warrior(warrior, reader);
    generate_warrior(warrior, dice, reader);
    benchmark::DoNotOptimize(warrior);
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(bench::allocations - allocations_before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(one_warrior);

// The bare minimum of the same work: as many raw draws and 968 reads.
void floor_of_one_warrior(benchmark::State &state) {
  const long draws = average_draws_per_warrior();
  state.counters["draws"] = static_cast<double>(draws);
  const FixedClock clock(TimeOfDay{10, 0, 5, 37});
  Dice dice(clock);
  TableReader reader(built_in_catalogue());
  for (auto _ : state) {
    reader.rewind();
    std::size_t text_bytes = 0;
    float sum = 0;
    for (int item = 0; item < items_per_warrior; ++item) {
      if (item >= number_items_begin && item < number_items_end) {
        sum += reader.read_number();
      } else {
        text_bytes += reader.read_text().size();
      }
    }
    for (long draw = 0; draw < draws; ++draw) {
      sum += dice.next_fraction();
    }
    benchmark::DoNotOptimize(text_bytes);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(floor_of_one_warrior);

} // namespace
} // namespace guerrero
