/*
 * Tests how many magic items a warrior gets by level, which table rows they come from and what
 * their codes do to the record. The count is drawn first, then one row per item; the name goes
 * into the warrior's list and the code changes the warrior. Counts are tested with rows that have
 * no effect, codes by applying them directly, and the last tests run both together on the built-in
 * table. Effects build on the record as it stands, so the order of the items matters.
 */
#include "generation/magic_items.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"
#include "support/small_catalogue.hpp"
#include "support/warrior_text.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::Draw;
using testing::ForcedDice;
using testing::SmallCatalogue;
using testing::warrior_text;

// Rows "I1" to "I213", all with the code of no effect.
std::vector<std::string> inert_item_rows() {
  // The table is read as name and code in turn, so 213 rows make 426 texts.
  std::vector<std::string> items;
  for (int row = 1; row <= 213; ++row) {
    items.push_back(std::string("I").append(std::to_string(row)));
    items.push_back("n");
  }
  return items;
}

struct CountCase {
  float level;
  std::vector<Draw> count_draws;
  int count;
};

class ItemCountByLevel : public ::testing::TestWithParam<CountCase> {};

TEST_P(ItemCountByLevel, DrawsTheCountThenOneRowPerItem) {
  const CountCase &c = GetParam();
  ForcedDice dice;
  for (const Draw &draw : c.count_draws) {
    dice.plan(draw);
  }
  // The last and first rows are among those drawn, so a table index that is off by one gives a
  // wrong name.
  const std::array<int, 3> rows = {213, 1, 100};
  const std::array<std::string_view, 3> names = {"I213", "I1", "I100"};
  for (int i = 0; i < c.count; ++i) {
    dice.plan({1, 213, rows[static_cast<std::size_t>(i)]});
  }
  const SmallCatalogue catalogue{inert_item_rows()};
  const ItemTable items = catalogue.read_table(read_item_table);
  Warrior warrior;
  warrior.level = c.level;

  generate_magic_items(warrior, dice, items);

  EXPECT_EQ(dice.draws_left(), 0U);
  EXPECT_EQ(warrior.item_count, static_cast<float>(c.count));
  TextList expected{};
  for (int i = 0; i < c.count; ++i) {
    // Items are listed from index 1; index 0 and the slots past the count must stay empty.
    expected[static_cast<std::size_t>(i + 1)] = names[static_cast<std::size_t>(i)];
  }
  EXPECT_EQ(warrior.magic_items, expected);
}

// Below level 16 a first draw of 0 is what lets items come. At the lowest levels it gives one
// item, from 4 to 9 a die of 1 to 2 then sets the count, and from 10 to 15 a die of 0 to 3, which
// may still give none. From 16 on, 2 or 3 items are certain. At 9.5 the first bracket gives 2
// items, and the draw of 1 in the next one leaves them in place.
INSTANTIATE_TEST_SUITE_P(
    LevelBrackets, ItemCountByLevel,
    ::testing::Values(CountCase{0, {{0, 6, 0}}, 1}, CountCase{3, {{0, 6, 1}}, 0},
                      CountCase{4, {{0, 3, 0}, {1, 2, 2}}, 2},
                      CountCase{9, {{0, 3, 0}, {1, 2, 1}}, 1}, CountCase{9, {{0, 3, 3}}, 0},
                      CountCase{10, {{0, 3, 0}, {0, 3, 0}}, 0},
                      CountCase{15, {{0, 3, 0}, {0, 3, 3}}, 3}, CountCase{12, {{0, 3, 1}}, 0},
                      CountCase{16, {{2, 3, 2}}, 2}, CountCase{18, {{2, 3, 3}}, 3},
                      // A typed level between two brackets goes through both.
                      CountCase{9.5F, {{0, 3, 0}, {1, 2, 2}, {0, 3, 1}}, 2}));

// Counts of items over many warriors of one level, with the real dice.
std::array<double, 4> item_count_shares(float level) {
  constexpr int warriors = 20000;
  const SmallCatalogue catalogue{inert_item_rows()};
  const ItemTable items = catalogue.read_table(read_item_table);
  const FixedClock clock{TimeOfDay{}};
  // A fixed start state and a clock that stands still make each run draw the same numbers, so the
  // tolerances below do not fail by chance now and then.
  Dice dice(clock, 0x0F1E2D);
  std::array<double, 4> shares{};
  for (int i = 0; i < warriors; ++i) {
    Warrior warrior;
    warrior.level = level;
    generate_magic_items(warrior, dice, items);
    shares[static_cast<std::size_t>(warrior.item_count)] += 1.0 / warriors;
  }
  return shares;
}

