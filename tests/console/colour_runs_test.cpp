#include "console/colour_runs.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/colour_cells.hpp"

namespace guerrero {
namespace {

using testing::cells_of;

// The runs in order and apart, each at least a cell long, the cells
// between them the blanks of the row's fill, and together with those the
// same colours as the screen's cells.
void expect_same_colours(const ColourRuns &runs, const Screen &screen, int step) {
  for (int row = 1; row <= screen_rows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row) + ", step " + std::to_string(step));
    const RowColours colours = runs.row(row);
    std::size_t after_runs = 0;
    for (const ColourRun &run : colours.runs) {
      ASSERT_LE(after_runs, run.first);
      ASSERT_LT(run.first, run.last);
      for (std::size_t column = after_runs; column < run.first; ++column) {
        ASSERT_EQ(screen.characters(row)[column], ' ') << "column " << column;
      }
      after_runs = run.last;
    }
    ASSERT_LE(after_runs, static_cast<std::size_t>(screen_columns));
    ASSERT_EQ(cells_of(colours), cells_of(screen.colours(row)));
  }
}

// Runs and a screen's cells, given the same writes, must tell the same
// colours: writes that go on along a row, as a sheet's do, and writes back
// over what is there, short, empty and to the row's end, fills and copies.
TEST(ColourRuns, TellTheSameColoursAsTheCellsThroughEveryKindOfWrite) {
  std::mt19937 random(20261224);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Screen screen;
  ColourRuns runs;
  runs.clear(Cell{}.colours);
  std::array<int, screen_rows + 1> next_column{};
  for (int step = 1; step <= 20000; ++step) {
    const int row = pick(1, screen_rows);
    const Colours colours{static_cast<std::uint8_t>(pick(0, 2)),
                          static_cast<std::uint8_t>(pick(0, 1))};
    const int kind = pick(0, 19);
    if (kind == 0) {
      screen.fill_row(row, {' ', colours});
      runs.fill_row(row, colours);
    } else if (kind == 1) {
      const int from = pick(1, screen_rows);
      screen.copy_row(from, row);
      runs.copy_row(from, row);
    } else {
      // Mostly on from where the row's last write ended; now and then anywhere.
      int &column = next_column[static_cast<std::size_t>(row)];
      const int first = kind < 14 && column < screen_columns ? column + 1 : pick(1, screen_columns);
      const int length = pick(0, screen_columns + 1 - first);
      screen.write(row, first, std::string(static_cast<std::size_t>(length), 'x'), colours);
      runs.paint(row, static_cast<std::size_t>(first - 1),
                 static_cast<std::size_t>(first - 1 + length), colours);
      column = first - 1 + length;
    }
    if (step % 50 == 0) {
      expect_same_colours(runs, screen, step);
    }
  }
}

TEST(ColourRuns, OfAScreenAreAsLongAsTheyCanBeAndCoverEveryCell) {
  Screen screen;
  screen.write(2, 5, "abc", {4, 1});
  screen.write(2, 8, "de", {4, 1});
  screen.write(2, 80, "f", {2, 0});
  const ColourRuns runs = ColourRuns::of(screen);
  const std::vector<ColourRun> expected = {
      {0, 4, Colours{}}, {4, 9, {4, 1}}, {9, 79, Colours{}}, {79, 80, {2, 0}}};
  EXPECT_EQ(std::vector<ColourRun>(runs.row(2).runs.begin(), runs.row(2).runs.end()), expected);
  EXPECT_EQ(runs.row(1).runs.size(), 1U);
}

std::vector<ColourRun> runs_of_row(const ColourRuns &runs, int row) {
  return {runs.row(row).runs.begin(), runs.row(row).runs.end()};
}

// A write that lands after the row's last run lengthens it when it touches
// it in its colours, and adds a run otherwise; one back over the runs joins
// what touches in the same colours and leaves the blanks between apart.
TEST(ColourRuns, WritesAfterTheLastRunLengthenItOrAddOne) {
  ColourRuns runs;
  runs.clear({7, 0});
  runs.paint(3, 1, 4, {14, 1});
  runs.paint(3, 4, 6, {14, 1});
  runs.paint(3, 6, 8, {14, 0});
  runs.paint(3, 10, 12, {14, 0});
  EXPECT_EQ(runs_of_row(runs, 3),
            (std::vector<ColourRun>{{1, 6, {14, 1}}, {6, 8, {14, 0}}, {10, 12, {14, 0}}}));
  runs.paint(3, 5, 7, {4, 0});
  runs.paint(3, 12, 13, {14, 0});
  EXPECT_EQ(runs_of_row(runs, 3),
            (std::vector<ColourRun>{
                {1, 5, {14, 1}}, {5, 7, {4, 0}}, {7, 8, {14, 0}}, {10, 13, {14, 0}}}));
  runs.fill_row(3, {7, 1});
  runs.paint(3, 0, 2, {7, 1});
  EXPECT_EQ(runs_of_row(runs, 3), (std::vector<ColourRun>{{0, 2, {7, 1}}}));
  EXPECT_EQ(runs.row(3).blank, (Colours{7, 1}));
}

} // namespace
} // namespace guerrero
