#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "batch/batch_run.hpp"
#include "formats/sheet_formats.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::run_batch;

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
    EXPECT_TRUE(run.out.ends_with("</section>\n</body>\n</html>\n"));
    EXPECT_EQ(occurrences(run.out, "<html"), 1U);
    EXPECT_EQ(occurrences(run.out, "<section class=\"hoja\">"), static_cast<std::size_t>(warriors));
    EXPECT_EQ(occurrences(run.out, "<h1>"), static_cast<std::size_t>(warriors));
  }
  const auto alone = run_batch({"--index", "45", "--seed", "21", "--format", "html"});
  const auto whole = run_batch({"-n", "45", "--seed", "21", "--format", "html"});
  const std::size_t last_sheet = whole.out.rfind("<section");
  EXPECT_NE(alone.out.find(whole.out.substr(last_sheet)), std::string::npos);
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

} // namespace
} // namespace guerrero