TEST(MagicItems, CountChancesByLevelBracket) {
  // Each chance is that of the first draw times that of the count die. At level 12 there are no
  // items after a first draw other than 0, which is 3/4, or after a count of 0, which is 1/4 *
  // 1/4; together 13/16.
  constexpr double tolerance = 0.01;
  const auto low = item_count_shares(2);
  EXPECT_NEAR(low[0], 6.0 / 7, tolerance);
  EXPECT_NEAR(low[1], 1.0 / 7, tolerance);
  const auto middle = item_count_shares(6);
  EXPECT_NEAR(middle[0], 0.75, tolerance);
  EXPECT_NEAR(middle[1], 0.125, tolerance);
  EXPECT_NEAR(middle[2], 0.125, tolerance);
  const auto high = item_count_shares(12);
  EXPECT_NEAR(high[0], 13.0 / 16, tolerance);
  EXPECT_NEAR(high[1], 1.0 / 16, tolerance);
  EXPECT_NEAR(high[2], 1.0 / 16, tolerance);
  EXPECT_NEAR(high[3], 1.0 / 16, tolerance);
  const auto top = item_count_shares(17);
  // This can be exact, because a die of 2 to 3 cannot give fewer than two items.
  EXPECT_EQ(top[0] + top[1], 0.0);
  EXPECT_NEAR(top[2], 0.5, tolerance);
  EXPECT_NEAR(top[3], 0.5, tolerance);
}

// A warrior with mundane plate armour and middling scores.
Warrior plain_warrior() {
  Warrior warrior;
  warrior.armour = "Placas";
  warrior.armour_class = 2;
  warrior.strength = 16;
  warrior.dexterity = 15;
  warrior.constitution = 14;
  warrior.intelligence = 13;
  warrior.wisdom = 12;
  warrior.charisma = 11;
  warrior.luck = 10;
  warrior.hit_points = 5;
  return warrior;
}

// The member pointer names the number that a case is about, so one test body serves them all; the
// codes are applied in the order listed.
struct EffectCase {
  std::vector<std::string_view> codes;
  float Warrior::*field;
  float start;
  float expected;
};

class EffectOnOneNumber : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectOnOneNumber, ChangesThatNumberAlone) {
  const EffectCase &c = GetParam();
  Warrior warrior = plain_warrior();
  // The start value goes in before the copy is made, so the two records differ in this number
  // alone, and comparing their whole texts also shows a side effect on another printed field.
  warrior.*c.field = c.start;
  Warrior expected = warrior;
  expected.*c.field = c.expected;

  for (const auto code : c.codes) {
    apply_item_effect(warrior, code);
  }

  EXPECT_EQ(warrior_text(warrior), warrior_text(expected));
}

// Armour class improves downwards and may pass zero: 2 - 3 - 3 = -4. Dexterity and constitution
// stop at 20, whereas intelligence goes on to 22, and wisdom, charisma and luck to 21. A code has
// to match in full, case and spaces included.
INSTANTIATE_TEST_SUITE_P(
    Codes, EffectOnOneNumber,
    ::testing::Values(EffectCase{{"CA-1"}, &Warrior::armour_class, 2, 1},
                      EffectCase{{"CA-2"}, &Warrior::armour_class, 2, 0},
                      EffectCase{{"CA-3", "CA-3"}, &Warrior::armour_class, 2, -4},
                      EffectCase{{"DES+1"}, &Warrior::dexterity, 18, 19},
                      EffectCase{{"DES+1", "DES+1"}, &Warrior::dexterity, 19, 20},
                      EffectCase{{"CON+1"}, &Warrior::constitution, 19, 20},
                      EffectCase{{"CON+1"}, &Warrior::constitution, 20, 20},
                      EffectCase{{"YNT+1", "YNT+1"}, &Warrior::intelligence, 20, 22},
                      EffectCase{{"SAB+1"}, &Warrior::wisdom, 20, 21},
                      EffectCase{{"CAR+1"}, &Warrior::charisma, 20, 21},
                      EffectCase{{"SUE+1"}, &Warrior::luck, 20, 21},
                      EffectCase{{"PG+10"}, &Warrior::hit_points, 0, 10},
                      EffectCase{{"PG+15", "PG+20"}, &Warrior::hit_points, 0, 35},
                      EffectCase{{"FUE+1"}, &Warrior::strength, 16, 17},
                      // Codes outside the table, near misses included, do nothing.
                      EffectCase{{"n", "N", "", "ca-1", "CA-1 ", "CA-1x", "FUE+2", "PG+1"},
                                 &Warrior::hit_points,
                                 5,
                                 5}));

struct StrengthCase {
  float strength;
  float percentile;
  int raises;
  float expected_strength;
  float expected_percentile;
};

class StrengthRaise : public ::testing::TestWithParam<StrengthCase> {};

// Strength stops at 18, and from there a raise adds 10 to the percentile, up to 100. Two raises
// from 17 give 18 and then percentile 10; one raise from percentile 95 gives 100, not 105.
TEST_P(StrengthRaise, StopsAtEighteenAndRaisesThePercentile) {
  const StrengthCase &c = GetParam();
  Warrior warrior;
  warrior.strength = c.strength;
  warrior.strength_percentile = c.percentile;

  for (int i = 0; i < c.raises; ++i) {
    apply_item_effect(warrior, "FUE+1");
  }

  EXPECT_EQ(warrior.strength, c.expected_strength);
  EXPECT_EQ(warrior.strength_percentile, c.expected_percentile);
}

