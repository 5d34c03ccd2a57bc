#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.hpp"
#include "catalogue/tables.hpp"
#include "formats/sheet_formats.hpp"
#include "formats/sheet_text.hpp"
#include "generation/sheet_adjustments.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::lines_of;
using testing::run_batch;
using namespace std::string_view_literals;

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// One document however many warriors it holds, written as they come.
TEST(HtmlFormat, IsOneDocumentWithASheetPerWarrior) {
  for (const int warriors : {1, 6, 45}) {
    SCOPED_TRACE(warriors);
    const auto run =
        run_batch({"-n", std::to_string(warriors), "--seed", "21", "--format", "html"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n"));
    EXPECT_TRUE(run.out.ends_with("</section>\n</main>\n</body>\n</html>\n"));
    EXPECT_EQ(occurrences(run.out, "<html"), 1U);
    EXPECT_EQ(occurrences(run.out, "<section class=\"hoja\">"), static_cast<std::size_t>(warriors));
    EXPECT_EQ(occurrences(run.out, "<h1>"), static_cast<std::size_t>(warriors));
  }
  const auto alone = run_batch({"--index", "45", "--seed", "21", "--format", "html"});
  const auto whole = run_batch({"-n", "45", "--seed", "21", "--format", "html"});
  const std::size_t last_sheet = whole.out.rfind("<section");
  EXPECT_NE(alone.out.find(whole.out.substr(last_sheet)), std::string::npos);
}

// The text between `open` and `close` from `from` on, and where it ends.
std::string_view between(std::string_view text, std::string_view open, std::string_view close,
                         std::size_t &from) {
  const std::size_t start = text.find(open, from);
  if (start == std::string_view::npos) {
    from = start;
    return {};
  }
  const std::size_t end = text.find(close, start + open.size());
  from = end;
  return text.substr(start + open.size(), end - start - open.size());
}

// A party's summary row comes before each sheet, never after it, so that
// the document keeps nothing back; each row and each sheet carry the code
// that the JSON record gives that warrior.
TEST(HtmlFormat, GivesEachWarriorASummaryRowAndItsCode) {
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"-n", "14", "--seed", "77"},
        std::vector<std::string>{"-n", "3", "--seed", "5", "--level", "8.5", "--race", "elfo"}}) {
    std::vector<std::string> with_format = arguments;
    with_format.insert(with_format.end(), {"--format", "json"});
    const auto json = run_batch(with_format);
    with_format.back() = "html";
    const auto html = run_batch(with_format);
    const std::vector<std::string> records = lines_of(json.out);
    const std::string_view out = html.out;
    std::size_t at = 0;
    for (const std::string &line : records) {
      const auto record = nlohmann::json::parse(line);
      const std::string code = record.at("code");
      SCOPED_TRACE(code);
      const std::size_t row_start = out.find("<dl class=\"fila\">", at);
      const std::size_t sheet_start = out.find("<section class=\"hoja\">", at);
      ASSERT_LT(row_start, sheet_start);
      std::size_t in_row = row_start;
      const std::string_view row = between(out, "<dl class=\"fila\">", "</dl>", in_row);
      EXPECT_NE(row.find("<dd>" + std::string(record.at("name")) + "</dd>"), std::string::npos)
          << row;
      EXPECT_NE(row.find(">" + code + "</span>"), std::string::npos) << row;
      at = sheet_start;
      const std::string_view sheet = between(out, "<section class=\"hoja\">", "</section>", at);
      EXPECT_NE(sheet.find("Código: <span class=\"codigo\">" + code + "</span>"),
                std::string::npos);
      EXPECT_NE(sheet.find("guerrero --code " + code + "</code>"), std::string::npos);
      EXPECT_NE(sheet.find("#codigo=" + code + "</code>"), std::string::npos);
    }
    EXPECT_EQ(out.find("<dl class=\"fila\">", at), std::string::npos);
  }
}

