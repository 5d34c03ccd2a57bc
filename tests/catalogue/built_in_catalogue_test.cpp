#include "catalogue/table_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "catalogue/table_reader.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

std::vector<std::string_view> read_texts(TableReader &reader, std::size_t count) {
  std::vector<std::string_view> texts(count);
  std::ranges::generate(texts, [&] { return reader.read_text(); });
  return texts;
}

// Reads the catalogue the way one warrior's generation does.
struct WarriorTables {
  explicit WarriorTables(TableReader &reader)
      : races(read_texts(reader, 7)), experience(read_numbers(reader, 36)),
        ability_texts(read_texts(reader, 97)), quirks(read_texts(reader, 65)),
        melee_weapons(read_texts(reader, 9)), other_weapons(read_texts(reader, 11)),
        armours(read_texts(reader, 6)), magic_items(read_texts(reader, 426)),
        syllables(read_texts(reader, 279)), proficiencies(read_texts(reader, 32)) {}

  static std::vector<float> read_numbers(TableReader &reader, std::size_t count) {
    std::vector<float> numbers(count);
    std::ranges::generate(numbers, [&] { return reader.read_number(); });
    return numbers;
  }

  std::string_view item_name(std::size_t row) const { return magic_items[2 * (row - 1)]; }
  std::string_view item_code(std::size_t row) const { return magic_items[2 * (row - 1) + 1]; }

  std::vector<std::string_view> races;
  std::vector<float> experience;
  std::vector<std::string_view> ability_texts, quirks, melee_weapons, other_weapons, armours,
      magic_items, syllables, proficiencies;
};

class BuiltInCatalogue : public testing::Test {
protected:
  TableReader reader{built_in_catalogue()};
  WarriorTables tables{reader};
};

TEST_F(BuiltInCatalogue, EndsWithTheTwoUnreadProficienciesAfterOneWarrior) {
  EXPECT_EQ(reader.read_text(), "Comediante CAR-2");
  EXPECT_EQ(reader.read_text(), "Administrador NN");
  EXPECT_THROW(reader.read_text(), CatalogueError);
}

TEST_F(BuiltInCatalogue, RewindAfterOneWarriorStartsAtHumano) {
  reader.rewind();
  EXPECT_EQ(reader.read_text(), "Humano");
}

TEST_F(BuiltInCatalogue, RaceList) {
  const std::vector<std::string_view> races = {"Humano",   "Humano",   "Humano", "Elfo",
                                               "Semielfo", "Halfling", "Enano"};
  EXPECT_EQ(tables.races, races);
}

TEST_F(BuiltInCatalogue, ExperienceTableInPairsOfBaseAndSpan) {
  const std::vector<float> experience = {
      0,      1500,    2000,   1500,    4000,    3500,    8000,    7000,    16000,
      14000,  32000,   29000,  64000,   50000,   125000,  115000,  250000,  220000,
      500000, 220000,  750000, 220000,  1000000, 220000,  1250000, 220000,  1500000,
      220000, 1750000, 220000, 2000000, 220000,  2250000, 220000,  2500000, 220000};
  EXPECT_EQ(tables.experience, experience);
}

TEST_F(BuiltInCatalogue, AbilityTextsKeepTheirInnerBlanks) {
  // Index into the 97 texts: the first and last row of each of the seven tables.
  const std::vector<std::pair<std::size_t, std::string_view>> spots = {{0, "-  -  28  85  8  7%"},
                                                                       {9, "+3 +6 170 240 16 40%"},
                                                                       {10, "0  0  0"},
                                                                       {21, "+3 +3 -4"},
                                                                       {22, "0  80% 85%"},
                                                                       {30, "+5 99% 100% +1 1/6t"},
                                                                       {31, "1"},
                                                                       {47, "9"},
                                                                       {48, "-2"},
                                                                       {64, "+4"},
                                                                       {65, "2  -4 -3"},
                                                                       {80, "25 +12 +9"},
                                                                       {81, "1  1%"},
                                                                       {96, "6  12%"}};
  for (const auto &[index, text] : spots) {
    EXPECT_EQ(tables.ability_texts[index], text) << index;
  }
}

