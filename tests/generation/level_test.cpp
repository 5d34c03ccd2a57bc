/*
 * Tests how a warrior gets a level and what follows from it. A bracket roll of 1 to 10 selects a
 * second die, whose face becomes the level unless one was chosen beforehand; THAC0, added years
 * and saving throws then follow from the level. Planned dice pin down single cases, and a long run
 * with real dice compares the share of each level with its computed chance. Experience is drawn by
 * a separate call that reads the level from the record, so the level has to be set first.
 */
#include "generation/level.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"

namespace guerrero {
namespace {

using testing::ForcedDice;

TEST(GenerateLevel, BracketRollPicksTheDieOfItsBracket) {
  struct Case {
    int roll;
    int low;
    int high;
  };
  const Case cases[] = {{1, 1, 3},  {2, 1, 3},  {3, 2, 6},   {6, 2, 6},
                        {7, 5, 12}, {9, 5, 12}, {10, 14, 18}};
  for (const Case &c : cases) {
    // Trying both end faces for each roll exposes a die with a wrong range or a bracket edge that
    // is one roll off: roll 2 still means 1 to 3, roll 3 already 2 to 6.
    for (int face : {c.low, c.high}) {
      Warrior warrior;
      ForcedDice dice{{1, 10, c.roll}, {c.low, c.high, face}};
      generate_level(warrior, dice);
      EXPECT_EQ(warrior.level, static_cast<float>(face)) << c.roll;
      EXPECT_EQ(dice.draws_left(), 0U);
    }
  }
}

TEST(GenerateLevel, ChosenLevelStillMakesBothBracketDraws) {
  Warrior warrior;
  warrior.level_chosen = 1;
  warrior.chosen_level = 0;
  // The face 18 is drawn and then gives way to the chosen 0, so a chosen level uses up the same
  // two draws as a rolled one. Level 0 also shows that the flag makes the choice, not a nonzero
  // level.
  ForcedDice dice{{1, 10, 10}, {14, 18, 18}};
  generate_level(warrior, dice);
  EXPECT_EQ(warrior.level, 0.0F);
  EXPECT_EQ(dice.draws_left(), 0U);
}

// A chosen warrior of the given level and age, with the bracket draws made.
Warrior leveled(float level, float age = 20) {
  Warrior warrior;
  warrior.level_chosen = 1;
  warrior.chosen_level = level;
  warrior.age_years = age;
  ForcedDice dice{{1, 10, 5}, {2, 6, 4}};
  generate_level(warrior, dice);
  return warrior;
}

// THAC0 is 21 minus the level, fractions included, while one year is added per three whole levels:
// 8.5 gives 12.5 and 2 years, so an age of 20 becomes 22.
TEST(GenerateLevel, ThacZeroAddedYearsAndSavingThrowsByLevel) {
  struct Case {
    float level;
    float thac0;
    float added_years;
    std::string_view saving_throws;
  };
  const Case cases[] = {
      {0, 21, 0, "14 16 15 17 17"},       {1, 20, 0, "14 16 15 17 17"},
      {2, 19, 0, "14 16 15 17 17"},       {3, 18, 1, "13 15 14 16 16"},
      {4, 17, 1, "13 15 14 16 16"},       {4.5F, 16.5F, 1, "13 15 14 16 16"},
      {5, 16, 1, "11 13 12 13 14"},       {6, 15, 2, "11 13 12 13 14"},
      {7, 14, 2, "10 12 11 12 13"},       {8, 13, 2, "10 12 11 12 13"},
      {8.5F, 12.5F, 2, "10 12 11 12 13"}, {9, 12, 3, "8  10 9  9  11"},
      {10, 11, 3, "8  10 9  9  11"},      {11, 10, 3, "7  9  8  8  10"},
      {12, 9, 4, "7  9  8  8  10"},       {13, 8, 4, "5  7  6  5  8"},
      {14, 7, 4, "5  7  6  5  8"},        {15, 6, 5, "4  6  4  4  7"},
      {16, 5, 5, "4  6  4  4  7"},        {17, 4, 5, "3  5  4  4  6"},
      {18, 3, 6, "3  5  4  4  6"},
  };
  for (const Case &c : cases) {
    const Warrior warrior = leveled(c.level);
    EXPECT_EQ(warrior.level, c.level);
    EXPECT_EQ(warrior.thac0, c.thac0) << c.level;
    EXPECT_EQ(warrior.age_years, 20 + c.added_years) << c.level;
    EXPECT_EQ(warrior.saving_throws, c.saving_throws) << c.level;
  }
}

TEST(DrawExperience, BasePlusWholeHundredsOfTheSpan) {
  // One step of 2^-24 below 1, where the hundreds must still round down: level 1 gets 1400 points
  // from it.
  constexpr float highest_fraction = 16777215.0F / 16777216.0F;
  struct Case {
    float level;
    float fraction;
    float experience;
  };
  const Case cases[] = {
      {0, highest_fraction, 0},
      {1, 0, 0},
      {1, highest_fraction, 1400},
      {2.5F, 0, 2000},
      {3.5F, 0, 8000},
      {5, 0.5F, 23000},
      {18, 0, 2500000},
      {18, highest_fraction, 2719900},
      // r * S / 100 lies just below 2063 here; single precision would round
      // it up to 2063 and give 100 points more.
      {18, 15732453.0F / 16777216.0F, 2706200},
  };
  for (const Case &c : cases) {
    Warrior warrior;
    warrior.level = c.level;
    ForcedDice dice;
    dice.plan_raw(c.fraction);
    EXPECT_EQ(draw_experience(warrior, dice, built_in_tables().experience), c.experience)
        << c.level << " " << c.fraction;
    EXPECT_EQ(warrior.experience, c.experience);
    EXPECT_EQ(dice.draws_left(), 0U);
  }
}

TEST(GenerateLevel, OverManyWarriorsTheLevelsFollowTheBrackets) {
  const FixedClock clock(TimeOfDay{7, 8, 9, 10});
  Dice dice(clock);
  constexpr int warriors = 100000;
  std::array<int, 19> count{};
  for (int i = 0; i < warriors; ++i) {
    Warrior warrior;
    generate_level(warrior, dice);
    // at() throws for a level above 18 instead of counting outside the array.
    ++count.at(static_cast<std::size_t>(warrior.level));
  }
  // U(1,3) from 2 rolls in 10, U(2,6) from 4, U(5,12) from 3, U(14,18) from 1.
  constexpr double low = 0.2 / 3;
  constexpr double middle = 0.4 / 5;
  constexpr double high = 0.3 / 8;
  constexpr double top = 0.1 / 5;
  // The brackets overlap, so a level's chance is the sum over the dice that can show it: level 5
  // has 0.08 + 0.0375 = 0.1175. No die reaches 13.
  const std::array<double, 19> chance = {
      0,    low,  low + middle, low + middle, middle, middle + high, middle + high,
      high, high, high,         high,         high,   high,          0,
      top,  top,  top,          top,          top};
  for (std::size_t level = 0; level < count.size(); ++level) {
    const double expected = chance[level];
    const double share = static_cast<double>(count[level]) / warriors;
    // Five standard deviations of the share, about 0.0056 at level 2; a chance of 0 leaves no
    // tolerance at all.
    const double tolerance = 5 * std::sqrt(expected * (1 - expected) / warriors);
    EXPECT_NEAR(share, expected, tolerance) << "level " << level;
  }
  EXPECT_EQ(count[0], 0);
  EXPECT_EQ(count[13], 0);
}

} // namespace
} // namespace guerrero
