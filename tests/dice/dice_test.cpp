#include <gtest/gtest.h>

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

} // namespace
} // namespace guerrero
