/*
 * Turns a row kept as colour runs, or as a list of cells, into one full-width array that tests can
 * compare directly.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "console/colour_runs.hpp"
#include "console/screen.hpp"

namespace guerrero::testing {

// A row's colours, one for each cell, however they were kept.
using ColourCells = std::array<Colours, screen_columns>;

inline ColourCells cells_of(RowColours colours) {
  ColourCells cells{};
  cells.fill(colours.blank);
  for (const ColourRun &run : colours.runs) {
    // `last` is exclusive: a run from 2 to 5 colours cells 2, 3 and 4.
    std::fill(cells.begin() + run.first, cells.begin() + run.last, run.colours);
  }
  return cells;
}

inline ColourCells cells_of(std::span<const Colours> colours) {
  ColourCells cells{};
  // The span may hold at most screen_columns colours, as the copy has no bound of its own.
  std::copy(colours.begin(), colours.end(), cells.begin());
  return cells;
}

} // namespace guerrero::testing
