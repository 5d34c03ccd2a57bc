/*
 * Checks the readers that turn a catalogue's DATA lines into the program's tables. Two tests use
 * literal lines; the others build a small catalogue whose items are mostly their own numbers, so a
 * table entry shows which item landed in it. Readers take items in order from a shared TableReader
 * position, so the tests also watch where one stops, since a reader that takes one item too few or
 * too many shifts the tables after it. The last tests cut the data short or put text among numbers
 * and compare the error's message.
 */
#include "catalogue/tables.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/catalogue_order.hpp"
#include "support/small_catalogue.hpp"

namespace guerrero {
namespace {

using testing::numbered;
using testing::SmallCatalogue;

// Item `number` of a catalogue of numbered("", count): its own number.
std::string item(int number) {
  return std::to_string(number);
}

// Rows `first` to the last hold the items from `first_item` on; the rows
// below `first` stay empty.
template <std::size_t Size>
void expect_rows(const std::array<std::string_view, Size> &table, std::size_t first,
                 int first_item) {
  // The whole table is walked, so a value that strays into a row below `first` fails too. With
  // `first` 14 and `first_item` 1, row 13 must be empty, row 14 holds "1" and row 15 holds "2".
  for (std::size_t row = 0; row < Size; ++row) {
    // The subtraction is unsigned and would wrap below `first`, so it is done only once the row
    // has been compared.
    const std::string expected =
        row >= first ? item(first_item + static_cast<int>(row - first)) : std::string();
    EXPECT_EQ(table[row], expected) << "row " << row;
  }
}

// Gives the message of the CatalogueError that `read` throws, or "no error", so that a read that
// wrongly succeeds shows up as a plain text mismatch. Other exceptions pass through and fail the
// test by themselves.
std::string error_of(const std::function<void()> &read) {
  try {
    read();
  } catch (const CatalogueError &error) {
    return error.what();
  }
  return "no error";
}

// The race list as the catalogue lays it out, and the experience table's
// first number after it.
constexpr std::array<std::string_view, 2> race_lines = {
    " Humano, Humano, Humano, Elfo, Semielfo, Halfling, Enano",
    " 0, 1500",
};

TEST(ReadRaceList, FillsEntriesOneToSevenAndStopsBeforeTheNextTable) {
  TableReader reader(race_lines);
  const RaceList expected = {"",     "Humano",   "Humano",   "Humano",
                             "Elfo", "Semielfo", "Halfling", "Enano"};
  EXPECT_EQ(read_race_list(reader), expected);
  // The next item is still the 0 of the second line, so the reader took seven names and not an
  // eighth item.
  EXPECT_EQ(reader.read_number(), 0.0F);
}

// The experience table as the catalogue lays it out: 14, 10, 8 and 4 numbers.
constexpr std::array<std::string_view, 5> experience_lines = {
    " 0, 1500, 2000, 1500, 4000, 3500, 8000, 7000, 16000, 14000, 32000, 29000, 64000, 50000",
    " 125000, 115000, 250000, 220000, 500000, 220000, 750000, 220000, 1000000, 220000",
    " 1250000, 220000, 1500000, 220000, 1750000, 220000, 2000000, 220000",
    " 2250000, 220000, 2500000, 220000",
    " next",
};

TEST(ReadExperienceTable, ReadsBaseAndSpanInPairsAndLeavesLevelZeroEmpty) {
  TableReader reader(experience_lines);
  // The 36 numbers make 18 pairs for levels 1 to 18. The first pair, 0 and 1500, is level 1, the
  // second, 2000 and 1500, level 2, and entry 0 takes nothing from the lines. Pairs run on across
  // line ends.
  const ExperienceTable table = read_experience_table(reader);
  const std::array<float, 19> base = {0,       0,       2000,    4000,    8000,   16000,   32000,
                                      64000,   125000,  250000,  500000,  750000, 1000000, 1250000,
                                      1500000, 1750000, 2000000, 2250000, 2500000};
  const std::array<float, 19> span = {0,      1500,   1500,   3500,   7000,   14000,  29000,
                                      50000,  115000, 220000, 220000, 220000, 220000, 220000,
                                      220000, 220000, 220000, 220000, 220000};
  EXPECT_EQ(table.base, base);
  EXPECT_EQ(table.span, span);
  EXPECT_EQ(reader.read_text(), "next");
}

// A list read from a catalogue of exactly its entries 1 to the last.
template <auto read> void expect_numbered_list(const char *name) {
  SCOPED_TRACE(name);
  using List = decltype(read(std::declval<TableReader &>()));
  // Entry 0 has no item in the catalogue, hence one item fewer than entries: a RaceList of 8 needs
  // 7. A reader that went on past its last entry would run out of data.
  const SmallCatalogue catalogue{numbered("", static_cast<int>(std::tuple_size_v<List>) - 1)};
  expect_rows(catalogue.read_table(read), 1, 1);
}

TEST(ReadNumberedLists, EntryOneToTheLastInTheCatalogueOrder) {
  expect_numbered_list<read_race_list>("races");
  expect_numbered_list<read_quirk_list>("quirks");
  expect_numbered_list<read_armour_list>("armours");
  expect_numbered_list<read_syllables>("syllables");
  expect_numbered_list<read_proficiency_list>("proficiencies");
}

TEST(ReadWeaponTables, TheMeleeWeaponsThenTheOthers) {
  // Items 1 to 9 are the melee weapons and 10 to 20 the others. Both tables start at row 1, so row
  // 1 of the second must hold "10".
  const SmallCatalogue catalogue{numbered("", 20)};
  const WeaponTables weapons = catalogue.read_table(read_weapon_tables);
  expect_rows(weapons.melee, 1, 1);
  expect_rows(weapons.other, 1, 10);
}

TEST(ReadItemTable, EachNameFollowedByItsCode) {
  const SmallCatalogue catalogue{numbered("", 426)};
  const ItemTable items = catalogue.read_table(read_item_table);
  EXPECT_EQ(items.names[0], "");
  EXPECT_EQ(items.codes[0], "");
  // Names are the odd items and codes the even ones: row 1 takes items 1 and 2, row 213 takes 425
  // and 426.
  for (int row = 1; row <= 213; ++row) {
    EXPECT_EQ(items.names[static_cast<std::size_t>(row)], item(2 * row - 1)) << row;
    EXPECT_EQ(items.codes[static_cast<std::size_t>(row)], item(2 * row)) << row;
  }
}

TEST(ReadAbilityTables, EachTableFromItsLowestRowUpInTableOrder) {
  // Each table starts at its own lowest row, and the item it starts with tells how many the one
  // before took: strength has items 1 to 10 from row 14 up, dexterity items 11 to 22 from row 9
  // up.
  const SmallCatalogue catalogue{numbered("", 97)};
  const AbilityTables tables = catalogue.read_table(read_ability_tables);
  expect_rows(tables.strength, 14, 1);
  expect_rows(tables.dexterity, 9, 11);
  expect_rows(tables.constitution, 12, 23);
  expect_rows(tables.intelligence, 4, 32);
  expect_rows(tables.wisdom, 4, 49);
  expect_rows(tables.charisma, 5, 66);
  expect_rows(tables.luck, 5, 82);
}

// Items 8 to 43 are the experience table's numbers; every other item is a
// text of one of the tables.
TEST(ReadCatalogueTables, EveryTableInTurnFromItemOneTo968) {
  const SmallCatalogue catalogue{numbered("", 968)};
  const CatalogueTables tables = catalogue.read_table(read_catalogue_tables);
  std::vector<std::string> texts;
  std::vector<float> numbers;
  // The numbers go in a list apart because the experience table holds floats, not texts. That
  // leaves 932 texts and 36 numbers, each compared in the order of the catalogue.
  for (int number = 1; number <= 968; ++number) {
    if (number >= 8 && number <= 43) {
      numbers.push_back(static_cast<float>(number));
    } else {
      texts.push_back(item(number));
    }
  }
  const std::vector<std::string_view> read = testing::texts_in_catalogue_order(tables);
  EXPECT_EQ(std::vector<std::string>(read.begin(), read.end()), texts);
  EXPECT_EQ(testing::numbers_in_catalogue_order(tables.experience), numbers);
}

struct ShortCase {
  const char *table;
  int items;
  // A function returning nothing can hold any of the readers, whatever table they return; the
  // result is dropped.
  std::function<void(TableReader &)> read;

