/*
 * Reads the built-in catalogue at run time and checks the resulting tables by spot values, whole
 * lists and totals. The fixture reads all tables in one pass, and the tests look either at those
 * tables or at where the reader stopped. Separate layout tests go through the raw lines, because a
 * table that starts on the wrong line could still give correct totals. The tables compiled into
 * the program are compared with the run-time reading as well.
 */
#include "catalogue/table_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "catalogue/table_reader.hpp"
#include "catalogue/tables.hpp"
#include "support/catalogue_order.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

// The tables read from the built-in catalogue at run time.
class BuiltInCatalogue : public ::testing::Test {
protected:
  // The reader must be declared before the tables: members are initialised in order, and filling
  // the tables moves this reader forward. Each test gets a new fixture, so reading on or rewinding
  // in one does not affect another.
  TableReader reader{built_in_catalogue()};
  CatalogueTables tables = read_catalogue_tables(reader);
};

TEST_F(BuiltInCatalogue, LeavesTheTwoLastProficienciesUnread) {
  // The reader stands just after the last item the tables took, so these reads return the two
  // items left over and the third finds none.
  EXPECT_EQ(reader.read_text(), "Comediante CAR-2");
  EXPECT_EQ(reader.read_text(), "Administrador NN");
  EXPECT_THROW(reader.read_text(), CatalogueError);
}

TEST_F(BuiltInCatalogue, RewindAfterTheTablesStartsAtHumano) {
  reader.rewind();
  EXPECT_EQ(reader.read_text(), "Humano");
}

// The compiler reads numbers by its own means, so the program's tables are
// checked against a reading of the same catalogue at run time.
TEST_F(BuiltInCatalogue, TheProgramsTablesAreTheSameAsARunTimeReading) {
  // The experience table holds numbers, which the list of texts does not cover, so its two columns
  // are compared on their own.
  const CatalogueTables &compiled = built_in_tables();
  EXPECT_EQ(testing::texts_in_catalogue_order(compiled), testing::texts_in_catalogue_order(tables));
  EXPECT_EQ(compiled.experience.base, tables.experience.base);
  EXPECT_EQ(compiled.experience.span, tables.experience.span);
}

TEST_F(BuiltInCatalogue, RaceList) {
  // Entry 0 is an empty filler, as the lists are used from 1. Humano is there three times on
  // purpose: repeating it makes it three times as likely in a uniform draw.
  const RaceList races = {"",     "Humano",   "Humano",   "Humano",
                          "Elfo", "Semielfo", "Halfling", "Enano"};
  EXPECT_EQ(tables.races, races);
}

TEST_F(BuiltInCatalogue, ExperienceTableInPairsOfBaseAndSpan) {
  // Eighteen pairs, so 36 numbers: the first is base 0 with span 1500, the second base 2000 with
  // span 1500.
  const std::vector<float> experience = {
      0,      1500,    2000,   1500,    4000,    3500,    8000,    7000,    16000,
      14000,  32000,   29000,  64000,   50000,   125000,  115000,  250000,  220000,
      500000, 220000,  750000, 220000,  1000000, 220000,  1250000, 220000,  1500000,
      220000, 1750000, 220000, 2000000, 220000,  2250000, 220000,  2500000, 220000};
  EXPECT_EQ(testing::numbers_in_catalogue_order(tables.experience), experience);
}

