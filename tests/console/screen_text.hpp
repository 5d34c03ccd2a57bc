#pragma once

#include <string>

#include "console/screen.hpp"

namespace guerrero::testing {

// The characters of one screen row, trailing blanks dropped.
inline std::string row_text(const Screen &screen, int row) {
  std::string text;
  for (int column = 1; column <= screen_columns; ++column) {
    text.push_back(static_cast<char>(screen.at(row, column).character));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

} // namespace guerrero::testing