// Where a table gives nothing, or a warrior has no code, the sheet and its
// row show a dash rather than an empty cell.
TEST(HtmlFormat, ShowsADashForWhatATableLeavesOut) {
  Warrior warrior;
  warrior.saving_throws = "13 15"_cp;
  const SheetFigures no_figures;
  const Screen screen;
  WarriorOrigin beyond_a_code;
  beyond_a_code.dice_state = 1U << 24;
  std::string out;
  append_html_sheet(out, {warrior, no_figures, screen, beyond_a_code, BatchPlace{0, 1}});
  EXPECT_EQ(occurrences(out, "<td>—</td>"), 8U) << out;
  EXPECT_EQ(occurrences(out, "<td class=\"valor\">—</td>"), 5U) << out;
  std::size_t at = 0;
  const std::string_view row = between(out, "<dl class=\"fila\">", "</dl>", at);
  // The five saving throws and the code.
  EXPECT_EQ(occurrences(row, "</dt><dd>—</dd>"), 6U) << row;
  EXPECT_NE(out.find("<p class=\"rehacer\">Este guerrero no tiene código.</p>"), std::string::npos);
  EXPECT_EQ(out.find("--code"), std::string::npos);
}

TEST(HtmlFormat, EscapesWhatHtmlWouldTakeForMarkup) {
  Warrior warrior;
  warrior.name = "Ana <b>\"la\"</b> & Ñu"_cp;
  warrior.quirks = "  Dice <hola> /// Come & bebe"_cp;
  warrior.languages = "Comun/<Elfo>"_cp;
  warrior.item_count = 1;
  warrior.magic_items[1] = "Anillo \"de\" <fuego>"_cp;
  const SheetFigures figures;
  const Screen screen;
  std::string out;
  append_html_sheet(out, {warrior, figures, screen, WarriorOrigin{}, BatchPlace{0, 1}});
  EXPECT_NE(out.find("<h1>Ana &lt;b&gt;&quot;la&quot;&lt;/b&gt; &amp; Ñu</h1>"), std::string::npos)
      << out;
  EXPECT_NE(out.find(">Dice &lt;hola&gt; · Come &amp; bebe</p>"), std::string::npos) << out;
  EXPECT_NE(out.find(">Comun, &lt;Elfo&gt;</dd>"), std::string::npos) << out;
  EXPECT_NE(out.find(">Anillo &quot;de&quot; &lt;fuego&gt;</dd>"), std::string::npos) << out;
  EXPECT_EQ(out.find("<b>"), std::string::npos) << out;
}

// The sheet gathers its pieces in a buffer of a few thousand bytes; a text
// that outgrows it, escapes and all, still comes out whole and in order.
TEST(HtmlFormat, WritesATextLongerThanItsBufferWhole) {
  std::string name;
  std::string escaped;
  for (int repeat = 0; repeat < 2000; ++repeat) {
    name += "a&Ñ"_cp;
    escaped += "a&amp;Ñ";
  }
  Warrior warrior;
  warrior.name = name;
  const SheetFigures figures;
  const Screen screen;
  std::string out;
  append_html_sheet(out, {warrior, figures, screen, WarriorOrigin{}, BatchPlace{0, 1}});
  EXPECT_NE(out.find("<h1>" + escaped + "</h1>\n"), std::string::npos);
  EXPECT_TRUE(out.ends_with("</section>\n"));
}

// Markup after a text goes across unchecked, in the room the text leaves
// after it: a sheet whose texts end anywhere near the end of its buffer,
// escapes and all, still comes out whole and in order.
TEST(HtmlFormat, WritesASheetWhoseTextsEndNearTheEndOfItsBuffer) {
  const SheetFigures figures;
  const Screen screen;
  const auto sheet_of = [&](const std::string &name) {
    Warrior warrior;
    warrior.name = name;
    std::string out;
    append_html_sheet(out, {warrior, figures, screen, WarriorOrigin{}, BatchPlace{0, 1}});
    return out;
  };
  const std::string marked = sheet_of("@");
  ASSERT_EQ(occurrences(marked, "@"), 2U);
  const std::size_t mark = marked.find('@');
  const std::size_t second_mark = marked.find('@', mark + 1);
  constexpr std::size_t near = SheetBuffer::capacity - 2 * SheetBuffer::markup_room - 300;
  for (std::size_t length = near; length < SheetBuffer::capacity + 100; length += 3) {
    for (const std::string_view piece : {"a"sv, "a&"sv}) {
      std::string name;
      std::string escaped;
      while (name.size() < length) {
        name += piece;
        escaped += piece == "a" ? "a" : "a&amp;";
      }
      SCOPED_TRACE(::testing::Message() << name.size() << " bytes of " << piece);
      std::string expected = marked;
      expected.replace(second_mark, 1, escaped);
      expected.replace(mark, 1, escaped);
      ASSERT_EQ(sheet_of(name), expected);
    }
  }
}

