#include "generation/hit_points.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/forced_dice.hpp"

namespace guerrero {
namespace {

using testing::ForcedDice;

// The hit points of a warrior whose dice all show their lowest faces, or
// all their highest; the dice check that exactly one die is drawn per
// level step below 10, after the base die.
float hit_points_with(float level, float constitution, float item_bonus, bool highest) {
  ForcedDice dice{{4, 6, highest ? 6 : 4}};
  const int level_dice = std::min(static_cast<int>(std::floor(level)), 9);
  for (int i = 0; i < level_dice; ++i) {
    dice.plan({2, 9, highest ? 9 : 2});
  }
  Warrior warrior;
  warrior.level = level;
  warrior.constitution = constitution;
  warrior.hit_points = item_bonus;

  roll_hit_points(warrior, dice);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(dice.reseed_factors(), std::vector<double>{1.0});
  return warrior.hit_points;
}

struct RangeCase {
  float level;
  float constitution;
  float item_bonus;
  float lowest;
  float highest;
};

class HitPointRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HitPointRange, ByLevelAndConstitution) {
  const RangeCase &c = GetParam();
  EXPECT_EQ(hit_points_with(c.level, c.constitution, c.item_bonus, false), c.lowest);
  EXPECT_EQ(hit_points_with(c.level, c.constitution, c.item_bonus, true), c.highest);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HitPointRange,
    ::testing::Values(RangeCase{0, 19, 0, 4, 6}, RangeCase{1, 14, 0, 6, 15},
                      RangeCase{1, 15, 0, 7, 16}, RangeCase{1, 16, 0, 8, 17},
                      RangeCase{1, 17, 0, 9, 18}, RangeCase{1, 18, 0, 10, 19},
                      RangeCase{1, 19, 0, 11, 20}, RangeCase{1, 20, 0, 6, 15},
                      RangeCase{1, 14, 35, 41, 50}, RangeCase{9, 12, 0, 22, 87},
                      RangeCase{10, 12, 0, 25, 90}, RangeCase{18, 19, 0, 94, 159},
                      RangeCase{18, 12, 0, 49, 114}, RangeCase{18, 20, 0, 49, 114},
                      // A typed fractional level counts its whole levels.
                      RangeCase{8.5F, 16, 0, 36, 94}, RangeCase{10.5F, 15, 0, 34, 99}));

} // namespace
} // namespace guerrero
