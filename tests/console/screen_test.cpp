#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

#include "text/cp437.hpp"

namespace guerrero {
namespace {

// What the row facts say must hold of the characters as they stand: the used
// characters are the row up to its last non-blank, and a row said to be
// plain ASCII is.
void expect_row_facts_true(const Screen &screen, int step) {
  for (int row = 1; row <= screen_rows; ++row) {
    const std::string_view characters = screen.characters(row);
    const std::size_t last = characters.find_last_not_of(' ');
    const std::string_view used =
        characters.substr(0, last == std::string_view::npos ? 0 : last + 1);
    EXPECT_EQ(screen.used_characters(row), used) << "row " << row << ", step " << step;
    if (!screen.may_hold_beyond_ascii(row)) {
      EXPECT_TRUE(cp437::is_plain_ascii(characters)) << "row " << row << ", step " << step;
    }
  }
}

// Blanks, plain letters, a code page letter (é) and a glyph below the
// blank, written every way a console writes a row, in texts short and long.
TEST(Screen, KnowsEachRowsUsedCharactersAndPlainnessAsItIsWritten) {
  std::mt19937 random(20261224);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  constexpr std::string_view alphabet = "  ab\x82\x01";
  const auto character = [&] { return alphabet[static_cast<std::size_t>(pick(0, 5))]; };
  Screen screen;
  expect_row_facts_true(screen, 0);
  for (int step = 1; step <= 4000; ++step) {
    const int row = pick(1, screen_rows);
    switch (pick(0, 9)) {
    case 0:
      screen.fill_row(row, {static_cast<unsigned char>(pick(0, 3) == 0 ? 'f' : ' '), {}});
      break;
    case 1:
      screen.copy_row(pick(1, screen_rows), row);
      break;
    case 2:
      screen.set(row, pick(1, screen_columns), {static_cast<unsigned char>(character()), {}});
      break;
    default: {
      const int column = pick(1, screen_columns);
      std::string text(static_cast<std::size_t>(pick(0, screen_columns + 1 - column)), ' ');
      for (char &each : text) {
        each = pick(0, 2) == 0 ? character() : 'y';
      }
      screen.write(row, column, text, {});
    }
    }
    if (step % 20 == 0) {
      expect_row_facts_true(screen, step);
    }
  }
}

TEST(Screen, ScreensThatShowTheSameAreEqualHoweverTheyWereWritten) {
  const Colours grey{7, 0};
  const Colours red{4, 0};
  Screen written_at_once;
  written_at_once.write(3, 10, "abc", red);
  Screen written_over;
  written_over.write(3, 1, std::string(80, ' '), grey);
  written_over.set(3, 10, {'a', red});
  written_over.set(3, 11, {'b', red});
  written_over.set(3, 12, {'c', red});
  EXPECT_EQ(written_at_once, written_over);
  written_over.set(3, 12, {'c', grey});
  EXPECT_NE(written_at_once, written_over);
}

} // namespace
} // namespace guerrero
