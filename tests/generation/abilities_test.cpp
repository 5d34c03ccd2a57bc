/*
 * Plays planned dice into the alignment and ability generators and compares the warrior they fill
 * with values worked out by hand. Each planned die is a low, a high and the face to give, in the
 * order the generator asks for them. The ability tests share one plan of 16 dice and vary the race
 * or the strength faces, then ask that no planned die is left over, so a skipped draw shows as
 * well as a wrong score.
 */
#include "generation/abilities.hpp"

#include <gtest/gtest.h>

#include <array>

#include "support/forced_dice.hpp"

namespace guerrero {
namespace {

using testing::ForcedDice;

TEST(GenerateAlignment, EachDrawGivesItsAlignment) {
  // The index is the drawn face, so the empty first entry only fills index 0, which a die from 1
  // to 15 never gives.
  const std::array<std::string_view, 16> by_draw = {
      "",
      "Legal Bueno",
      "Legal Bueno",
      "Legal Neutral",
      "Legal Neutral",
      "Legal Malvado",
      "Neutral Bueno",
      "Neutral Bueno",
      "Neutral Neutral",
      "Neutral Neutral",
      "Neutral Malvado",
      "Caotico Bueno",
      "Caotico Bueno",
      "Caotico Neutral",
      "Caotico Neutral",
      "Caotico Malvado",
  };
  for (int draw = 1; draw <= 15; ++draw) {
    Warrior warrior;
    ForcedDice dice{{1, 15, draw}};
    generate_alignment(warrior, dice);
    EXPECT_EQ(warrior.alignment, by_draw[static_cast<std::size_t>(draw)]) << draw;
  }
}

// The rolled scores before any racial change, from the faces planned by
// plan_abilities: strength 2+12+3, dexterity 4+7+1, constitution 3+10+2,
// intelligence 8+1+9, wisdom 1+1+1, charisma 4+3+11, luck 2+3+5,
// appearance 1+3+7.
struct Scores {
  float strength = 17;
  float dexterity = 12;
  float constitution = 15;
  float intelligence = 18;
  float wisdom = 3;
  float charisma = 18;
  float luck = 10;
  float appearance = 11;
};

// The 16 dice in their order, first die then second die for each ability.
void plan_abilities(ForcedDice &dice, int strength_first = 2, int strength_second = 3) {
  // The middle term of each sum above is a constant the generator adds, not a die: strength 2+12+3
  // needs only the faces 2 and 3 here.
  dice.plan({1, 3, strength_first});
  dice.plan({1, 3, strength_second});
  dice.plan({1, 4, 4});
  dice.plan({1, 7, 1});
  dice.plan({1, 4, 3});
  dice.plan({1, 4, 2});
  dice.plan({1, 8, 8});
  dice.plan({1, 9, 9});
  dice.plan({1, 8, 1});
  dice.plan({1, 9, 1});
  dice.plan({1, 4, 4});
  dice.plan({1, 11, 11});
  dice.plan({1, 4, 2});
  dice.plan({1, 11, 5});
  dice.plan({1, 4, 1});
  dice.plan({1, 11, 7});
}

void expect_scores(const Warrior &warrior, const Scores &scores) {
  EXPECT_EQ(warrior.strength, scores.strength);
  EXPECT_EQ(warrior.dexterity, scores.dexterity);
  EXPECT_EQ(warrior.constitution, scores.constitution);
  EXPECT_EQ(warrior.intelligence, scores.intelligence);
  EXPECT_EQ(warrior.wisdom, scores.wisdom);
  EXPECT_EQ(warrior.charisma, scores.charisma);
  EXPECT_EQ(warrior.luck, scores.luck);
  EXPECT_EQ(warrior.appearance, scores.appearance);
}

TEST(GenerateAbilities, DiceInOrderThenTheRacialAdjustments) {
  struct Case {
    std::string_view race;
    Scores scores;
  };
  // Rolled strength is 17, and no race here raises it, so these cases stay below 18 and need no
  // percentile die after the 16. A halfling, for one, ends with strength 16, dexterity 13 and luck
  // 11.
  const Scores rolled;
  Scores elf = rolled;
  elf.dexterity += 1;
  elf.constitution -= 1;
  elf.luck -= 1;
  Scores dwarf = rolled;
  dwarf.constitution += 1;
  dwarf.charisma -= 1;
  dwarf.luck -= 1;
  Scores halfling = rolled;
  halfling.dexterity += 1;
  halfling.strength -= 1;
  halfling.luck += 1;
  Scores human = rolled;
  human.luck += 1;
  const Case cases[] = {
      {"Humano", human}, {"Elfo", elf},          {"Semielfo", rolled},
      {"Enano", dwarf},  {"Halfling", halfling},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.race);
    Warrior warrior;
    warrior.race = c.race;
    ForcedDice dice;
    plan_abilities(dice);
    generate_abilities(warrior, dice);
    expect_scores(warrior, c.scores);
    EXPECT_EQ(warrior.strength_percentile, 0.0F);
    EXPECT_EQ(dice.draws_left(), 0U);
  }
}

TEST(GenerateAbilities, PercentileOnlyForStrengthEighteenAfterTheAdjustment) {
  struct Case {
    std::string_view race;
    int strength_second;
    float strength;
    bool percentile_drawn;
  };
  // With a first face of 3, a second of 3 rolls 3+12+3 = 18 and a second of 2 rolls 17. The
  // halfling rolls 18 too but drops to 17, which shows that the adjusted score decides.
  const Case cases[] = {
      {"Humano", 3, 18, true}, {"Elfo", 3, 18, true},      {"Semielfo", 3, 18, true},
      {"Enano", 3, 18, true},  {"Halfling", 3, 17, false}, {"Humano", 2, 17, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.race);
    Warrior warrior;
    warrior.race = c.race;
    ForcedDice dice;
    plan_abilities(dice, 3, c.strength_second);
    if (c.percentile_drawn) {
      // Planned last because the percentile is drawn after all 16 ability dice.
      dice.plan({1, 100, 100});
    }
    generate_abilities(warrior, dice);
    EXPECT_EQ(warrior.strength, c.strength);
    EXPECT_EQ(warrior.strength_percentile, c.percentile_drawn ? 100.0F : 0.0F);
    EXPECT_EQ(dice.draws_left(), 0U);
  }
}

} // namespace
} // namespace guerrero
