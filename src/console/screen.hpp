#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "text/cp437.hpp"
#include "text/short_copy.hpp"
#include "text/small_numbers.hpp"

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

// A row's characters up to its last one that is not a blank, and whether
// all of them are plain ASCII, which then go across as they are.
struct UsedRow {
  std::string_view characters;
  bool plain_ascii = true;
};

// Which of a row's characters are beyond plain ASCII, one bit for each
// column: columns 1 to 64 from the low bit of the first word, 65 to 80
// from that of the second. A row that is not plain ASCII goes out as its
// plain stretches between the marks, each copied whole.
using RowMarks = std::array<std::uint64_t, 2>;

// How a row's used part and its marks are found in its 80 characters:
// from masks of the whole row, sixteen bytes at a time, where the
// processor takes them at once, with no question whose answer changes from
// row to row; else eight at a time. Both are here, so that a test can hold
// either to the row it scans on any processor.
namespace row_scan {

inline UsedRow eight_at_a_time(const char *start) {
  constexpr std::size_t word = sizeof(std::uint64_t);
  constexpr std::uint64_t eight_blanks = 0x2020202020202020;
  for (std::size_t end = screen_columns; end > 0; end -= word) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, start + end - word, word);
    if (const std::uint64_t shown = eight ^ eight_blanks; shown != 0) {
      const std::string_view used(start,
                                  end - static_cast<std::size_t>(std::countl_zero(shown)) / 8);
      return {used, cp437::is_plain_ascii(used)};
    }
  }
  return {{start, 0}, true};
}

#ifdef __SSE2__
inline UsedRow sixteen_at_a_time(const char *start) {
  const __m128i blanks = _mm_set1_epi8(' ');
  __m128i plain = _mm_set1_epi8(-1);
  std::array<std::uint64_t, 5> shown{};
  for (std::size_t block = 0; block < shown.size(); ++block) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(start + 16 * block));
    shown[block] = static_cast<std::uint16_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, blanks)));
    plain = _mm_and_si128(plain, cp437::plain_bytes(sixteen));
  }
  static_assert(screen_columns == 5 * 16);
  // The columns up to the last shown one in each half, told apart with no
  // branch: a mask shifted up and given a lowest bit is never zero, which
  // a processor without a count of leading zeros for zero would ask.
  const auto used_in = [](std::uint64_t mask) {
    return static_cast<std::size_t>(63 - std::countl_zero(mask << 1U | 1U));
  };
  const std::size_t low = used_in(shown[0] | shown[1] << 16U | shown[2] << 32U);
  const std::size_t high = used_in(shown[3] | shown[4] << 16U);
  const std::size_t end = high != 0 ? 48 + high : low;
  return {{start, end}, _mm_movemask_epi8(plain) == 0xFFFF};
}
#endif

inline RowMarks marks_eight_at_a_time(const char *start) {
  constexpr std::size_t word = sizeof(std::uint64_t);
  // Multiplied by the top bits of eight bytes, each moved to the lowest
  // place, this gathers them in their order in its top byte.
  constexpr std::uint64_t gather = 0x0102040810204080;
  RowMarks marks{};
  for (std::size_t column = 0; column < screen_columns; column += word) {
    const std::uint64_t outside = cp437::outside_plain_ascii(start + column) >> 7U;
    marks[column / 64] |= (outside * gather >> 56U) << (column % 64);
  }
  return marks;
}

