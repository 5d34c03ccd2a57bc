/*
 * Checks how a warrior's weapon slots are spent on specializations, a fighting style and
 * ambidexterity, and how the slots left decide the number of proficient weapons. Most tests plan
 * the dice in the order of that spending and use a small catalogue whose entries are named by
 * number, so a drawn face can be read off the result. Levels below 9 and above 8 follow two rules,
 * and a level between them runs both. The last test rolls real dice to check the chances
 * themselves.
 */
#include "generation/weapons.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"
#include "support/small_catalogue.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::Draw;
using testing::ForcedDice;
using testing::numbered;
using testing::SmallCatalogue;

// These four texts are compared with fighting_style, where an empty text means no style.
constexpr auto one_weapon = "Estilo 1 arma CA-1"_cp;
constexpr auto two_weapon = "Estilo 2 armas"_cp;
constexpr auto ambidextrous = "Estilo 2 armas y Ambidiextro"_cp;
constexpr auto weapon_and_shield = "Estilo arma y escudo (2)"_cp;

enum class Style { none, one_weapon, two_weapon, shield };

// Faces of the style dice that end at the style asked for: each die is
// drawn only while the ones before it failed, and the third only from
// level 9 on.
void plan_style(ForcedDice &dice, Style style, bool high_level) {
  // A style die succeeds on 0 and fails on 1 to 4. For two weapons the first die fails with 1 and
  // the second succeeds with 0; the failing faces vary so that more than one is tried.
  switch (style) {
  case Style::one_weapon:
    dice.plan({0, 4, 0});
    break;
  case Style::two_weapon:
    dice.plan({0, 4, 1});
    dice.plan({0, 4, 0});
    break;
  case Style::shield:
    dice.plan({0, 4, 1});
    dice.plan({0, 4, 2});
    dice.plan({0, 4, 0});
    break;
  case Style::none:
    dice.plan({0, 4, 3});
    dice.plan({0, 4, 4});
    // At a low level a third draw would stay unused and fail the draws_left check.
    if (high_level) {
      dice.plan({0, 4, 1});
    }
    break;
  }
}

// One row of the table: level, planned outcomes, then the expected result. An ambidexterity_face
// of 0 means success, but it has an effect only together with the two-weapon style.
struct WeaponsCase {
  float level;
  bool second_specialization;
  Style style;
  int ambidexterity_face;
  std::string_view fighting_style;
  float slots_left;
  int proficient_weapons;
};

class WeaponsByCase : public ::testing::TestWithParam<WeaponsCase> {};

TEST_P(WeaponsByCase, SpendSlotsAndDrawOneWeaponMoreThanLeft) {
  const WeaponsCase &c = GetParam();
  const bool high_level = c.level > 8;
  // The first draw picks M3. The second decides on a second specialization: 2 is a success and 3 a
  // failure, the two sides of the limit. Only after a success is a weapon drawn for it, here M7.
  ForcedDice dice{{1, 9, 3}, {0, 9, c.second_specialization ? 2 : 3}};
  if (c.second_specialization) {
    dice.plan({1, 9, 7});
  }
  plan_style(dice, c.style, high_level);
  // This die is rolled in each case, even where no two-weapon style could use it, so it is always
  // planned.
  dice.plan({0, 1, c.ambidexterity_face});
  // One weapon more is drawn than slots are left: 2 slots give 3 weapons, and -1 gives none. The
  // faces count up, so entry n should hold "On".
  for (int face = 1; face <= c.proficient_weapons; ++face) {
    dice.plan({1, 11, face});
  }
  // The sizes match the dice: melee weapons are drawn from 1 to 9, the others from 1 to 11.
  const SmallCatalogue catalogue{numbered("M", 9), numbered("O", 11)};
  const WeaponTables weapons = catalogue.read_table(read_weapon_tables);
  Warrior warrior;
  warrior.level = c.level;

  generate_weapons(warrior, dice, weapons);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(warrior.specialization, "M3");
  EXPECT_EQ(warrior.second_specialization, c.second_specialization ? "M7" : "");
  EXPECT_EQ(warrior.fighting_style, c.fighting_style);
  EXPECT_EQ(warrior.weapon_slots, c.slots_left);
  EXPECT_EQ(warrior.proficient_weapon_count, static_cast<float>(c.proficient_weapons));
  // Entries count from 1, and those beyond the drawn weapons must be empty.
  for (int entry = 1; entry <= static_cast<int>(list_room); ++entry) {
    const std::string expected =
        entry <= c.proficient_weapons ? std::string("O").append(std::to_string(entry)) : "";
    EXPECT_EQ(warrior.proficient_weapons[static_cast<std::size_t>(entry)], expected)
        << "entry " << entry;
  }
}

