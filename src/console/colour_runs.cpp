#include "console/colour_runs.hpp"

#include <algorithm>

namespace guerrero {

namespace {

using RowColours = std::array<Colours, screen_columns>;

// The runs of one row's cells, each as long as it can be; returns how many.
std::size_t runs_of_cells(std::span<const Colours> cells, std::span<ColourRun> runs) {
  std::size_t count = 0;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    if (column == 0 || cells[column] != cells[column - 1]) {
      runs[count++] = {static_cast<std::uint8_t>(column), cells[column]};
    }
  }
  return count;
}

} // namespace

void ColourRuns::paint_over(Row &runs, std::size_t first, std::size_t last, Colours colours) {
  if (first >= last) {
    return;
  }
  RowColours cells;
  for (std::size_t run = 0; run < runs.count; ++run) {
    const std::size_t end = run + 1 < runs.count ? runs.runs[run + 1].start : row_width;
    std::fill(cells.data() + runs.runs[run].start, cells.data() + end, runs.runs[run].colours);
  }
  std::fill(cells.data() + first, cells.data() + last, colours);
  runs.count = runs_of_cells(cells, runs.runs);
}

ColourRuns ColourRuns::of(const Screen &screen) {
  ColourRuns runs;
  for (int row = 1; row <= screen_rows; ++row) {
    Row &row_runs = runs.row_at(row);
    row_runs.count = runs_of_cells(screen.colours(row), row_runs.runs);
  }
  return runs;
}

} // namespace guerrero