INSTANTIATE_TEST_SUITE_P(
    Strengths, StrengthRaise,
    ::testing::Values(StrengthCase{17, 0, 1, 18, 0}, StrengthCase{17, 0, 2, 18, 10},
                      StrengthCase{18, 50, 1, 18, 60}, StrengthCase{18, 95, 1, 18, 100},
                      StrengthCase{18, 95, 2, 18, 100}, StrengthCase{18, 100, 3, 18, 100}));

// The unnamed namespace keeps this type apart from the ArmourCase of the armour tests, which has
// other fields.
struct ArmourCase {
  std::string_view code;
  std::string_view armour;
  float armour_class;
};

class MagicArmour : public ::testing::TestWithParam<ArmourCase> {};

// The class is replaced, not improved upon: the warrior starts in plate with class 2, and "CA-1c"
// must leave 7 although that is worse.
TEST_P(MagicArmour, ReplacesArmourAndClass) {
  const ArmourCase &c = GetParam();
  Warrior warrior = plain_warrior();
  Warrior expected = warrior;
  expected.armour = c.armour;
  expected.armour_class = c.armour_class;

  apply_item_effect(warrior, c.code);

  EXPECT_EQ(warrior_text(warrior), warrior_text(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MagicArmour,
    ::testing::Values(ArmourCase{"CA-1b", "Bandas +1", 3}, ArmourCase{"CA-2b", "Bandas +2", 2},
                      ArmourCase{"CA-1m", "Mallas +1", 4}, ArmourCase{"CA-2m", "Mallas +2", 3},
                      ArmourCase{"CA-1o", "Completa +1", 0}, ArmourCase{"CA-1c", "Cuero +1", 7},
                      ArmourCase{"CA-2c", "Cuero +2", 6}, ArmourCase{"CA-2t", "C.Tachonado +2", 5},
                      ArmourCase{"CA-1e", "Escamas +1", 5}, ArmourCase{"CA-2e", "Escamas +2", 4},
                      ArmourCase{"CA-1p", "Placas +1", 1}, ArmourCase{"CA-2p", "Placas +2", 0}));

// Two items of level 16 from the catalogue's own table, over plate armour.
Warrior warrior_with_rows(int first_row, int second_row) {
  // Level 16 takes a single count draw, here 2, followed by the two rows in the order in which
  // their codes take effect.
  ForcedDice dice{{2, 3, 2}, {1, 213, first_row}, {1, 213, second_row}};
  Warrior warrior = plain_warrior();
  warrior.level = 16;
  generate_magic_items(warrior, dice, built_in_tables().items);
  EXPECT_EQ(dice.draws_left(), 0U);
  return warrior;
}

TEST(MagicItems, ArmourSetByAnItemIsLoweredOnlyByLaterItems) {
  constexpr int ring = 4;        // "Anillo de defensa -1"
  constexpr int chain_mail = 89; // "Mallas+2"
  // The ring lowers class 2 to 1, but the mail then sets 3 and the ring's point is lost. In the
  // other order the mail's 3 becomes 2.
  const Warrior ring_first = warrior_with_rows(ring, chain_mail);
  EXPECT_EQ(ring_first.armour, "Mallas +2");
  EXPECT_EQ(ring_first.armour_class, 3);
  const TextList names{"", "Anillo de defensa -1", "Mallas+2"};
  EXPECT_EQ(ring_first.magic_items, names);

  const Warrior ring_last = warrior_with_rows(chain_mail, ring);
  EXPECT_EQ(ring_last.armour_class, 2);
}

TEST(MagicItems, ReadsTheItemTableOfTheCatalogue) {
  const Warrior warrior = warrior_with_rows(110, 93);
  const ItemTable &items = built_in_tables().items;
  // Entries 1 and 213 are the two ends of the table, so reading that starts or stops in the wrong
  // place shows here.
  EXPECT_EQ(items.names[1], "Brazaletes defensa -1");
  EXPECT_EQ(items.codes[1], "CA-1");
  EXPECT_EQ(items.codes[72], "YNT+1");
  EXPECT_EQ(items.names[213], "Orbe de teleportacion");
  EXPECT_EQ(items.codes[213], "n");
  // A shield changes nothing; studded leather puts on its own armour text.
  EXPECT_EQ(warrior.magic_items[1], "Escudo pequeño+1"_cp);
  EXPECT_EQ(warrior.magic_items[2], "Cuero Tachonado+2");
  EXPECT_EQ(warrior.armour, "C.Tachonado +2");
  EXPECT_EQ(warrior.armour_class, 5);
}

} // namespace
} // namespace guerrero
