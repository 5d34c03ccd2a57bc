#pragma once

#include <array>
#include <cstdint>

namespace guerrero {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
// Rows 1 to 24 scroll; row 25 lies outside the text area.
inline constexpr int text_area_rows = 24;

// Colour numbers of the PC text palette: foregrounds 0 to 15, backgrounds 0 to 7.
struct Colours {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(const Colours &, const Colours &) = default;
};

// One character cell: a code page 437 byte and its colours.
struct Cell {
  unsigned char character = ' ';
  Colours colours;
  friend bool operator==(const Cell &, const Cell &) = default;
};

// A cursor position, numbered from 1. The column may stand at 81 after a
// character was written in column 80 (a pending wrap).
struct Position {
  int row = 1;
  int column = 1;
  friend bool operator==(const Position &, const Position &) = default;
};

// The 80x25 screen as a value: the console writes it, the terminal paints it.
class Screen {
public:
  Cell &at(int row, int column) { return cells_[index(row, column)]; }
  const Cell &at(int row, int column) const { return cells_[index(row, column)]; }
  friend bool operator==(const Screen &, const Screen &) = default;

private:
  static constexpr std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
  }
  std::array<Cell, screen_rows * screen_columns> cells_{};
};

} // namespace guerrero
