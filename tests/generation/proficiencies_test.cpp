/*
 * Tests how a warrior's proficiency slots are filled. Two dice of 0 to 9 come first and decide on
 * riding and swimming; the slots left over are then filled by draws from a table of 32. Planned
 * dice check the order and the level's slot count, and a long run checks the chances of the two
 * extras.
 */
#include "generation/proficiencies.hpp"

#include <gtest/gtest.h>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"
#include "support/small_catalogue.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::ForcedDice;
using testing::numbered;
using testing::SmallCatalogue;

constexpr auto riding = "Cabalgar suelo SAB+3"_cp;
constexpr auto swimming = "Nadar FUE"_cp;

struct ProficiencyCase {
  float level;
  int riding_face;
  int swimming_face;
  TextList proficiencies;
};

class ProficienciesByCase : public ::testing::TestWithParam<ProficiencyCase> {};

TEST_P(ProficienciesByCase, ExtrasFirstThenTableEntries) {
  const ProficiencyCase &c = GetParam();
  ForcedDice dice{{0, 9, c.riding_face}, {0, 9, c.swimming_face}};
  // The total includes the extras, so riding and swimming take places from the table: at level 18
  // with both, five of the seven slots are drawn.
  const int slots = c.level < 9 ? 5 : 7;
  int face = 32;
  for (int entry = 1; entry <= slots; ++entry) {
    // Table rows here are named "P" and a number, while the extras begin with other letters, so a
    // draw is planned just for the table entries. Faces count down from 32, which makes a change
    // of order visible.
    if (c.proficiencies[static_cast<std::size_t>(entry)].starts_with('P')) {
      dice.plan({1, 32, face--});
    }
  }
  const SmallCatalogue catalogue{numbered("P", 32)};
  const ProficiencyList proficiency_list = catalogue.read_table(read_proficiency_list);
  Warrior warrior;
  warrior.level = c.level;

  generate_proficiencies(warrior, dice, proficiency_list);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(warrior.proficiency_slots, static_cast<float>(slots));
  EXPECT_EQ(warrior.proficiencies, c.proficiencies);
}

// Riding comes with faces 0 to 7 and swimming with 0 to 5, so 7 and 8, and 5 and 6, test the
// edges. Level 8.5 still has five slots.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProficienciesByCase,
    ::testing::Values(
        ProficiencyCase{0, 7, 5, {"", riding, swimming, "P32", "P31", "P30"}},
        ProficiencyCase{8, 8, 0, {"", swimming, "P32", "P31", "P30", "P29"}},
        ProficiencyCase{8.5F, 9, 9, {"", "P32", "P31", "P30", "P29", "P28"}},
        ProficiencyCase{9, 0, 6, {"", riding, "P32", "P31", "P30", "P29", "P28", "P27"}},
        ProficiencyCase{18, 3, 3, {"", riding, swimming, "P32", "P31", "P30", "P29", "P28"}}));

TEST(Proficiencies, ReadsTheProficiencyListOfTheCatalogue) {
  const ProficiencyList &list = built_in_tables().proficiencies;
  ForcedDice dice{{0, 9, 9},  {0, 9, 9},   {1, 32, 12}, {1, 32, 12},
                  {1, 32, 1}, {1, 32, 32}, {1, 32, 18}};
  Warrior warrior;

  generate_proficiencies(warrior, dice, list);

  EXPECT_EQ(list[1], "Bailar DES");
  EXPECT_EQ(list[32], "Meditacion INT");
  // Row 12 is drawn twice and listed twice: a repeated draw is kept, not drawn again.
  const TextList expected{"",           "Caza SAB-1",     "Caza SAB-1",
                          "Bailar DES", "Meditacion INT", "Montañismo NN"_cp};
  EXPECT_EQ(warrior.proficiencies, expected);
}

TEST(Proficiencies, RidingEightInTenSwimmingSixInTen) {
  constexpr int warriors = 100000;
  const SmallCatalogue catalogue{numbered("P", 32)};
  const ProficiencyList proficiency_list = catalogue.read_table(read_proficiency_list);
  const FixedClock clock{TimeOfDay{}};
  Dice dice(clock, 0x13579B);
  double riders = 0;
  double swimmers = 0;
  double both = 0;
  for (int i = 0; i < warriors; ++i) {
    Warrior warrior;
    generate_proficiencies(warrior, dice, proficiency_list);
    const bool rides = warrior.proficiencies[1] == riding;
    // Swimming moves up to the first slot when there is no riding.
    const bool swims = warrior.proficiencies[rides ? 2 : 1] == swimming;
    riders += rides ? 1.0 / warriors : 0;
    swimmers += swims ? 1.0 / warriors : 0;
    both += rides && swims ? 1.0 / warriors : 0;
  }
  EXPECT_NEAR(riders, 0.8, 0.006);
  EXPECT_NEAR(swimmers, 0.6, 0.006);
  // The two dice are independent, so the chances multiply: 0.8 * 0.6 = 0.48.
  EXPECT_NEAR(both, 0.48, 0.006);
}

} // namespace
} // namespace guerrero
