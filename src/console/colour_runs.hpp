#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen.hpp"

namespace guerrero {

// Cells of a row written in one pair of colours: from column `first` up to
// `last` (counted from 0). Four bytes, so that a run is written in one move.
struct alignas(4) ColourRun {
  std::uint8_t first = 0;
  std::uint8_t last = 0;
  Colours colours;
  friend bool operator==(const ColourRun &, const ColourRun &) = default;
};

// A row's colours as its runs tell them: the runs from left to right, apart
// or touching, and between them the cells of the row's last fill, which are
// blanks in `blank`.
struct RowColours {
  Colours blank;
  std::span<const ColourRun> runs;
};

// A screen's colours told row by row as runs, for a writer that needs only
// where they change: a batch that writes sheets in colour keeps these beside
// the screen's characters instead of every cell's colours. A sheet is
// written row by row, mostly left to right, so nearly every write lands
// after the row's last run and is noted as one more run, a single store;
// only a write back over the runs goes through the row's cells.
class ColourRuns {
public:
  ColourRuns() { clear({}); }

  // Every row blank in these colours.
  void clear(Colours colours) {
    for (Row &row : rows_) {
      fill(row, colours);
    }
  }
  // The cells from column `first` up to `last` (from 0) take `colours`.
  void paint(int row, std::size_t first, std::size_t last, Colours colours) {
    Row &runs = row_at(row);
    if (first < runs.end || first >= last) [[unlikely]] {
      paint_over(runs, first, last, colours);
      return;
    }
    runs.runs[runs.count++] = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last),
                               colours};
    runs.end = static_cast<std::uint8_t>(last);
  }
  // The row blank in these colours.
  void fill_row(int row, Colours colours) { fill(row_at(row), colours); }
  void copy_row(int from, int to) {
    const Row &source = row_at(from);
    Row &target = row_at(to);
    target.blank = source.blank;
    target.count = source.count;
    target.end = source.end;
    std::copy_n(source.runs.begin(), source.count, target.runs.begin());
  }

  // The row's runs in order, each at least one cell long.
  RowColours row(int row) const {
    const Row &runs = row_at(row);
    return {runs.blank, {runs.runs.data(), runs.count}};
  }

  // The runs of a screen's cells, each as long as it can be, that cover
  // every row.
  static ColourRuns of(const Screen &screen);

private:
  static constexpr auto row_width = static_cast<std::size_t>(screen_columns);
  // Runs apart from each other and at least one cell long: a row never
  // holds more than it has columns.
  struct Row {
    Colours blank;
    std::uint8_t count = 0;
    // Where the last run ends, 0 when there is none.
    std::uint8_t end = 0;
    std::array<ColourRun, row_width> runs{};
  };
  static void fill(Row &row, Colours colours) {
    row.blank = colours;
    row.count = 0;
    row.end = 0;
  }
  Row &row_at(int row) { return rows_[static_cast<std::size_t>(row - 1)]; }
  const Row &row_at(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
  static void paint_over(Row &runs, std::size_t first, std::size_t last, Colours colours);

  std::array<Row, screen_rows> rows_{};
};

} // namespace guerrero
