#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen.hpp"

namespace guerrero {

// Cells of a row written in one pair of colours: from column `first` up to
// `last` (counted from 0).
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
// written row by row, mostly left to right, in pieces of a few cells, most
// in the colours of the piece before: a write that lands after the row's
// last run lengthens it or adds one more, in a store or two; only a write
// back over the runs goes through the row's cells.
class ColourRuns {
public:
  ColourRuns() { clear({}); }

  // Every row blank in these colours.
  void clear(Colours colours) { ends_.fill(blank_row(colours)); }
  // The cells from column `first` up to `last` (from 0) take `colours`.
  void paint(int row, std::size_t first, std::size_t last, Colours colours) {
    const auto at = static_cast<std::size_t>(row - 1);
    const std::uint64_t end = ends_[at];
    if (first < last_column(end) || first >= last) [[unlikely]] {
      paint_over(at, first, last, colours);
      return;
    }
    const std::size_t count = run_count(end);
    if (continues_last_run(end, first, colours)) {
      runs_[at][count - 1].last = static_cast<std::uint8_t>(last);
      ends_[at] = with_last_column(end, last);
    } else {
      runs_[at][count] = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last),
                          colours};
      ends_[at] = with_last_run(end, count + 1, last, colours);
    }
  }
  // The row blank in these colours.
  void fill_row(int row, Colours colours) {
    ends_[static_cast<std::size_t>(row - 1)] = blank_row(colours);
  }
  void copy_row(int from, int to) {
    const auto source = static_cast<std::size_t>(from - 1);
    const auto target = static_cast<std::size_t>(to - 1);
    ends_[target] = ends_[source];
    std::copy_n(runs_[source].begin(), run_count(ends_[source]), runs_[target].begin());
  }

  // The row's runs in order, each at least one cell long.
  RowColours row(int row) const {
    const auto at = static_cast<std::size_t>(row - 1);
    const std::uint64_t end = ends_[at];
    return {{static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8U)},
            {runs_[at].data(), run_count(end)}};
  }

  // The runs of a screen's cells, each as long as it can be, that cover
  // every row.
  static ColourRuns of(const Screen &screen);

private:
  static constexpr auto row_width = static_cast<std::size_t>(screen_columns);
  // What a write to a row needs, in one word read at once: from the low
  // bits up, the row's blank colours, how many runs it holds, the column
  // where the last ends (0 when there is none), that run's colours and a
  // bit that tells there is one. The last three, told from those of a
  // write that would go on from that run, are compared in one step.
  static constexpr unsigned run_count_shift = 16;
  static constexpr unsigned last_column_shift = 24;
  static constexpr std::uint64_t colour_bits(Colours colours) {
    return colours.foreground | std::uint64_t{colours.background} << 8U;
  }
  static constexpr std::uint64_t blank_row(Colours colours) { return colour_bits(colours); }
  static constexpr std::size_t run_count(std::uint64_t end) {
    return end >> run_count_shift & 0xFFU;
  }
  static constexpr std::size_t last_column(std::uint64_t end) {
    return end >> last_column_shift & 0xFFU;
  }
  static constexpr std::uint64_t last_run_key(std::size_t column, Colours colours) {
    return column | colour_bits(colours) << 8U | std::uint64_t{1} << 24U;
  }
  static constexpr bool continues_last_run(std::uint64_t end, std::size_t first, Colours colours) {
    return end >> last_column_shift == last_run_key(first, colours);
  }
  // The last run lengthened to `last`: a write a sheet makes most often,
  // which leaves the rest of the word as it was.
  static constexpr std::uint64_t with_last_column(std::uint64_t end, std::size_t last) {
    return (end & ~(std::uint64_t{0xFF} << last_column_shift)) | std::uint64_t{last}
                                                                     << last_column_shift;
  }
  static constexpr std::uint64_t with_last_run(std::uint64_t end, std::size_t count,
                                               std::size_t last, Colours colours) {
    return (end & 0xFFFFU) | std::uint64_t{count} << run_count_shift |
           last_run_key(last, colours) << last_column_shift;
  }
  void paint_over(std::size_t row, std::size_t first, std::size_t last, Colours colours);
  // The row's runs rewritten, its first `count` in order, at least one.
  void note_runs(std::size_t row, std::size_t count) {
    const ColourRun &last_run = runs_[row][count - 1];
    ends_[row] = with_last_run(ends_[row], count, last_run.last, last_run.colours);
  }

  std::array<std::uint64_t, screen_rows> ends_{};
  // Runs apart from each other and at least one cell long: a row never
  // holds more than it has columns.
  std::array<std::array<ColourRun, row_width>, screen_rows> runs_{};
};

} // namespace guerrero