TEST_F(BuiltInCatalogue, Quirks) {
  EXPECT_EQ(tables.quirks[0], "Excelente vision");
  EXPECT_EQ(tables.quirks[8], "Alergia al humo/ambientes cargados");
  EXPECT_EQ(tables.quirks[36], "Sonrie ante toda situación"_cp);
  EXPECT_EQ(tables.quirks[55], "Fobia a arañas"_cp);
  EXPECT_EQ(tables.quirks[64], "Costumbre de exagerar los relatos");
}

TEST_F(BuiltInCatalogue, WeaponsWithoutTheBlankAfterTheComma) {
  EXPECT_EQ(tables.melee_weapons[0], "Cimitarra d8/d8");
  EXPECT_EQ(tables.melee_weapons[7], "Maza de infante d6+1/d6");
  EXPECT_EQ(tables.melee_weapons[8], "Alabarda d10/2d6");
  EXPECT_EQ(tables.other_weapons[1], "Arco largo");
  EXPECT_EQ(tables.other_weapons[10], "Tridente");
}

TEST_F(BuiltInCatalogue, Armours) {
  const std::vector<std::string_view> armours = {"Bandas", "Cuero tachonado", "Escamas",
                                                 "Mallas", "Placas",          "Varillas"};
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
  for (const Row &row : rows) {
    EXPECT_EQ(tables.item_name(row.row), row.name) << row.row;
    EXPECT_EQ(tables.item_code(row.row), row.code) << row.row;
  }
  std::size_t inert = 0;
  std::size_t shields = 0;
  for (std::size_t row = 1; row <= 213; ++row) {
    inert += tables.item_code(row) == "n" ? 1 : 0;
    shields += tables.item_code(row) == "N" ? 1 : 0;
  }
  EXPECT_EQ(inert, 163U);
  EXPECT_EQ(shields, 4U);
}

TEST_F(BuiltInCatalogue, Syllables) {
  EXPECT_EQ(tables.syllables[0], "a");
  EXPECT_EQ(tables.syllables[35], "gue");
  EXPECT_EQ(tables.syllables[73], "ba");
  EXPECT_EQ(tables.syllables[141], "qua");
  EXPECT_EQ(tables.syllables[149], "rra");
  EXPECT_EQ(tables.syllables[278], "llu");
}

TEST_F(BuiltInCatalogue, Proficiencies) {
  EXPECT_EQ(tables.proficiencies[0], "Bailar DES");
  EXPECT_EQ(tables.proficiencies[5], "Manejo de animales SAB-1");
  EXPECT_EQ(tables.proficiencies[17], "Montañismo NN"_cp);
  EXPECT_EQ(tables.proficiencies[19], "Navegación INT-2"_cp);
  EXPECT_EQ(tables.proficiencies[31], "Meditacion INT");
}

TEST_F(BuiltInCatalogue, NoTextIsEmptyOrHasOuterBlanks) {
  for (const auto *table : {&tables.races, &tables.ability_texts, &tables.quirks,
                            &tables.melee_weapons, &tables.other_weapons, &tables.armours,
                            &tables.magic_items, &tables.syllables, &tables.proficiencies}) {
    for (const std::string_view text : *table) {
      ASSERT_FALSE(text.empty());
      EXPECT_NE(text.front(), ' ') << text;
      EXPECT_NE(text.back(), ' ') << text;
    }
  }
}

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
    const bool ability_line = line >= 5 && line < 102;
    EXPECT_EQ(catalogue[line].find('"') != std::string_view::npos, ability_line) << line + 1;
    if (ability_line) {
      EXPECT_TRUE(catalogue[line].starts_with(" \"") && catalogue[line].ends_with('"'));
    }
  }
}

} // namespace
} // namespace guerrero
