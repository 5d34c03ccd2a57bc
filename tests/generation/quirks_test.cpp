/*
 * Tests how one die of 0 to 9 sets the number of quirks, none, one or two, and how the quirks
 * drawn from a table of 65 are joined into a single text. Planned dice check the text and the
 * order of draws, and a long run checks how often each count occurs.
 */
#include "generation/quirks.hpp"

#include <gtest/gtest.h>

#include <array>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"
#include "support/small_catalogue.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::ForcedDice;
using testing::numbered;
using testing::SmallCatalogue;

struct QuirksCase {
  int roll;
  float count;
  std::string_view quirks;
};

class QuirksByRoll : public ::testing::TestWithParam<QuirksCase> {};

TEST_P(QuirksByRoll, CountAndText) {
  const QuirksCase &c = GetParam();
  ForcedDice dice{{0, 9, c.roll}};
  for (int k = 1; k <= static_cast<int>(c.count); ++k) {
    // The first quirk takes the last row and the second the first row, which tests both ends of
    // the table and the order in the text.
    dice.plan({1, 65, k == 1 ? 65 : 1});
  }
  const SmallCatalogue catalogue{numbered("Q", 65)};
  const QuirkList quirk_list = catalogue.read_table(read_quirk_list);
  Warrior warrior;

  generate_quirks(warrior, dice, quirk_list);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(warrior.quirk_roll, static_cast<float>(c.roll));
  EXPECT_EQ(warrior.quirk_count, c.count);
  EXPECT_EQ(warrior.quirks, c.quirks);
}

// Rolls 0 to 2 give no quirk, 3 to 8 one and 9 two. The text begins with two spaces even when no
// quirk follows, and " /// " stands only between two quirks.
INSTANTIATE_TEST_SUITE_P(Rolls, QuirksByRoll,
                         ::testing::Values(QuirksCase{0, 0, "  "}, QuirksCase{2, 0, "  "},
                                           QuirksCase{3, 1, "  Q65"}, QuirksCase{8, 1, "  Q65"},
                                           QuirksCase{9, 2, "  Q65 /// Q1"}));

TEST(Quirks, ReadsTheQuirkListOfTheCatalogue) {
  const QuirkList &quirk_list = built_in_tables().quirks;
  // The same row twice is allowed, and the quirk then appears twice in the text.
  ForcedDice dice{{0, 9, 9}, {1, 65, 40}, {1, 65, 40}};
  Warrior warrior;

  generate_quirks(warrior, dice, quirk_list);

  EXPECT_EQ(quirk_list[1], "Excelente vision");
  EXPECT_EQ(quirk_list[37], "Sonrie ante toda situación"_cp);
  EXPECT_EQ(quirk_list[56], "Fobia a arañas"_cp);
  EXPECT_EQ(quirk_list[65], "Costumbre de exagerar los relatos");
  EXPECT_EQ(warrior.quirks, "  Dormilon /// Dormilon");
}

TEST(Quirks, ThreeInTenHaveNoneAndOneInTenHasTwo) {
  constexpr int warriors = 100000;
  const SmallCatalogue catalogue{numbered("Q", 65)};
  const QuirkList quirk_list = catalogue.read_table(read_quirk_list);
  const FixedClock clock{TimeOfDay{}};
  Dice dice(clock, 0x2468AC);
  std::array<double, 3> shares{};
  for (int i = 0; i < warriors; ++i) {
    Warrior warrior;
    generate_quirks(warrior, dice, quirk_list);
    shares[static_cast<std::size_t>(warrior.quirk_count)] += 1.0 / warriors;
  }
  // Three, six and one of the ten faces lead to the three counts; the tolerance is nearly four
  // standard deviations for the widest of them.
  EXPECT_NEAR(shares[0], 0.3, 0.006);
  EXPECT_NEAR(shares[1], 0.6, 0.006);
  EXPECT_NEAR(shares[2], 0.1, 0.006);
}

} // namespace
} // namespace guerrero
