/*
 * Feeds bytes one at a time to a CharacterAssembler and checks which byte, if any, completes a
 * character. The fixture puts LC_CTYPE in UTF-8 for the test and restores it afterwards. The
 * results are gathered in a string as long as the input, so a table of cases can check both the
 * characters and where they came.
 */
#include "terminal/character_assembler.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>

namespace guerrero {
namespace {

using namespace std::string_view_literals;

// What each byte gives, one character per byte: this where it gives none.
constexpr char32_t nothing = U'_';

// One assembler serves the whole text, so an unfinished sequence carries over to the next byte: C3
// B1 gives nothing, then ñ, shown as `_ñ`. An underscore in the input would look like no
// character.
std::u32string read_bytes(std::string_view bytes) {
  CharacterAssembler assembler;
  std::u32string given;
  for (const char byte : bytes) {
    given.push_back(assembler.add(byte).value_or(nothing));
  }
  return given;
}

// The assembler reads the encoding of LC_CTYPE; every case here is UTF-8.
class CharacterAssemblyInUtf8 : public ::testing::Test {
protected:
  void SetUp() override {
    // A null name only asks for the current locale. The answer is copied because a later setlocale
    // call may overwrite it.
    previous_locale_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_locale_.c_str()); }

private:
  std::string previous_locale_;
};

struct Case {
  const char *name;
  std::string_view bytes;
  std::u32string_view given;
};

TEST_F(CharacterAssemblyInUtf8, GivesEachCharacterWithItsLastByteAndDropsOnlyMalformedBytes) {
  // The sv suffix keeps the full length of a literal with a NUL inside; a view made from a plain
  // pointer would end there.
  const Case cases[] = {
      {"ASCII, controls included", "Az 9~\t\r\x1B\x7F"sv, U"Az 9~\t\r\x1B\x7F"sv},
      {"NUL is a character", "a\0b"sv, U"a\0b"sv},
      {"two bytes", "\xC3\xB1"sv, U"_ñ"sv},
      {"three bytes", "\xE2\x82\xAC"sv, U"__€"sv},
      {"four bytes", "\xF0\x9F\x90\x89"sv, U"___\U0001F409"sv},
      {"the last code point", "\xF4\x8F\xBF\xBF"sv, U"___\U0010FFFF"sv},
      {"sequences back to back", "o\xC3\xA1\xE2\x82\xACk"sv, U"o_á__€k"sv},
      {"lone continuation bytes", "\x80o\xBF\xBFk"sv, U"_o__k"sv},
      {"Latin-1 letter before ASCII", "Espa\xF1ol"sv, U"Espa_ol"sv},
      {"Latin-1 letters in a row", "\xE9\xE8x"sv, U"__x"sv},
      {"cut short by a new lead byte", "\xE2\x82\xC3\xB1"sv, U"___ñ"sv},
      {"cut short by ASCII", "\xF0\x9F\x90x"sv, U"___x"sv},
      {"overlong two bytes", "\xC0\xAFx"sv, U"__x"sv},
      {"overlong three bytes", "\xE0\x80\xAFx"sv, U"___x"sv},
      {"overlong four bytes", "\xF0\x80\x80\xAFx"sv, U"____x"sv},
      {"high surrogate", "\xED\xA0\x80x"sv, U"___x"sv},
      {"low surrogate", "\xED\xBF\xBFx"sv, U"___x"sv},
      {"0xFF", "\xFFx"sv, U"_x"sv},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(read_bytes(test.bytes), test.given);
  }
}

} // namespace
} // namespace guerrero