TEST_F(BuiltInCatalogue, AbilityTextsKeepTheirInnerBlanks) {
  // The first and last row of each of the seven tables.
  const AbilityTables &a = tables.abilities;
  // The tables start at different indices: strength runs from 14 to 23, dexterity from 9 to 20,
  // constitution from 12 to 20, intelligence and wisdom from 4 to 20, charisma and luck from 5 to
  // 20. That makes 10 + 12 + 9 + 17 + 17 + 16 + 16 = 97 rows, one for each quoted line of the
  // catalogue.
  const std::array<std::pair<std::string_view, std::string_view>, 15> spots = {{
      {a.strength[14], "-  -  28  85  8  7%"},
      {a.strength[18], "+1 +2 55  130 11 16%"},
      {a.strength[23], "+3 +6 170 240 16 40%"},
      {a.dexterity[9], "0  0  0"},
      {a.dexterity[20], "+3 +3 -4"},
      {a.constitution[12], "0  80% 85%"},
      {a.constitution[20], "+5 99% 100% +1 1/6t"},
      {a.intelligence[4], "1"},
      {a.intelligence[20], "9"},
      {a.wisdom[4], "-2"},
      {a.wisdom[20], "+4"},
      {a.charisma[5], "2  -4 -3"},
      {a.charisma[20], "25 +12 +9"},
      {a.luck[5], "1  1%"},
      {a.luck[20], "6  12%"},
  }};
  for (const auto &[text, expected] : spots) {
    EXPECT_EQ(text, expected);
  }
}

TEST_F(BuiltInCatalogue, Quirks) {
  EXPECT_EQ(tables.quirks[1], "Excelente vision");
  EXPECT_EQ(tables.quirks[9], "Alergia al humo/ambientes cargados");
  // Texts with accented letters are compared through the _cp literal, because the tables hold code
  // page 437 bytes and not UTF-8.
  EXPECT_EQ(tables.quirks[37], "Sonrie ante toda situación"_cp);
  EXPECT_EQ(tables.quirks[56], "Fobia a arañas"_cp);
  EXPECT_EQ(tables.quirks[65], "Costumbre de exagerar los relatos");
}

TEST_F(BuiltInCatalogue, WeaponsWithoutTheBlankAfterTheComma) {
  EXPECT_EQ(tables.weapons.melee[1], "Cimitarra d8/d8");
  EXPECT_EQ(tables.weapons.melee[8], "Maza de infante d6+1/d6");
  EXPECT_EQ(tables.weapons.melee[9], "Alabarda d10/2d6");
  EXPECT_EQ(tables.weapons.other[2], "Arco largo");
  EXPECT_EQ(tables.weapons.other[11], "Tridente");
}

TEST_F(BuiltInCatalogue, Armours) {
  const ArmourList armours = {"",       "Bandas", "Cuero tachonado", "Escamas",
                              "Mallas", "Placas", "Varillas"};
  EXPECT_EQ(tables.armours, armours);
}

TEST_F(BuiltInCatalogue, MagicItemsPairNamesWithCodes) {
  struct Row {
    std::size_t row;
    std::string_view name;
    std::string_view code;
  };
  const std::array rows = {
      Row{1, "Brazaletes defensa -1", "CA-1"},
      Row{6, "Anillo de defensa -2", "CA-1"},
      Row{38, "Amuleto energico +20pg", "PG+20"},
      Row{51, "Muñequeras de arquero"_cp, "n"},
      Row{53, "Guanteletes de poder de ogro FUE+1", "FUE+1"},
      Row{65, "Piedra ionica dañina +2 daño"_cp, "n"},
      Row{72, "Piedra ionica inteligencia+1", "YNT+1"},
      Row{86, "Bandas+1", "CA-1b"},
      Row{105, "Cuero Tachonado+2", "CA-2t"},
      Row{110, "Escudo pequeño+1"_cp, "N"},
      Row{135, "Puñal de hielo flotador"_cp, "n"},
      Row{213, "Orbe de teleportacion", "n"},
  };
  const ItemTable &items = tables.items;
  for (const Row &row : rows) {
    EXPECT_EQ(items.names[row.row], row.name) << row.row;
    EXPECT_EQ(items.codes[row.row], row.code) << row.row;
  }
  // The comparison is case-sensitive, so "n" and "N" are counted apart. A change of case in the
  // catalogue would shift both totals.
  EXPECT_EQ(std::ranges::count(items.codes, "n"), 163);
  EXPECT_EQ(std::ranges::count(items.codes, "N"), 4);
}

TEST_F(BuiltInCatalogue, Syllables) {
  EXPECT_EQ(tables.syllables[1], "a");
  EXPECT_EQ(tables.syllables[36], "gue");
  EXPECT_EQ(tables.syllables[74], "ba");
  EXPECT_EQ(tables.syllables[142], "qua");
  EXPECT_EQ(tables.syllables[150], "rra");
  EXPECT_EQ(tables.syllables[279], "llu");
}