// Each specialization costs two slots, a one-weapon or two-weapon style one, and the shield style
// two. At level 18 with both specializations, two weapons and ambidexterity, 5 - 2 - 2 - 1 - 1
// leaves -1, so the slots may go below zero. The levels 8 and 9 stand on either side of the change
// of rule.
INSTANTIATE_TEST_SUITE_P(
    LowAndHighLevelRules, WeaponsByCase,
    ::testing::Values(
        // Below level 9: four slots, and ambidexterity is free.
        WeaponsCase{0, false, Style::none, 1, "", 2, 3},
        WeaponsCase{8, false, Style::none, 0, "", 2, 3},
        WeaponsCase{8, false, Style::one_weapon, 0, one_weapon, 1, 2},
        WeaponsCase{5, false, Style::two_weapon, 1, two_weapon, 1, 2},
        WeaponsCase{5, false, Style::two_weapon, 0, ambidextrous, 1, 2},
        WeaponsCase{3, true, Style::none, 1, "", 0, 1},
        WeaponsCase{3, true, Style::one_weapon, 1, one_weapon, -1, 0},
        WeaponsCase{8, true, Style::two_weapon, 0, ambidextrous, -1, 0},
        // From level 9 on: five slots, a third style and ambidexterity costs one.
        WeaponsCase{9, false, Style::none, 1, "", 3, 4},
        WeaponsCase{9, false, Style::one_weapon, 0, one_weapon, 2, 3},
        WeaponsCase{12, false, Style::two_weapon, 1, two_weapon, 2, 3},
        WeaponsCase{12, false, Style::two_weapon, 0, ambidextrous, 1, 2},
        WeaponsCase{18, false, Style::shield, 0, weapon_and_shield, 1, 2},
        WeaponsCase{9, true, Style::none, 0, "", 1, 2},
        WeaponsCase{18, true, Style::one_weapon, 1, one_weapon, 0, 1},
        WeaponsCase{18, true, Style::two_weapon, 1, two_weapon, 0, 1},
        WeaponsCase{18, true, Style::two_weapon, 0, ambidextrous, -1, 0},
        WeaponsCase{9, true, Style::shield, 1, weapon_and_shield, -1, 0}));

TEST(Weapons, LevelBetweenEightAndNineRunsBothRules) {
  ForcedDice dice{// Low-level rule: no second specialization, one-weapon style, two weapons.
                  {1, 9, 2},
                  {0, 9, 3},
                  {0, 4, 0},
                  {0, 1, 1},
                  {1, 11, 5},
                  {1, 11, 6},
                  // High-level rule: a new specialization and a second one, no style of
                  // its own, so the earlier style stays and ambidexterity does not apply.
                  {1, 9, 9},
                  {0, 9, 2},
                  {1, 9, 4},
                  {0, 4, 1},
                  {0, 4, 1},
                  {0, 4, 1},
                  {0, 1, 0},
                  {1, 11, 1},
                  {1, 11, 2}};
  const SmallCatalogue catalogue{numbered("M", 9), numbered("O", 11)};
  const WeaponTables weapons = catalogue.read_table(read_weapon_tables);
  Warrior warrior;
  // 8.5 is below 9 and also above 8, so both conditions hold and the low-level rule runs first.
  warrior.level = 8.5F;

  generate_weapons(warrior, dice, weapons);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(warrior.specialization, "M9");
  EXPECT_EQ(warrior.second_specialization, "M4");
  EXPECT_EQ(warrior.fighting_style, one_weapon);
  // The second rule starts again from five slots: 5 - 2 - 2 leaves 1. The weapons are not started
  // again, so its two are added to the two from the first rule.
  EXPECT_EQ(warrior.weapon_slots, 1);
  EXPECT_EQ(warrior.proficient_weapon_count, 4);
  const TextList expected{"", "O5", "O6", "O1", "O2"};
  EXPECT_EQ(warrior.proficient_weapons, expected);
}

