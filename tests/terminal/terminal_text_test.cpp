/*
 * Checks how text is fitted to a terminal: the glyphs for code page 437 bytes, the notice about a
 * small window, and messages converted whole or through a stream buffer. The encoding comes from
 * LC_CTYPE and not from an argument, so an InLocale must stand before glyphs or converters are
 * made.
 */
#include "terminal/terminal_text.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

#include "text/cp437.hpp"

namespace guerrero {
namespace {

// Sets LC_CTYPE for one test and gives the previous one back.
class InLocale {
public:
  // The current name is copied before the body calls setlocale again, which may overwrite the text
  // returned here.
  explicit InLocale(const char *name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    EXPECT_NE(std::setlocale(LC_CTYPE, name), nullptr) << name;
  }
  ~InLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  InLocale(const InLocale &) = delete;
  InLocale &operator=(const InLocale &) = delete;

private:
  std::string previous_;
};

// The text must not be empty. The cast matters where char is signed: á is the byte A0, which would
// otherwise give a negative number instead of the index 160.
unsigned char byte_of(std::string_view cp437_text) {
  return static_cast<unsigned char>(cp437_text.front());
}

TEST(TerminalGlyphs, AUtf8LocaleGetsEveryCharacterAsItIs) {
  const InLocale locale("C.UTF-8");
  const auto glyphs = terminal_glyphs();
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
    EXPECT_EQ(glyphs[byte], static_cast<wchar_t>(cp437::code_points[byte])) << byte;
  }
}

TEST(TerminalGlyphs, AnAsciiLocaleGetsOneColumnStandIns) {
  const InLocale locale("C");
  const auto glyphs = terminal_glyphs();
  const std::pair<std::string_view, wchar_t> cases[] = {
      {"A"_cp, L'A'}, {"~"_cp, L'~'}, {"á"_cp, L'a'}, {"É"_cp, L'E'}, {"ñ"_cp, L'n'},
      {"Ñ"_cp, L'N'}, {"ü"_cp, L'u'}, {"¿"_cp, L'?'}, {"¡"_cp, L'!'}, {"º"_cp, L'o'},
      {"ª"_cp, L'a'}, {"│"_cp, L'?'}, {"ß"_cp, L'?'},
  };
  for (const auto &[character, glyph] : cases) {
    EXPECT_EQ(glyphs[byte_of(character)], glyph) << cp437::to_utf8(character);
  }
  for (const wchar_t glyph : glyphs) {
    EXPECT_LT(glyph, 0x80) << "every stand-in is plain ASCII";
  }
}

TEST(SizeNotice, FitsTheWidthBreakingAtBlanks) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(size_notice(60, 20),
            Lines{std::string("Amplía la ventana a 80x24 como mínimo (ahora 60x20)."_cp)});
  // The first line takes 37 columns. A blank and `(ahora` would make it 44, too wide for 40, so
  // the notice breaks there; at 60 its whole 52 columns fit.
  EXPECT_EQ(size_notice(40, 12),
            (Lines{std::string("Amplía la ventana a 80x24 como mínimo"_cp), "(ahora 40x12)."}));
  for (int columns = 1; columns <= 80; ++columns) {
    // At 200 columns the notice is a single line, which serves as the unbroken text to compare
    // with.
    const std::string whole = size_notice(200, 1).front();
    std::string joined;
    for (const std::string &line : size_notice(columns, 1)) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << columns;
      joined += (joined.empty() ? "" : " ") + line;
    }
    // Wide enough for its longest word, nothing is lost but the blanks it broke at.
    if (columns >= 8) {
      // The notice names the current size, so `200x1` is first replaced by the size under test,
      // such as `8x1`.
      EXPECT_EQ(joined,
                std::string(whole).replace(whole.find("200x1"), 5, std::to_string(columns) + "x1"))
          << columns;
    }
  }
}

// A message keeps its columns in an encoding without accents, also when
// its letters reach the stream a byte at a time.
TEST(TerminalEncoding, WritesMessagesWithStandInsWhereTheEncodingLacksALetter) {
  const std::string message = "guerrero: --sex debe ser varón, no «ñandú…»\n";
  {
    const InLocale locale("C.UTF-8");
    EXPECT_EQ(in_terminal_encoding(message), message);
  }
  // The first locale's scope has closed by now, so this one saves the original locale and restores
  // it at the end.
  const InLocale locale("C");
  const std::string plain = "guerrero: --sex debe ser varon, no \"nandu...\"\n";
  EXPECT_EQ(in_terminal_encoding(message), plain);
  std::ostringstream written;
  TerminalEncodingBuffer encoding(*written.rdbuf());
  std::ostream err(&encoding);
  // Here ó arrives as two separate bytes, and neither can be converted alone, so the buffer has to
  // join them.
  for (const char byte : message) {
    err << byte;
  }
  // The flush comes before the result is read, since the buffer may still hold text back.
  err << std::flush;
  EXPECT_EQ(written.str(), plain);
}

} // namespace
} // namespace guerrero