  // Lets GoogleTest print the table's name for a case instead of its raw bytes.
  friend void PrintTo(const ShortCase &c, std::ostream *out) { *out << c.table; }
};

class ShortCatalogue : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortCatalogue, IsOutOfDataWithOneItemMissing) {
  const ShortCase &c = GetParam();
  // One item fewer than the reader needs, so it must fail on its very last read and not return a
  // table with an empty end.
  const SmallCatalogue catalogue{numbered("", c.items - 1)};
  TableReader reader(catalogue.items_only());
  EXPECT_EQ(error_of([&] { c.read(reader); }), "Out of DATA");
}

// The counts are the exact number of items each reader takes. Those of the nine single tables add
// up to the 968 of all tables, so a change to one changes the last case as well.
INSTANTIATE_TEST_SUITE_P(EveryReader, ShortCatalogue,
                         ::testing::Values(ShortCase{"races", 7, read_race_list},
                                           ShortCase{"experience", 36, read_experience_table},
                                           ShortCase{"abilities", 97, read_ability_tables},
                                           ShortCase{"quirks", 65, read_quirk_list},
                                           ShortCase{"weapons", 20, read_weapon_tables},
                                           ShortCase{"armours", 6, read_armour_list},
                                           ShortCase{"items", 426, read_item_table},
                                           ShortCase{"syllables", 279, read_syllables},
                                           ShortCase{"proficiencies", 32, read_proficiency_list},
                                           ShortCase{"all tables", 968, read_catalogue_tables}));

TEST(TextWhereANumberBelongs, IsASyntaxError) {
  // The first number, one in the middle and the last; positions count from 1, the vector from 0.
  for (const int text_at : {1, 20, 36}) {
    std::vector<std::string> items = numbered("", 36);
    items[static_cast<std::size_t>(text_at - 1)] = "Humano";
    const SmallCatalogue catalogue{items};
    TableReader reader(catalogue.catalogue());
    EXPECT_EQ(error_of([&] { read_experience_table(reader); }), "Syntax error") << text_at;
  }
  // With a race missing, the experience table takes a number too late and
  // meets the first ability text.
  const SmallCatalogue catalogue{numbered("R", 6), numbered("", 36), numbered("A", 97)};
  TableReader reader(catalogue.catalogue());
  EXPECT_EQ(error_of([&] { read_catalogue_tables(reader); }), "Syntax error");
}

} // namespace
} // namespace guerrero
