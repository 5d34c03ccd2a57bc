#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen.hpp"

namespace guerrero {

// Where a row's colours change: from `start` (a column counted from 0) up
// to the next run's start, or to the row's end, the cells hold `colours`.
// Four bytes, so that a run is read and written in one move.
struct alignas(4) ColourRun {
  std::uint8_t start = 0;
  Colours colours;
  friend bool operator==(const ColourRun &, const ColourRun &) = default;
};

// A screen's colours told row by row as runs, for a writer that needs
// only where they change: a batch that writes sheets in colour keeps
// these beside the screen's characters instead of every cell's colours.
// A sheet is written row by row, mostly left to right, so nearly every
// write adds a run or two at the row's end; a write over runs already
// there goes through the row's cells.
class ColourRuns {
public:
  ColourRuns() { clear({}); }

  // Every row one run in these colours.
  void clear(Colours colours) {
    for (Row &row : rows_) {
      row.runs[0] = {0, colours};
      row.count = 1;
    }
  }
  // The cells from column `first` up to `last` (from 0) take `colours`.
  // Written after the row's final run starts, they replace that run when
  // they start with it, join the run before when they have its colours,
  // and leave the rest of the row as the final run had it.
  void paint(int row, std::size_t first, std::size_t last, Colours colours) {
    Row &runs = row_at(row);
    const ColourRun final_run = runs.runs[runs.count - 1];
    if (first < final_run.start || first >= last) [[unlikely]] {
      paint_over(runs, first, last, colours);
      return;
    }
    if (colours == final_run.colours) {
      return;
    }
    std::size_t count = runs.count - (first == final_run.start ? 1 : 0);
    if (count == 0 || runs.runs[count - 1].colours != colours) {
      runs.runs[count++] = {static_cast<std::uint8_t>(first), colours};
    }
    if (last < row_width) {
      runs.runs[count++] = {static_cast<std::uint8_t>(last), final_run.colours};
    }
    runs.count = count;
  }
  void fill_row(int row, Colours colours) {
    Row &runs = row_at(row);
    runs.runs[0] = {0, colours};
    runs.count = 1;
  }
  void copy_row(int from, int to) { row_at(to) = row_at(from); }

  // The row's runs, the first starting at column 0. A write in the colours
  // of the run before it joins that run, but two runs next to each other
  // may still hold the same colours.
  std::span<const ColourRun> row(int row) const {
    const Row &runs = rows_[static_cast<std::size_t>(row - 1)];
    return {runs.runs.data(), runs.count};
  }

  // The runs of a screen's cells, each as long as it can be.
  static ColourRuns of(const Screen &screen);

private:
  static constexpr auto row_width = static_cast<std::size_t>(screen_columns);
  // Each run starts at another column, so a row never holds more runs
  // than it has columns.
  struct Row {
    std::array<ColourRun, row_width> runs{};
    std::size_t count = 1;
  };
  Row &row_at(int row) { return rows_[static_cast<std::size_t>(row - 1)]; }
  static void paint_over(Row &runs, std::size_t first, std::size_t last, Colours colours);

  std::array<Row, screen_rows> rows_{};
};

} // namespace guerrero
