/*
 * Tests how a name is put together: a die gives a word two or three syllables, these are drawn
 * from a table of 279, and a further die decides whether a second word follows. The planned dice
 * spell out that order, so the draws and the resulting text are checked together.
 */
#include "generation/name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"

namespace guerrero {
namespace {

using testing::Draw;
using testing::ForcedDice;

// The die of 0 to 3 after the first word adds a second word on 0 and ends the name on 1, 2 or 3.
// No such die follows the second word, so a name has at most two.
struct NameCase {
  std::vector<Draw> draws;
  std::string name;
};

class NameFromSyllables : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameFromSyllables, JoinsAndCapitalisesEachWord) {
  const NameCase &c = GetParam();
  ForcedDice dice;
  for (const Draw &draw : c.draws) {
    dice.plan(draw);
  }
  Warrior warrior;

  generate_name(warrior, dice, built_in_tables().syllables);

  EXPECT_EQ(dice.draws_left(), 0U);
  // One reseed per name, whether it has one word or two.
  EXPECT_EQ(dice.reseed_factors(), std::vector<double>{2.0});
  EXPECT_EQ(warrior.name, c.name);
}

// Syllable entries: 1 "a", 2 "e", 34 "gu", 57 "lo", 150 "rra", 156 "te",
// 161 "the", 164 "thu", 200 "las", 245 "dra", 279 "llu".
INSTANTIATE_TEST_SUITE_P(
    Names, NameFromSyllables,
    ::testing::Values(NameCase{{{2, 3, 2}, {1, 279, 1}, {1, 279, 2}, {0, 3, 1}}, "Ae"},
                      NameCase{{{2, 3, 3}, {1, 279, 150}, {1, 279, 164}, {1, 279, 200}, {0, 3, 3}},
                               "Rrathulas"},
                      NameCase{{{2, 3, 2}, {1, 279, 156}, {1, 279, 156}, {0, 3, 2}}, "Tete"},
                      NameCase{{{2, 3, 2},
                                {1, 279, 245},
                                {1, 279, 57},
                                {0, 3, 0},
                                {2, 3, 2},
                                {1, 279, 161},
                                {1, 279, 34}},
                               "Dralo Thegu"},
                      NameCase{{{2, 3, 2},
                                {1, 279, 279},
                                {1, 279, 1},
                                {0, 3, 0},
                                {2, 3, 3},
                                {1, 279, 150},
                                {1, 279, 164},
                                {1, 279, 200}},
                               "Llua Rrathulas"}));

TEST(Name, UsesTheSyllableTableOfTheCatalogue) {
  const SyllableList &syllables = built_in_tables().syllables;
  EXPECT_EQ(syllables[1], "a");
  EXPECT_EQ(syllables[6], "ba");
  // "ba" stands in the table at both 6 and 74, so an even draw gives it twice as often as a
  // syllable listed once.
  EXPECT_EQ(syllables[74], "ba");
  EXPECT_EQ(syllables[142], "qua");
  EXPECT_EQ(syllables[279], "llu");
  ForcedDice dice{{2, 3, 2}, {1, 279, 6}, {1, 279, 142}, {0, 3, 1}};
  Warrior warrior;

  generate_name(warrior, dice, syllables);

  EXPECT_EQ(warrior.name, "Baqua");
}

} // namespace
} // namespace guerrero
