#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  ColourRuns() {
    for (auto &runs : runs_) {
      runs[0] = before_first_run;
    }
    clear({});
  }

  // Every row blank in these colours.
  void clear(Colours colours) {
    last_runs_.fill(0);
    blanks_.fill(colours);
  }
  // The cells from column `first` up to `last` (from 0) take `colours`,
  // numbers of the palette.
  void paint(int row, std::size_t first, std::size_t last, Colours colours) {
    const auto at = static_cast<std::size_t>(row - 1);
    const std::size_t last_run = last_runs_[at];
    ColourRun &before = runs_[at][last_run];
    if (first < before.last || first >= last) [[unlikely]] {
      paint_over(at, first, last, colours);
      return;
    }
    const std::uint32_t colour_bits = bits_of(colours);
    if (continues(before, first, colour_bits)) {
      before.last = static_cast<std::uint8_t>(last);
    } else {
      runs_[at][last_run + 1] = __builtin_bit_cast(ColourRun, run_word(first, last, colour_bits));
      last_runs_[at] = static_cast<std::uint8_t>(last_run + 1);
    }
  }
  // The row blank in these colours.
  void fill_row(int row, Colours colours) {
    const auto at = static_cast<std::size_t>(row - 1);
    last_runs_[at] = 0;
    blanks_[at] = colours;
  }
  void copy_row(int from, int to) {
    const auto source = static_cast<std::size_t>(from - 1);
    const auto target = static_cast<std::size_t>(to - 1);
    last_runs_[target] = last_runs_[source];
    blanks_[target] = blanks_[source];
    std::copy_n(runs_[source].begin() + 1, last_runs_[source], runs_[target].begin() + 1);
  }

  // The row's runs in order, each at least one cell long.
  RowColours row(int row) const {
    const auto at = static_cast<std::size_t>(row - 1);
    return {blanks_[at], std::span(runs_[at]).subspan(1, last_runs_[at])};
  }

  // The runs of a screen's cells, each as long as it can be, that cover
  // every row.
  static ColourRuns of(const Screen &screen);

private:
  static constexpr auto row_width = static_cast<std::size_t>(screen_columns);
  // Stands before each row's first run, so that a write always finds a run
  // before it: one that ends at column 0, in colours outside the palette,
  // which no write goes on from.
  static constexpr ColourRun before_first_run{0, 0, {0xFF, 0xFF}};
  // A run as the word it is in memory, so that a write builds it in a
  // register and stores it at once, and tells whether it goes on from a
  // run in one compare: built field by field, its bytes would each take a
  // few steps. The store is a bit cast, not a copy of bytes, which the
  // compiler would take for a write to anything, the cursor too; the
  // builtin, as the browser build's library lacks std::bit_cast.
  static std::uint32_t bits_of(Colours colours) {
    std::uint16_t bits = 0;
    std::memcpy(&bits, &colours, sizeof bits);
    return bits;
  }
  static constexpr std::uint32_t run_word(std::size_t first, std::size_t last,
                                          std::uint32_t colour_bits) {
    static_assert(std::endian::native == std::endian::little, "a run's first byte the lowest");
    return static_cast<std::uint32_t>(first) | static_cast<std::uint32_t>(last) << 8U |
           colour_bits << 16U;
  }
  // Whether a write from `first` on in these colours goes on from the run:
  // the run's end and colours against the write's start and colours.
  static bool continues(const ColourRun &run, std::size_t first, std::uint32_t colour_bits) {
    const std::uint32_t all_but_first = ~run_word(0xFF, 0, 0);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &run, sizeof bits);
    return (bits & all_but_first) == run_word(0, first, colour_bits);
  }
  void paint_over(std::size_t row, std::size_t first, std::size_t last, Colours colours);

  // Each row's runs after the one before its first, apart from each other
  // and at least one cell long: a row never holds more than it has columns.
  std::array<std::array<ColourRun, row_width + 1>, screen_rows> runs_{};
  // Where each row's last run stands in its runs, 0 when it has none.
  std::array<std::uint8_t, screen_rows> last_runs_{};
  std::array<Colours, screen_rows> blanks_{};
};

} // namespace guerrero
