/*
 * Checks that a pick from 1 to 6 sets a warrior's armour name and armour class together: the dice
 * are told the pick, the generator runs on the built-in table, and the record must hold the
 * matching pair.
 */
#include "generation/armour.hpp"

#include <gtest/gtest.h>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"

namespace guerrero {
namespace {

using testing::ForcedDice;

struct ArmourCase {
  int pick;
  std::string_view armour;
  float armour_class;
};

class ArmourByPick : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(ArmourByPick, PairsTheCatalogueNameWithItsClass) {
  const ArmourCase &c = GetParam();
  // A planned draw reads low, high, face, so the pick must come from one die of 1 to 6; a face of
  // 5, for instance, must give "Placas" with class 2.
  ForcedDice dice{{1, 6, c.pick}};
  Warrior warrior;

  generate_armour(warrior, dice, built_in_tables().armours);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(warrior.armour_pick, static_cast<float>(c.pick));
  EXPECT_EQ(warrior.armour, c.armour);
  EXPECT_EQ(warrior.armour_class, c.armour_class);
}

INSTANTIATE_TEST_SUITE_P(EveryArmour, ArmourByPick,
                         ::testing::Values(ArmourCase{1, "Bandas", 4},
                                           ArmourCase{2, "Cuero tachonado", 7},
                                           ArmourCase{3, "Escamas", 6}, ArmourCase{4, "Mallas", 5},
                                           ArmourCase{5, "Placas", 2},
                                           ArmourCase{6, "Varillas", 4}));

} // namespace
} // namespace guerrero