// The rows of the built-in ability tables are written once and copied into
// each sheet; the same texts held anywhere else are written as they come,
// and both come out alike, for every row and for a score between rows.
TEST(HtmlFormat, WritesTheBuiltInAbilityRowsAsAnyOther) {
  const AbilityTables &tables = built_in_tables().abilities;
  const Screen screen;
  const WarriorOrigin origin;
  for (const float score : {0.0F, 3.0F, 9.0F, 12.0F, 12.5F, 15.0F, 18.0F, 20.0F, 21.0F, 23.0F}) {
    SCOPED_TRACE(score);
    Warrior warrior;
    for (float *ability :
         {&warrior.strength, &warrior.dexterity, &warrior.constitution, &warrior.intelligence,
          &warrior.wisdom, &warrior.charisma, &warrior.luck}) {
      *ability = score;
    }
    SheetFigures figures;
    figures.strength_row = static_cast<int>(score);
    figures.ability_texts = {
        ability_text(tables.strength, score),     ability_text(tables.dexterity, score),
        ability_text(tables.constitution, score), ability_text(tables.intelligence, score),
        ability_text(tables.wisdom, score),       ability_text(tables.charisma, score),
        ability_text(tables.luck, score)};
    std::array<std::string, 7> copies;
    SheetFigures copied = figures;
    for (std::size_t ability = 0; ability < copies.size(); ++ability) {
      copies[ability] = figures.ability_texts[ability];
      copied.ability_texts[ability] = copies[ability];
    }
    std::string built_in;
    append_html_sheet(built_in, {warrior, figures, screen, origin, BatchPlace{0, 1}});
    std::string elsewhere;
    append_html_sheet(elsewhere, {warrior, copied, screen, origin, BatchPlace{0, 1}});
    EXPECT_EQ(built_in, elsewhere);
  }
  Warrior warrior;
  warrior.strength = 17;
  SheetFigures figures;
  figures.strength_row = 17;
  figures.ability_texts[0] = tables.strength[17];
  std::string out;
  append_html_sheet(out, {warrior, figures, screen, origin, BatchPlace{0, 1}});
  EXPECT_NE(out.find("<td class=\"puntuacion\">17</td><td><span class=\"cifra\"><small>Ataque"
                     "</small>+1</span><span class=\"cifra\"><small>Daño</small>+1</span>"),
            std::string::npos)
      << out;
}

// A warrior's saving throws are written for each text the first time it
// comes, and kept; a text is known by what it holds, wherever it is held,
// and throws past what is kept, or too long to keep, are written as well.
TEST(HtmlFormat, WritesEachWarriorsOwnSavingThrows) {
  const SheetFigures figures;
  const Screen screen;
  std::string throws;
  for (const std::string_view long_lead : {"", "            "}) {
    for (int first = 1; first <= 40; ++first) {
      throws = std::string(long_lead) + std::to_string(first) + " 2 3 4 5";
      SCOPED_TRACE(throws);
      Warrior warrior;
      warrior.saving_throws = throws;
      std::string out;
      append_html_sheet(out, {warrior, figures, screen, WarriorOrigin{}, BatchPlace{0, 1}});
      const std::string figure = std::to_string(first);
      EXPECT_NE(out.find("<dt>Parál.</dt><dd>" + figure + "</dd></div>"), std::string::npos) << out;
      EXPECT_NE(out.find("mágica</th><td class=\"valor\">" + figure + "</td>"), std::string::npos)
          << out;
      EXPECT_NE(out.find("Conjuros</th><td class=\"valor\">5</td>"), std::string::npos) << out;
    }
  }
}
} // namespace
} // namespace guerrero
