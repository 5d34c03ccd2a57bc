#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "console/colour_runs.hpp"
#include "console/screen.hpp"

namespace guerrero::testing {

// A row's colours, one for each cell, however they were kept.
using ColourCells = std::array<Colours, screen_columns>;

inline ColourCells cells_of(std::span<const ColourRun> runs) {
  ColourCells cells{};
  for (std::size_t run = 0; run < runs.size(); ++run) {
    const std::size_t end = run + 1 < runs.size() ? runs[run + 1].start : cells.size();
    for (std::size_t column = runs[run].start; column < end; ++column) {
      cells[column] = runs[run].colours;
    }
  }
  return cells;
}

inline ColourCells cells_of(std::span<const Colours> colours) {
  ColourCells cells{};
  std::copy(colours.begin(), colours.end(), cells.begin());
  return cells;
}

} // namespace guerrero::testing
