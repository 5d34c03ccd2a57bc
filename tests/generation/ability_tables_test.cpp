/*
 * Checks that the ability tables take their texts from the catalogue one after another, each into
 * its own range of rows. The first test uses made-up texts that carry their item number, so a
 * misplaced row shows which item landed there. The second reads the built-in catalogue and samples
 * mostly the end rows of each table. Both then read one more text to see that the reader stopped
 * right after item 140.
 */
#include "generation/ability_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/level.hpp"
#include "generation/race_and_origin.hpp"

namespace guerrero {
namespace {

// Items 44 to 140, one quoted text a line, each naming its item number.
class NumberedTexts {
public:
  NumberedTexts() {
    // Item 141 belongs to no table; it is there to be the next text once the tables are read.
    for (int item = 44; item <= 141; ++item) {
      owned_.push_back(" \"item " + std::to_string(item) + "\"");
    }
    // Filled only when owned_ is complete: the views point into its strings, which a growing
    // vector would move.
    lines_.assign(owned_.begin(), owned_.end());
  }
  TableCatalogue catalogue() const { return lines_; }

private:
  std::vector<std::string> owned_;
  std::vector<std::string_view> lines_;
};

std::string item(int number) {
  return "item " + std::to_string(number);
}

template <std::size_t Rows>
void expect_rows(const std::array<std::string_view, Rows> &table, std::size_t first,
                 std::size_t last, int first_item) {
  for (std::size_t row = 0; row < Rows; ++row) {
    const bool read = row >= first && row <= last;
    // Rows outside the range must stay empty. The subtraction is unsigned and would wrap below
    // first, so it is done only for rows in range.
    const std::string expected =
        read ? item(first_item + static_cast<int>(row - first)) : std::string();
    EXPECT_EQ(table[row], expected) << "row " << row;
  }
}

TEST(ReadAbilityTables, EachTableFromItsLowestRowUpInTableOrder) {
  const NumberedTexts texts;
  TableReader reader(texts.catalogue());
  Warrior warrior;
  read_ability_tables(warrior, reader);
  const WarriorTables &tables = warrior.tables;
  // Each table's first item follows the last of the one before: rows 14 to 23 take items 44 to 53,
  // so dexterity starts at 54.
  expect_rows(tables.strength_table, 14, 23, 44);
  expect_rows(tables.dexterity_table, 9, 20, 54);
  expect_rows(tables.constitution_table, 12, 20, 66);
  expect_rows(tables.intelligence_table, 4, 20, 75);
  expect_rows(tables.wisdom_table, 4, 20, 92);
  expect_rows(tables.charisma_table, 5, 20, 109);
  expect_rows(tables.luck_table, 5, 20, 125);
  EXPECT_EQ(reader.read_text(), item(141));
}

TEST(ReadAbilityTables, BuiltInCatalogueGivesTheKnownTextsAndEndsAtItem140) {
  TableReader reader(built_in_catalogue());
  Warrior warrior;
  // The reader only moves forward, so the race list and the experience table must be read first to
  // bring it to the strength rows.
  read_race_list(warrior, reader);
  read_experience_table(warrior, reader);
  read_ability_tables(warrior, reader);
  const WarriorTables &tables = warrior.tables;
  EXPECT_EQ(tables.strength_table[14], "-  -  28  85  8  7%");
  EXPECT_EQ(tables.strength_table[18], "+1 +2 55  130 11 16%");
  EXPECT_EQ(tables.strength_table[23], "+3 +6 170 240 16 40%");
  EXPECT_EQ(tables.dexterity_table[9], "0  0  0");
  EXPECT_EQ(tables.dexterity_table[20], "+3 +3 -4");
  EXPECT_EQ(tables.constitution_table[12], "0  80% 85%");
  EXPECT_EQ(tables.constitution_table[20], "+5 99% 100% +1 1/6t");
  EXPECT_EQ(tables.intelligence_table[4], "1");
  EXPECT_EQ(tables.intelligence_table[20], "9");
  EXPECT_EQ(tables.wisdom_table[4], "-2");
  EXPECT_EQ(tables.wisdom_table[20], "+4");
  EXPECT_EQ(tables.charisma_table[5], "2  -4 -3");
  EXPECT_EQ(tables.charisma_table[20], "25 +12 +9");
  EXPECT_EQ(tables.luck_table[5], "1  1%");
  EXPECT_EQ(tables.luck_table[20], "6  12%");

  TableReader counter(built_in_catalogue());
  for (int read = 1; read <= 140; ++read) {
    counter.read_text();
  }
  EXPECT_EQ(reader.read_text(), counter.read_text());
}

} // namespace
} // namespace guerrero
