#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "text/cp437.hpp"
#include "text/small_numbers.hpp"

namespace guerrero {
namespace {

// A bit for every character of the row beyond plain ASCII.
RowMarks expected_marks(std::string_view characters) {
  RowMarks marks{};
  for (std::size_t column = 0; column < characters.size(); ++column) {
    if (!cp437::is_plain_ascii_byte(characters[column])) {
      marks[column / 64] |= std::uint64_t{1} << (column % 64);
    }
  }
  return marks;
}

// The screen's rows must hold what was written, whatever its length, and
// their used characters must be each row up to its last non-blank, told
// plain ASCII when they are, with every character that is not marked.
void expect_rows_as_written(const Screen &screen, const std::string &written, int step) {
  for (int row = 1; row <= screen_rows; ++row) {
    const std::string_view characters = screen.characters(row);
    ASSERT_EQ(characters,
              std::string_view(written).substr(static_cast<std::size_t>((row - 1) * screen_columns),
                                               static_cast<std::size_t>(screen_columns)))
        << "row " << row << ", step " << step;
    const std::size_t last = characters.find_last_not_of(' ');
    const std::string_view used =
        characters.substr(0, last == std::string_view::npos ? 0 : last + 1);
    const bool plain = cp437::is_plain_ascii(used);
    const RowMarks marks = expected_marks(characters);
    EXPECT_EQ(screen.used_row(row).characters, used) << "row " << row << ", step " << step;
    EXPECT_EQ(screen.used_row(row).plain_ascii, plain) << "row " << row << ", step " << step;
    EXPECT_EQ(screen.marks_beyond_ascii(row), marks) << "row " << row << ", step " << step;
    // The scans a processor without sixteen-byte steps uses, held to the same.
    const UsedRow eight_at_a_time = row_scan::eight_at_a_time(characters.data());
    EXPECT_EQ(eight_at_a_time.characters, used) << "row " << row << ", step " << step;
    EXPECT_EQ(eight_at_a_time.plain_ascii, plain) << "row " << row << ", step " << step;
    EXPECT_EQ(row_scan::marks_eight_at_a_time(characters.data()), marks)
        << "row " << row << ", step " << step;
  }
}

// Blanks, plain letters, a code page letter (é), a glyph below the blank
// and the two bytes next to the ends of plain ASCII from above (the house
// at 0x7F, the last byte), written every way a console writes a row, in
// texts of every length and numbers between them, beside a plain string
// written the same way.
TEST(Screen, HoldsWhatWasWrittenAndKnowsEachRowsUsedCharactersAndPlainness) {
  std::mt19937 random(20261224);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  constexpr std::string_view alphabet = "  ab\x82\x01\x7F\xFF";
  const auto character = [&] {
    return alphabet[static_cast<std::size_t>(pick(0, static_cast<int>(alphabet.size()) - 1))];
  };
  const auto at = [](int row, int column) {
    return static_cast<std::size_t>((row - 1) * screen_columns + column - 1);
  };
  Screen screen;
  std::string written(static_cast<std::size_t>(screen_rows * screen_columns), ' ');
  expect_rows_as_written(screen, written, 0);
  for (int step = 1; step <= 4000; ++step) {
    const int row = pick(1, screen_rows);
    switch (pick(0, 9)) {
    case 0: {
      const char fill = pick(0, 3) == 0 ? 'f' : ' ';
      screen.fill_row(row, {static_cast<unsigned char>(fill), {}});
      written.replace(at(row, 1), screen_columns, screen_columns, fill);
      break;
    }
    case 1: {
      const int from = pick(1, screen_rows);
      screen.copy_row(from, row);
      written.replace(at(row, 1), screen_columns, written.substr(at(from, 1), screen_columns));
      break;
    }
    case 2: {
      const int column = pick(1, screen_columns);
      const char set = character();
      screen.set(row, column, {static_cast<unsigned char>(set), {}});
      written[at(row, column)] = set;
      break;
    }
    case 3: {
      // A text, a number and a text as a sheet's label and number go in,
      // in the row's room, the cells after them as they were.
      const NumberText number = *number_text_of(static_cast<float>(pick(-9'999'999, 9'999'999)));
      const auto number_length = static_cast<int>(number.length);
      const int column = pick(1, screen_columns + 1 - number_length);
      const int room = screen_columns + 1 - column - number_length;
      const int before_length = pick(0, room);
      std::string before(static_cast<std::size_t>(before_length), 'b');
      std::string after(static_cast<std::size_t>(pick(0, room - before_length)), 'a');
      std::array<char, sizeof number.low + sizeof number.high> words{};
      std::memcpy(words.data(), &number.low, sizeof number.low);
      std::memcpy(words.data() + sizeof number.low, &number.high, sizeof number.high);
      const std::string digits(words.data(), number.length);
      screen.write_characters_with_number(row, column, before, number, after);
      written.replace(at(row, column), before.size() + digits.size() + after.size(),
                      before + digits + after);
      break;
    }
    default: {
      const int column = pick(1, screen_columns);
      std::string text(static_cast<std::size_t>(pick(0, screen_columns + 1 - column)), ' ');
      for (char &each : text) {
        each = pick(0, 2) == 0 ? character() : 'y';
      }
      if (pick(0, 1) == 0) {
        screen.write(row, column, text, {});
      } else {
        screen.write_characters(row, column, text);
      }
      written.replace(at(row, column), text.size(), text);
    }
    }
    if (step % 20 == 0) {
      expect_rows_as_written(screen, written, step);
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
