#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "text/cp437.hpp"

namespace guerrero::testing {

// The characters of `length` cells of one row, from `column` on.
inline std::string cells_text(const Screen &screen, int row, int column, int length) {
  std::string text;
  for (int at = column; at < column + length && at <= screen_columns; ++at) {
    text.push_back(static_cast<char>(screen.at(row, at).character));
  }
  return text;
}

// A whole row without its trailing blanks.
inline std::string row_text(const Screen &screen, int row) {
  std::string text = cells_text(screen, row, 1, screen_columns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

inline bool screen_holds(const Screen &screen, std::string_view text) {
  for (int row = 1; row <= screen_rows; ++row) {
    if (row_text(screen, row).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

inline constexpr int any_colour = -1;

// Text expected at a place of the screen, in the given colours.
struct Span {
  int row;
  int column;
  std::string_view text;
  int foreground = any_colour;
  int background = any_colour;
};

inline void expect_span(const Screen &screen, const Span &span) {
  const int length = static_cast<int>(span.text.size());
  EXPECT_EQ(cp437::to_utf8(cells_text(screen, span.row, span.column, length)),
            cp437::to_utf8(span.text))
      << "at row " << span.row << ", column " << span.column;
  for (int offset = 0; offset < length; ++offset) {
    const Colours colours = screen.at(span.row, span.column + offset).colours;
    if (span.foreground != any_colour) {
      EXPECT_EQ(colours.foreground, span.foreground)
          << "foreground at row " << span.row << ", column " << span.column + offset;
    }
    if (span.background != any_colour) {
      EXPECT_EQ(colours.background, span.background)
          << "background at row " << span.row << ", column " << span.column + offset;
    }
  }
}

inline void expect_spans(const Screen &screen, const std::vector<Span> &spans) {
  for (const Span &span : spans) {
    expect_span(screen, span);
  }
}

// A row as the screen should show it: texts placed at their columns, a
// later one covering an earlier one, trailing blanks dropped.
struct Piece {
  int column;
  std::string_view text;
};

inline std::string compose(const std::vector<Piece> &pieces) {
  std::string row(screen_columns, ' ');
  for (const Piece &piece : pieces) {
    row.replace(static_cast<std::size_t>(piece.column - 1), piece.text.size(), piece.text);
  }
  row.resize(screen_columns);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

struct RowShown {
  int row;
  std::vector<Piece> pieces;
};

inline void expect_rows(const Screen &screen, const std::vector<RowShown> &rows) {
  for (const RowShown &expected : rows) {
    EXPECT_EQ(cp437::to_utf8(row_text(screen, expected.row)),
              cp437::to_utf8(compose(expected.pieces)))
        << "row " << expected.row;
  }
}

} // namespace guerrero::testing
