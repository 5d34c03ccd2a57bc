#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "text/cp437.hpp"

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
// Each row also notes, as it is written, how far its characters reach and
// whether any may lie beyond plain ASCII, so that a writer of the rows as
// text looks at neither.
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
    RowFacts &facts = facts_of(row);
    if (cell.character != ' ') {
      facts.reach = std::max(facts.reach, static_cast<std::uint8_t>(column));
    }
    facts.beyond_ascii |= !cp437::is_plain_ascii_byte(static_cast<char>(cell.character));
  }
  // Writes a text from the given cell on in one colour; it must fit the row.
  void write(int row, int column, std::string_view text, Colours colours) {
    const std::size_t i = index(row, column);
    const bool beyond_ascii = copy_noting_ascii(characters_.data() + i, text);
    fill_colours(i, text.size(), colours);
    note_characters_written(row, static_cast<std::size_t>(column - 1) + text.size(), beyond_ascii);
  }
  // The same text with the cells' colours left as they are.
  void write_characters(int row, int column, std::string_view text) {
    const bool beyond_ascii = copy_noting_ascii(characters_.data() + index(row, column), text);
    note_characters_written(row, static_cast<std::size_t>(column - 1) + text.size(), beyond_ascii);
  }
  // Another screen's characters, the colours here left as they are.
  void copy_characters(const Screen &from) {
    characters_ = from.characters_;
    facts_ = from.facts_;
  }
  void fill_row(int row, Cell cell) {
    std::fill_n(characters_.begin() + offset(row), screen_columns,
                static_cast<char>(cell.character));
    std::fill_n(colours_.begin() + offset(row), screen_columns, cell.colours);
    const auto character = static_cast<char>(cell.character);
    facts_of(row) = {character == ' ' ? std::uint8_t{0} : std::uint8_t{screen_columns},
                     !cp437::is_plain_ascii_byte(character)};
  }
  void copy_row(int from, int to) {
    std::copy_n(characters_.begin() + offset(from), screen_columns,
                characters_.begin() + offset(to));
    std::copy_n(colours_.begin() + offset(from), screen_columns, colours_.begin() + offset(to));
    facts_of(to) = facts_of(from);
  }
  // The row's characters, in code page 437.
  std::string_view characters(int row) const {
    return {characters_.data() + offset(row), static_cast<std::size_t>(screen_columns)};
  }
  // The row's characters and those of every row after it.
  std::string_view characters_to_end(int row) const {
    return std::string_view(characters_.data(), characters_.size())
        .substr(static_cast<std::size_t>(offset(row)));
  }
  // The row's colours, one for each column.
  std::span<const Colours> colours(int row) const {
    return {colours_.data() + offset(row), static_cast<std::size_t>(screen_columns)};
  }
  // The row's characters up to its last one that is not a blank.
  std::string_view used_characters(int row) const {
    std::size_t end = facts_[static_cast<std::size_t>(row - 1)].reach;
    const char *start = characters_.data() + offset(row);
    while (end > 0 && start[end - 1] == ' ') {
      --end;
    }
    return {start, end};
  }
  // False only when every character of the row is plain ASCII; a row that
  // held any other may still say so after it was written over.
  bool may_hold_beyond_ascii(int row) const {
    return facts_[static_cast<std::size_t>(row - 1)].beyond_ascii;
  }
  // Two screens are equal when they show the same; the row facts noted
  // depend on how a screen was written.
  friend bool operator==(const Screen &left, const Screen &right) {
    return left.characters_ == right.characters_ && left.colours_ == right.colours_;
  }

private:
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
  // Copies a text, looking at each of its characters for one beyond plain
  // ASCII on the way. A sheet's texts come in every length, and the end of a
  // loop over their bytes or words is what the processor cannot foresee, so
  // a text of up to 16 bytes goes in two moves that overlap, of the widest
  // size it holds twice, and only a longer one loops over its middle.
  static bool copy_noting_ascii(char *to, std::string_view text) {
    const std::size_t size = text.size();
    const char *from = text.data();
    if (size >= sizeof(std::uint64_t)) {
      return copy_words_noting_ascii(to, from, size);
    }
    if (size >= sizeof(std::uint32_t)) {
      const std::uint64_t first = move<std::uint32_t>(to, from);
      const std::uint64_t last = move<std::uint32_t>(to + size - 4, from + size - 4);
      return cp437::outside_plain_ascii(first | last << 32U) != 0;
    }
    if (size == 0) {
      return false;
    }
    // One to three bytes: the first, the middle and the last cover them.
    const std::uint64_t first = move<std::uint8_t>(to, from);
    const std::uint64_t middle = move<std::uint8_t>(to + size / 2, from + size / 2);
    const std::uint64_t last = move<std::uint8_t>(to + size - 1, from + size - 1);
    constexpr std::uint64_t blanks_above = 0x2020202020000000;
    return cp437::outside_plain_ascii(first | middle << 8U | last << 16U | blanks_above) != 0;
  }
  static bool copy_words_noting_ascii(char *to, const char *from, std::size_t size) {
    constexpr std::size_t word = sizeof(std::uint64_t);
    const std::size_t last = size - word;
    std::uint64_t outside = cp437::outside_plain_ascii(move<std::uint64_t>(to, from)) |
                            cp437::outside_plain_ascii(move<std::uint64_t>(to + last, from + last));
    if (size > 2 * word) {
      const std::size_t before_last = last - word;
      outside |=
          cp437::outside_plain_ascii(move<std::uint64_t>(to + word, from + word)) |
          cp437::outside_plain_ascii(move<std::uint64_t>(to + before_last, from + before_last));
      for (std::size_t done = 2 * word; done < before_last; done += word) {
        outside |= cp437::outside_plain_ascii(move<std::uint64_t>(to + done, from + done));
      }
    }
    return outside != 0;
  }
  // Moves one unsigned value's bytes and gives the value.
  template <class Unsigned> static std::uint64_t move(char *to, const char *from) {
    Unsigned value = 0;
    std::memcpy(&value, from, sizeof value);
    std::memcpy(to, &value, sizeof value);
    return value;
  }
  void note_characters_written(int row, std::size_t end, bool beyond_ascii) {
    RowFacts &facts = facts_of(row);
    facts.reach = std::max(facts.reach, static_cast<std::uint8_t>(end));
    facts.beyond_ascii |= beyond_ascii;
  }
  std::array<char, screen_rows * screen_columns> characters_{};
  std::array<Colours, screen_rows * screen_columns> colours_{};
  // One past the last column, from 0, that a write of anything but a
  // blank reached, and whether any character written may lie beyond plain
  // ASCII.
  struct RowFacts {
    std::uint8_t reach = 0;
    bool beyond_ascii = false;
  };
  RowFacts &facts_of(int row) { return facts_[static_cast<std::size_t>(row - 1)]; }
  std::array<RowFacts, screen_rows> facts_{};
};

} // namespace guerrero
