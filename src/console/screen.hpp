#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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
// Characters and colours are kept apart, so that a row's characters are
// one text: printing copies runs of them, and a batch converts whole rows.
class Screen {
public:
  constexpr Screen() { characters_.fill(' '); }

  Cell at(int row, int column) const {
    const std::size_t i = index(row, column);
    return {static_cast<unsigned char>(characters_[i]), colours_[i]};
  }
  void set(int row, int column, Cell cell) {
    const std::size_t i = index(row, column);
    characters_[i] = static_cast<char>(cell.character);
    colours_[i] = cell.colours;
  }
  // Writes a text from the given cell on in one colour; it must fit the row.
  void write(int row, int column, std::string_view text, Colours colours) {
    const std::size_t i = index(row, column);
    std::copy(text.begin(), text.end(), characters_.begin() + static_cast<std::ptrdiff_t>(i));
    std::fill_n(colours_.begin() + static_cast<std::ptrdiff_t>(i), text.size(), colours);
  }
  void fill_row(int row, Cell cell) {
    std::fill_n(characters_.begin() + offset(row), screen_columns,
                static_cast<char>(cell.character));
    std::fill_n(colours_.begin() + offset(row), screen_columns, cell.colours);
  }
  void copy_row(int from, int to) {
    std::copy_n(characters_.begin() + offset(from), screen_columns,
                characters_.begin() + offset(to));
    std::copy_n(colours_.begin() + offset(from), screen_columns, colours_.begin() + offset(to));
  }
  // The row's characters, in code page 437.
  std::string_view characters(int row) const {
    return {characters_.data() + offset(row), static_cast<std::size_t>(screen_columns)};
  }
  // The row's colours, one for each column.
  std::span<const Colours> colours(int row) const {
    return {colours_.data() + offset(row), static_cast<std::size_t>(screen_columns)};
  }
  friend bool operator==(const Screen &, const Screen &) = default;

private:
  static constexpr std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
  }
  static constexpr std::ptrdiff_t offset(int row) {
    return static_cast<std::ptrdiff_t>(index(row, 1));
  }
  std::array<char, screen_rows * screen_columns> characters_{};
  std::array<Colours, screen_rows * screen_columns> colours_{};
};

} // namespace guerrero
