#include "generation/proficiencies.hpp"

#include <gtest/gtest.h>

#include "stage_catalogue.hpp"
#include "support/forced_dice.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::after_stage;
using testing::ForcedDice;
using testing::numbered;
using testing::StageCatalogue;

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
  const int slots = c.level < 9 ? 5 : 7;
  int face = 32;
  for (int entry = 1; entry <= slots; ++entry) {
    if (c.proficiencies[static_cast<std::size_t>(entry)].starts_with('P')) {
      dice.plan({1, 32, face--});
    }
  }
  StageCatalogue stage{numbered("P", 32)};
  TableReader reader(stage.catalogue());
  Warrior warrior;
  warrior.level = c.level;

  generate_proficiencies(warrior, dice, reader);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(reader.read_text(), after_stage);
  EXPECT_EQ(warrior.proficiency_slots, static_cast<float>(slots));
  EXPECT_EQ(warrior.proficiencies, c.proficiencies);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProficienciesByCase,
    ::testing::Values(
        ProficiencyCase{0, 7, 5, {"", riding, swimming, "P32", "P31", "P30"}},
        ProficiencyCase{8, 8, 0, {"", swimming, "P32", "P31", "P30", "P29"}},
        ProficiencyCase{8.5F, 9, 9, {"", "P32", "P31", "P30", "P29", "P28"}},
        ProficiencyCase{9, 0, 6, {"", riding, "P32", "P31", "P30", "P29", "P28", "P27"}},
        ProficiencyCase{18, 3, 3, {"", riding, swimming, "P32", "P31", "P30", "P29", "P28"}}));

TEST(Proficiencies, ReadsTheProficiencyListOfTheCatalogue) {
  TableReader reader = testing::built_in_reader_at(937);
  ForcedDice dice{{0, 9, 9},  {0, 9, 9},   {1, 32, 12}, {1, 32, 12},
                  {1, 32, 1}, {1, 32, 32}, {1, 32, 18}};
  Warrior warrior;

  generate_proficiencies(warrior, dice, reader);

  const auto &list = warrior.tables.proficiency_list;
  EXPECT_EQ(list[1], "Bailar DES");
  EXPECT_EQ(list[32], "Meditacion INT");
  const TextList expected{"",           "Caza SAB-1",     "Caza SAB-1",
                          "Bailar DES", "Meditacion INT", "Montañismo NN"_cp};
  EXPECT_EQ(warrior.proficiencies, expected);
  EXPECT_EQ(reader.read_text(), "Comediante CAR-2"); // never read by a warrior
}

TEST(Proficiencies, RidingEightInTenSwimmingSixInTen) {
  constexpr int warriors = 100000;
  StageCatalogue stage{numbered("P", 32)};
  TableReader reader(stage.catalogue());
  const FixedClock clock{TimeOfDay{}};
  Dice dice(clock, 0x13579B);
  double riders = 0;
  double swimmers = 0;
  double both = 0;
  for (int i = 0; i < warriors; ++i) {
    Warrior warrior;
    reader.rewind();
    generate_proficiencies(warrior, dice, reader);
    const bool rides = warrior.proficiencies[1] == riding;
    const bool swims = warrior.proficiencies[rides ? 2 : 1] == swimming;
    riders += rides ? 1.0 / warriors : 0;
    swimmers += swims ? 1.0 / warriors : 0;
    both += rides && swims ? 1.0 / warriors : 0;
  }
  EXPECT_NEAR(riders, 0.8, 0.006);
  EXPECT_NEAR(swimmers, 0.6, 0.006);
  EXPECT_NEAR(both, 0.48, 0.006);
}

} // namespace
} // namespace guerrero