TEST_F(BuiltInCatalogue, Proficiencies) {
  EXPECT_EQ(tables.proficiencies[1], "Bailar DES");
  EXPECT_EQ(tables.proficiencies[6], "Manejo de animales SAB-1");
  EXPECT_EQ(tables.proficiencies[18], "Montañismo NN"_cp);
  EXPECT_EQ(tables.proficiencies[20], "Navegación INT-2"_cp);
  EXPECT_EQ(tables.proficiencies[32], "Meditacion INT");
}

TEST_F(BuiltInCatalogue, NoTextIsEmptyOrHasOuterBlanks) {
  const std::vector<std::string_view> texts = testing::texts_in_catalogue_order(tables);
  // The lines hold 970 items in all. Two proficiencies stay unread, which leaves 968, and 36 of
  // those are the experience numbers.
  EXPECT_EQ(texts.size(), 968U - 36U);
  for (const std::string_view text : texts) {
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.front(), ' ') << text;
    EXPECT_NE(text.back(), ' ') << text;
  }
}

// Reads the line as a catalogue of its own until the reader throws. The count rises only after a
// successful read, so the failing one is not counted. A syntax error ends the loop just as the end
// of the data does, and shows as a count that is too low.
std::size_t items_on_line(std::string_view line) {
  const std::array lines = {line};
  TableReader reader(lines);
  std::size_t count = 0;
  try {
    for (;; ++count) {
      reader.read_text();
    }
  } catch (const CatalogueError &) {
    return count;
  }
}

// Every table must start on a line of its own, so the layout is checked line
// by line and not only as a total.
TEST(BuiltInCatalogueLayout, ItemsPerLine) {
  // The items on each line, in order: 7 races, then 14 + 10 + 8 + 4 = 36 experience numbers, then
  // 97 ability rows of one item each. Quirks, weapons and armours follow, then 213 name and code
  // pairs, 279 syllables and 34 proficiencies. Adding an item means changing the matching number
  // here.
  std::vector<std::size_t> expected = {7, 14, 10, 8, 4};
  expected.insert(expected.end(), 97, 1);
  for (const std::size_t n : {9, 10, 8, 9, 5, 8, 4, 5, 6, 1, 3, 3, 3, 4, 5, 2, 6}) {
    expected.push_back(n);
  }
  expected.insert(expected.end(), 213, 2);
  for (const std::size_t n :
       {5, 6, 6, 6, 6, 6, 2, 6, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 2, 6, 5, 5, 5, 5, 5, 5, 3}) {
    expected.push_back(n);
  }
  expected.insert(expected.end(), 27, 5);
  for (const std::size_t n : {5, 1, 5, 4, 5, 5, 4, 5}) {
    expected.push_back(n);
  }

  const TableCatalogue catalogue = built_in_catalogue();
  ASSERT_EQ(catalogue.size(), 395U);
  std::vector<std::size_t> counts;
  for (const std::string_view line : catalogue) {
    EXPECT_TRUE(line.starts_with(' ')) << line;
    counts.push_back(items_on_line(line));
  }
  EXPECT_EQ(counts, expected);
}

TEST(BuiltInCatalogueLayout, QuotedItemsAreExactlyTheAbilityLines) {
  const TableCatalogue catalogue = built_in_catalogue();
  for (std::size_t line = 0; line < catalogue.size(); ++line) {
    // Line indices start at 0: after the five lines of races and experience come the 97 ability
    // lines, 5 to 101. The message adds one to count lines from 1.
    const bool ability_line = line >= 5 && line < 102;
    EXPECT_EQ(catalogue[line].find('"') != std::string_view::npos, ability_line) << line + 1;
    if (ability_line) {
      EXPECT_TRUE(catalogue[line].starts_with(" \"") && catalogue[line].ends_with('"'));
    }
  }
}

} // namespace
} // namespace guerrero