TEST(Weapons, ReadsTheTwoWeaponTablesOfTheCatalogue) {
  const WeaponTables &weapons = built_in_tables().weapons;
  // The level is left at its default, which follows the low-level rule: 4 - 2 - 1 leaves one slot,
  // hence two weapon draws. Faces 9 and 11 take the last entry of each table, so a table read one
  // entry short or shifted shows.
  ForcedDice dice{{1, 9, 9}, {0, 9, 9}, {0, 4, 0}, {0, 1, 1}, {1, 11, 11}, {1, 11, 1}};
  Warrior warrior;

  generate_weapons(warrior, dice, weapons);

  EXPECT_EQ(weapons.melee[1], "Cimitarra d8/d8");
  EXPECT_EQ(weapons.melee[8], "Maza de infante d6+1/d6");
  EXPECT_EQ(weapons.melee[9], "Alabarda d10/2d6");
  EXPECT_EQ(weapons.other[1], "Arco corto");
  EXPECT_EQ(weapons.other[2], "Arco largo");
  EXPECT_EQ(weapons.other[11], "Tridente");
  EXPECT_EQ(warrior.specialization, "Alabarda d10/2d6");
  EXPECT_EQ(warrior.proficient_weapons[1], "Tridente");
  EXPECT_EQ(warrior.proficient_weapons[2], "Arco corto");
}

// Shares of each style over many warriors of the real dice; a wrong
// chance constant moves one of them by several points.
std::map<std::string_view, double> style_shares(float level) {
  constexpr int warriors = 100000;
  const SmallCatalogue catalogue{numbered("M", 9), numbered("O", 11)};
  const WeaponTables weapons = catalogue.read_table(read_weapon_tables);
  const FixedClock clock{TimeOfDay{}};
  // The clock and the number are constant, so the shares are the same in each run.
  Dice dice(clock, 0x123456);
  std::map<std::string_view, double> shares;
  for (int i = 0; i < warriors; ++i) {
    // A new warrior per round, since a style left from the round before would stay when no new one
    // is drawn.
    Warrior warrior;
    warrior.level = level;
    generate_weapons(warrior, dice, weapons);
    shares[warrior.fighting_style] += 1.0 / warriors;
  }
  return shares;
}

TEST(Weapons, StyleChancesUnderEachRule) {
  constexpr double tolerance = 0.006;
  auto low = style_shares(4);
  EXPECT_NEAR(low[one_weapon], 0.20, tolerance);
  EXPECT_NEAR(low[two_weapon], 0.08, tolerance);
  EXPECT_NEAR(low[ambidextrous], 0.08, tolerance);
  // Looking up a missing key inserts 0.0, so an exact comparison works: this style must not occur
  // even once.
  EXPECT_EQ(low[weapon_and_shield], 0.0);
  EXPECT_NEAR(low[""], 0.64, tolerance);

  auto high = style_shares(14);
  EXPECT_NEAR(high[one_weapon], 0.20, tolerance);
  EXPECT_NEAR(high[two_weapon], 0.08, tolerance);
  EXPECT_NEAR(high[ambidextrous], 0.08, tolerance);
  EXPECT_NEAR(high[weapon_and_shield], 0.128, tolerance);
  EXPECT_NEAR(high[""], 0.512, tolerance);
}

} // namespace
} // namespace guerrero
