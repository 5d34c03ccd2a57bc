#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "dice/dice.hpp"

namespace guerrero {
namespace {

const FixedClock ten_past_five{TimeOfDay{10, 0, 5, 37}};

TEST(Dice, FirstDrawFromTheStartingState) {
  Dice dice(ten_past_five);
  EXPECT_EQ(dice.state(), 327680U);
  EXPECT_FLOAT_EQ(dice.next_fraction(), 11837123.0F / 16777216.0F);
  EXPECT_EQ(dice.state(), 11837123U);
}

TEST(Dice, StepWrapsAtTwentyFourBits) {
  Dice dice(ten_past_five, 0xFFFFFF);
  dice.next_fraction();
  EXPECT_EQ(dice.state(), (0xFFFFFFULL * 16598013ULL + 12820163ULL) % 16777216ULL);
}

TEST(Dice, ClockReadingInSinglePrecision) {
  const Dice dice(ten_past_five);
  EXPECT_EQ(dice.clock_seconds(), 36005.37109375F);
  const FixedClock last_hundredth{TimeOfDay{23, 59, 59, 99}};
  EXPECT_LT(Dice(last_hundredth).clock_seconds(), 86400.0F);
}

// States worked out independently from the double's bit pattern.
TEST(Dice, ReseedFromTheClockReplacesTheMiddleBits) {
  struct Case {
    double factor;
    std::uint32_t state;
  };
  for (const Case &c : {Case{4.3, 0xA73A00}, Case{1, 0xD44A00}, Case{2, 0xD45A00}}) {
    Dice dice(ten_past_five);
    dice.reseed_from_clock(c.factor);
    EXPECT_EQ(dice.state(), c.state) << "factor " << c.factor;
  }
}

TEST(Dice, ReseedKeepsTheLowByte) {
  Dice first(ten_past_five, 0x123456);
  Dice second(ten_past_five, 0xABCDEF);
  first.reseed_from_clock(4.3);
  second.reseed_from_clock(4.3);
  EXPECT_EQ(first.state() & 0xFF, 0x56U);
  EXPECT_EQ(second.state() & 0xFF, 0xEFU);
  EXPECT_EQ(first.state() >> 8, second.state() >> 8);
}

TEST(Dice, UniformDrawsAfterAReseed) {
  Dice dice(ten_past_five);
  dice.reseed_from_clock(4.3);
  std::vector<int> faces;
  for (int i = 0; i < 5; ++i) {
    faces.push_back(dice.uniform(1, 7));
  }
  EXPECT_EQ(faces, (std::vector<int>{2, 6, 4, 6, 6}));
}

TEST(Dice, SingleFacedDieStillDraws) {
  Dice dice(ten_past_five);
  EXPECT_EQ(dice.uniform(5, 5), 5);
  EXPECT_EQ(dice.state(), 11837123U);
}

TEST(Dice, HighestStateStaysBelowTheTopFace) {
  // The step from this state lands on 0xFFFFFF, the largest raw draw.
  const std::uint32_t before_top = 0xC4C4EC;
  Dice probe(ten_past_five, before_top);
  probe.next_fraction();
  ASSERT_EQ(probe.state(), 0xFFFFFFU);
  Dice dice(ten_past_five, before_top);
  EXPECT_EQ(dice.uniform(1, 100), 100);
}

// The draws as plain double arithmetic: the state stepped in 64 bits, its
// fraction rounded to single precision and the face floored in double.
std::uint32_t reference_step(std::uint32_t state) {
  return static_cast<std::uint32_t>((std::uint64_t{state} * 0xFD43FD + 0xC39EC3) % 0x1000000);
}
float reference_fraction(std::uint32_t state) {
  return static_cast<float>(state / 16777216.0);
}
int reference_face(std::uint32_t state, int low, int high) {
  const double faces = static_cast<double>(high - low + 1);
  return low + static_cast<int>(std::floor(static_cast<double>(reference_fraction(state)) * faces));
}

// The generator's period is the whole 2^24 states, so one cycle of draws
// meets every state once, each face count on every state: the exact
// multiples of 2^24, the top state, negative and single faces, face counts
// on both sides of the largest one whose product is exact, and two larger
// ones for which the double product, rounded, floors one lower on one state.
TEST(Dice, EveryDrawOnEveryStateEqualsTheDoubleArithmetic) {
  struct Die {
    int low;
    int high;
  };
  constexpr int exact_limit = 1 << 29;
  constexpr Die dice_table[] = {
      {1, 3},
      {1, 10},
      {0, 9},
      {1, 100},
      {2, 9},
      {14, 18},
      {0, 99},
      {5, 5},
      {3, 2},
      {0, -8},
      {-40, 40},
      {0, exact_limit - 2},
      {0, exact_limit - 1},
      {0, exact_limit},
      {-exact_limit + 2, 0},
      {-exact_limit + 1, 0},
      {0, 999'999'998},
      {1, 1'000'000'007},
      {0, INT_MAX - 1},
      {INT_MIN + 1, -1},
  };
  std::uint32_t state = Dice::initial_state;
  long mismatches = 0;
  for (long draw = 0; draw < (1L << 24); ++draw) {
    const std::uint32_t next = reference_step(state);
    Dice fraction_dice(ten_past_five, state);
    mismatches += fraction_dice.next_fraction() != reference_fraction(next);
    mismatches += fraction_dice.state() != next;
    for (const Die &die : dice_table) {
      Dice dice(ten_past_five, state);
      mismatches += dice.uniform(die.low, die.high) != reference_face(next, die.low, die.high);
    }
    state = next;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(state, Dice::initial_state) << "one whole period";
}

} // namespace
} // namespace guerrero
