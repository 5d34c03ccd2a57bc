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
void ColourRuns::paint_over(std::size_t row, std::size_t first, std::size_t last, Colours colours) {
  if (first >= last) {
    return;
  }
  CellColours cells{};
  for (const ColourRun &painted : std::span(runs_[row]).subspan(1, last_runs_[row])) {
    std::fill(cells.begin() + painted.first, cells.begin() + painted.last, painted.colours);
  }
  std::fill(cells.begin() + static_cast<std::ptrdiff_t>(first),
            cells.begin() + static_cast<std::ptrdiff_t>(last), colours);
  last_runs_[row] =
      static_cast<std::uint8_t>(runs_of_cells(cells, std::span(runs_[row]).subspan(1)));
}

ColourRuns ColourRuns::of(const Screen &screen) {
  ColourRuns runs;
  for (std::size_t row = 0; row < screen_rows; ++row) {
    CellColours cells{};
    const std::span<const Colours> colours = screen.colours(static_cast<int>(row) + 1);
    std::copy(colours.begin(), colours.end(), cells.begin());
    runs.last_runs_[row] =
        static_cast<std::uint8_t>(runs_of_cells(cells, std::span(runs.runs_[row]).subspan(1)));
  }
  return runs;
}

} // namespace guerrero
