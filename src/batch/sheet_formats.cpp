#include "batch/sheet_formats.hpp"

#include <array>
#include <string>
#include <string_view>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

// The columns of a row up to its last character that is not a blank.
int used_columns(const Screen &screen, int row) {
  int column = screen_columns;
  while (column > 0 && screen.at(row, column).character == ' ') {
    --column;
  }
  return column;
}

// SGR colour numbers run black, red, green, yellow, blue, magenta, cyan,
// white; the PC palette has blue and red, cyan and yellow the other way.
constexpr std::array<int, 8> sgr_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

void append_sgr(std::string &out, Colours colours) {
  const int foreground = colours.foreground & 15;
  const int base = foreground >= 8 ? 90 : 30;
  out += "\x1b[";
  out += std::to_string(base + sgr_of_pc[static_cast<std::size_t>(foreground & 7)]);
  out += ';';
  out += std::to_string(40 + sgr_of_pc[colours.background & 7U]);
  out += 'm';
}

// A blank shows only its background, so its foreground never asks for a
// new sequence.
bool looks_the_same(const Cell &cell, Colours current) {
  if (cell.character == ' ') {
    return cell.colours.background == current.background;
  }
  return cell.colours == current;
}

void append_ansi_row(std::string &out, const Screen &screen, int row) {
  const int used = used_columns(screen, row);
  if (used == 0) {
    return;
  }
  Colours current = screen.at(row, 1).colours;
  append_sgr(out, current);
  for (int column = 1; column <= used; ++column) {
    const Cell &cell = screen.at(row, column);
    if (!looks_the_same(cell, current)) {
      current = cell.colours;
      append_sgr(out, current);
    }
    cp437::append_utf8(out, cell.character);
  }
  out += "\x1b[0m";
}

void append_text_warrior(std::string &out, const FinishedWarrior &finished) {
  append_text_sheet(out, finished.screen);
}

void append_ansi_warrior(std::string &out, const FinishedWarrior &finished) {
  append_ansi_sheet(out, finished.screen);
}

// Sheets are set apart by one empty line; JSON Lines need no separator.
constexpr std::array formats = {
    OutputFormat{"text", "la hoja tal como sale en la pantalla", "\n", append_text_warrior},
    OutputFormat{"ansi", "la misma en color", "\n", append_ansi_warrior},
    OutputFormat{"json", "un objeto por línea (JSON Lines)", "", append_json_line},
    OutputFormat{"markdown", "una hoja para las notas de campaña", "\n", append_markdown_sheet},
};

} // namespace

std::span<const OutputFormat> output_formats() {
  return formats;
}

void append_text_sheet(std::string &out, const Screen &screen) {
  for (int row = 1; row <= text_area_rows; ++row) {
    const int used = used_columns(screen, row);
    for (int column = 1; column <= used; ++column) {
      cp437::append_utf8(out, screen.at(row, column).character);
    }
    out += '\n';
  }
}

void append_ansi_sheet(std::string &out, const Screen &screen) {
  for (int row = 1; row <= text_area_rows; ++row) {
    append_ansi_row(out, screen, row);
    out += '\n';
  }
}

void SheetWriter::append(std::string &out, const FinishedWarrior &finished) {
  if (wrote_one_) {
    out += format_->between;
  }
  wrote_one_ = true;
  format_->append(out, finished);
}

} // namespace guerrero
