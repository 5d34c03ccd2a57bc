/*
 * Checks CSV output along two paths: whole batches run through the command's options, and single
 * rows appended from warriors built by hand. The first path covers the mark, the header and the
 * row count; the second covers quoting and the joining of lists. A last test goes through the
 * built-in tables, because the joined cells can be split again only while no entry holds the
 * separator.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.hpp"
#include "catalogue/tables.hpp"
#include "formats/sheet_formats.hpp"
#include "generation/races.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::run_batch;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Splits at CRLF and drops it. A last row without one fails the test but is still returned, and
// the loop then ends.
std::vector<std::string> rows_of(std::string_view csv) {
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < csv.size();) {
    const std::size_t end = csv.find("\r\n", start);
    EXPECT_NE(end, std::string_view::npos) << "a row without its CRLF";
    rows.emplace_back(csv.substr(start, end - start));
    start = end == std::string_view::npos ? csv.size() : end + 2;
  }
  return rows;
}

TEST(CsvFormat, StartsWithTheMarkOfUtf8AndOneHeaderRowThenARowPerWarrior) {
  const auto run = run_batch({"-n", "7", "--seed", "12", "--format", "csv"});
  ASSERT_EQ(run.status, 0);
  ASSERT_TRUE(run.out.starts_with(byte_order_mark));
  const std::vector<std::string> rows = rows_of(run.out.substr(byte_order_mark.size()));
  // The header and seven warriors.
  ASSERT_EQ(rows.size(), 8U);
  EXPECT_TRUE(rows[0].starts_with("name,quirks,race,sex,age_years,")) << rows[0];
  EXPECT_TRUE(rows[0].ends_with(",seed,index,chosen.level,chosen.race,chosen.sex")) << rows[0];
  EXPECT_NE(rows[0].find(",saving_throws.1,saving_throws.2,saving_throws.3,saving_throws.4,"
                         "saving_throws.5,"),
            std::string::npos);
  // Seed 12, index 7, then three empty cells, because no level, race or sex was chosen.
  EXPECT_TRUE(rows[7].ends_with(",12,7,,,")) << rows[7];
  const auto alone = run_batch({"--index", "7", "--seed", "12", "--format", "csv"});
  // A warrior asked for by its index must match its row in the batch. The mark is still on the
  // header here, which does no harm as only the last row is compared.
  EXPECT_EQ(rows_of(alone.out).back(), rows[7]);
}

// Texts with the characters CSV gives a meaning, as a cell must hold them.
// (Program text holds no line break: every byte of the code page is a glyph.)
TEST(CsvFormat, QuotesTheCellsThatHoldCommasOrQuotes) {
  Warrior warrior;
  warrior.name = "Ana \"la\", de Ñu"_cp;
  warrior.quirks = "  Comilon /// Dice \"no\""_cp;
  warrior.race = "Humana"_cp;
  warrior.languages = "Comun/Elfo"_cp;
  warrior.proficiency_slots = 2;
  warrior.proficiencies[1] = "Cocina, fina"_cp;
  warrior.proficiencies[2] = "Canto y baile"_cp;
  const SheetFigures figures;
  const Screen screen;
  // Level 2.5, race key 4 and sex key 0, which the row must end with as 2.5,enano,azar.
  const WarriorOrigin origin{0, {}, ChosenAnswers{2.5F, 4, 0}};
  std::string out;
  append_csv_row(out, {warrior, figures, screen, origin, BatchPlace{9, 3}});
  // The two leading blanks of the quirks go, " /// " becomes " | ", and each inner quote is
  // doubled.
  EXPECT_TRUE(out.starts_with("\"Ana \"\"la\"\", de Ñu\",\"Comilon | Dice \"\"no\"\"\",Humana,"))
      << out;
  const std::string code(WarriorCode(origin).text());
  // The two commas before the code enclose the empty cell of a warrior without racial traits.
  EXPECT_NE(out.find(",Comun | Elfo,\"Cocina, fina | Canto y baile\",," + code +
                     ",9,3,2.5,enano,azar\r\n"),
            std::string::npos)
      << out;
}

void expect_no_separator(std::span<const std::string_view> texts) {
  for (const std::string_view text : texts) {
    EXPECT_EQ(text.find('|'), std::string_view::npos) << cp437::to_utf8(text);
  }
}

// The cells of lists join their entries by " | ", so no entry may hold one.
TEST(CsvFormat, NoTextOfAListHoldsTheSeparatorOfItsEntries) {
  const CatalogueTables &tables = built_in_tables();
  expect_no_separator(tables.quirks);
  expect_no_separator(tables.weapons.melee);
  expect_no_separator(tables.weapons.other);
  expect_no_separator(tables.items.names);
  expect_no_separator(tables.proficiencies);
  for (const Race &race : races) {
    // Both chance traits are checked, since either may end up in the list.
    expect_no_separator(std::array{race.trait_1, race.trait_2, race.language.text,
                                   race.chance_traits_2[0].text, race.chance_traits_2[1].text});
  }
}

} // namespace
} // namespace guerrero
