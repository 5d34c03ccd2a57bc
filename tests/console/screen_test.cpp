#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

namespace guerrero {
namespace {

TEST(ColumnSet, NextFindsTheFirstMemberAtOrAfterAColumnInEitherWord) {
  ColumnSet set;
  for (const std::size_t column : {0U, 63U, 64U, 79U}) {
    set.add(column);
  }
  const struct {
    std::size_t from;
    std::size_t next;
  } cases[] = {{0, 0}, {1, 63}, {63, 63}, {64, 64}, {65, 79}, {79, 79}, {80, 80}};
  for (const auto &c : cases) {
    EXPECT_EQ(set.next(c.from), c.next) << "from " << c.from;
  }
  EXPECT_EQ(ColumnSet{}.next(0), 80U);
}

// Every column whose colours differ from the cell before it must be noted
// as an edge, or a writer going from edge to edge would miss a colour.
void expect_every_colour_change_noted(const Screen &screen) {
  for (int row = 1; row <= screen_rows; ++row) {
    const auto colours = screen.colours(row);
    const ColumnSet &edges = screen.colour_edges(row);
    EXPECT_EQ(edges.next(0), 0U) << "row " << row;
    for (std::size_t column = 1; column < colours.size(); ++column) {
      if (colours[column] != colours[column - 1]) {
        EXPECT_EQ(edges.next(column), column) << "row " << row << ", column " << column;
      }
    }
  }
}

TEST(Screen, NotesEveryColourChangeThroughWritesCellsFillsAndCopies) {
  std::mt19937 random(20261223);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Screen screen;
  for (int step = 0; step < 5000; ++step) {
    const int row = pick(1, screen_rows);
    const Colours colours{static_cast<std::uint8_t>(pick(0, 2)),
                          static_cast<std::uint8_t>(pick(0, 1))};
    switch (pick(0, 9)) {
    case 0:
      screen.fill_row(row, {' ', colours});
      break;
    case 1:
      screen.copy_row(pick(1, screen_rows), row);
      break;
    case 2:
      screen.set(row, pick(1, screen_columns), {'x', colours});
      break;
    default: {
      const int column = pick(1, screen_columns);
      const auto length = static_cast<std::size_t>(pick(0, screen_columns + 1 - column));
      screen.write(row, column, std::string(length, 'y'), colours);
    }
    }
  }
  expect_every_colour_change_noted(screen);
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
