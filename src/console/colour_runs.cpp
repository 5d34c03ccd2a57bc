#include "console/colour_runs.hpp"

#include <algorithm>
#include <optional>

namespace guerrero {

namespace {

// Each cell's colours, none for a cell no run covers.
using CellColours = std::array<std::optional<Colours>, screen_columns>;

// The runs of the cells that hold colours, each as long as it can be;
// returns how many.
std::size_t runs_of_cells(const CellColours &cells, std::span<ColourRun> runs) {
  std::size_t count = 0;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    if (!cells[column]) {
      continue;
    }
    if (count > 0 && runs[count - 1].last == column && runs[count - 1].colours == *cells[column]) {
      ++runs[count - 1].last;
    } else {
      runs[count++] = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(column + 1),
                       *cells[column]};
    }
  }
  return count;
}

} // namespace

// The cells between the runs stay apart from them, as they are still the
// blanks of the row's fill.
void ColourRuns::paint_over(Row &runs, std::size_t first, std::size_t last, Colours colours) {
  if (first >= last) {
    return;
  }
  CellColours cells{};
  for (std::size_t run = 0; run < runs.count; ++run) {
    const ColourRun &painted = runs.runs[run];
    std::fill(cells.begin() + painted.first, cells.begin() + painted.last, painted.colours);
  }
  std::fill(cells.begin() + static_cast<std::ptrdiff_t>(first),
            cells.begin() + static_cast<std::ptrdiff_t>(last), colours);
  runs.count = static_cast<std::uint8_t>(runs_of_cells(cells, runs.runs));
  runs.end = runs.runs[runs.count - 1U].last;
}

ColourRuns ColourRuns::of(const Screen &screen) {
  ColourRuns runs;
  for (int row = 1; row <= screen_rows; ++row) {
    CellColours cells{};
    const std::span<const Colours> colours = screen.colours(row);
    std::copy(colours.begin(), colours.end(), cells.begin());
    Row &row_runs = runs.row_at(row);
    row_runs.count = static_cast<std::uint8_t>(runs_of_cells(cells, row_runs.runs));
    row_runs.end = static_cast<std::uint8_t>(row_width);
  }
  return runs;
}

} // namespace guerrero