#ifdef __SSE2__
inline RowMarks marks_sixteen_at_a_time(const char *start) {
  std::array<std::uint64_t, 5> outside{};
  for (std::size_t block = 0; block < outside.size(); ++block) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(start + 16 * block));
    outside[block] = static_cast<std::uint16_t>(~_mm_movemask_epi8(cp437::plain_bytes(sixteen)));
  }
  return {outside[0] | outside[1] << 16U | outside[2] << 32U | outside[3] << 48U, outside[4]};
}
#endif

} // namespace row_scan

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
    copy_in_few_moves(characters_.data() + i, text);
    fill_colours(i, text.size(), colours);
  }
  // The same text with the cells' colours left as they are.
  void write_characters(int row, int column, std::string_view text) {
    copy_in_few_moves(characters_.data() + index(row, column), text);
  }
  // A text, a number and a text from the given cell on, together fitting
  // the row, the colours left as they are. The number goes in two whole
  // words, and the cells after the three that they reach are put back as
  // they were read before.
  void write_characters_with_number(int row, int column, std::string_view before,
                                    const NumberText &number, std::string_view after) {
    char *to = characters_.data() + index(row, column);
    char *end = to + before.size() + number.length + after.size();
    std::array<char, beyond_number> cells_after{};
    std::memcpy(cells_after.data(), end, cells_after.size());
    copy_in_few_moves(to, before);
    std::memcpy(to + before.size(), &number.low, sizeof number.low);
    std::memcpy(to + before.size() + sizeof number.low, &number.high, sizeof number.high);
    copy_in_few_moves(to + before.size() + number.length, after);
    std::memcpy(end, cells_after.data(), cells_after.size());
  }
  void write_colours(int row, int column, std::size_t count, Colours colours) {
    fill_colours(index(row, column), count, colours);
  }
  // Another screen's characters, the colours here left as they are.
  void copy_characters(const Screen &from) { characters_ = from.characters_; }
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
  // The row's characters and those of every row after it.
  std::string_view characters_to_end(int row) const {
    return std::string_view(characters_.data(), cell_count)
        .substr(static_cast<std::size_t>(offset(row)));
  }
  // The row's colours, one for each column.
  std::span<const Colours> colours(int row) const {
    return {colours_.data() + offset(row), static_cast<std::size_t>(screen_columns)};
  }
  // The row's characters up to its last one that is not a blank, and
  // whether all of them are plain ASCII: what a writer of the row as text
  // asks of every row of every sheet.
  UsedRow used_row(int row) const {
    const char *start = characters_.data() + offset(row);
#ifdef __SSE2__
    return row_scan::sixteen_at_a_time(start);
#else
    return row_scan::eight_at_a_time(start);
#endif
  }
  // Where the row's characters beyond plain ASCII stand, asked of a row
  // that has some.
  RowMarks marks_beyond_ascii(int row) const {
    const char *start = characters_.data() + offset(row);
#ifdef __SSE2__
    return row_scan::marks_sixteen_at_a_time(start);
#else
    return row_scan::marks_eight_at_a_time(start);
#endif
  }
  friend bool operator==(const Screen &left, const Screen &right) {
    return left.characters_ == right.characters_ && left.colours_ == right.colours_;
  }

private:
  static constexpr std::size_t cell_count = screen_rows * screen_columns;
  // A number's two words reach so far past its last cell at most, and the
  // cells after a print are read and put back as far: after the last row
  // the characters have room for them.
  static constexpr std::size_t beyond_number = 2 * sizeof(std::uint64_t);
  static constexpr std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screen_columns + (column - 1));
  }
  static constexpr std::ptrdiff_t offset(int row) {
    return static_cast<std::ptrdiff_t>(index(row, 1));
  }
  // Four cells' colours in one store, the last four overlapping the ones
  // before: most texts are a few cells long, where a general fill spends
  // more on its ends than on its middle.
  void fill_colours(std::size_t first, std::size_t count, Colours colours) {
    Colours *to = colours_.data() + first;
    if (count < 4) {
      std::fill_n(to, count, colours);
      return;
    }
    std::uint16_t one = 0;
    std::memcpy(&one, &colours, sizeof one);
    const std::uint64_t four = one * std::uint64_t{0x0001000100010001};
    for (std::size_t done = 0; done < count - 4; done += 4) {
      std::memcpy(static_cast<void *>(to + done), &four, sizeof four);
    }
    std::memcpy(static_cast<void *>(to + count - 4), &four, sizeof four);
  }
  std::array<char, cell_count + beyond_number> characters_{};
  std::array<Colours, cell_count> colours_{};
};

} // namespace guerrero
