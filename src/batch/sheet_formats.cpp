#include "batch/sheet_formats.hpp"

#include <array>
#include <string>
#include <string_view>

#include "console/cp437.hpp"

namespace guerrero {

namespace {

// The UTF-8 bytes of every code page 437 byte, worked out once: the sheet
// turns 1920 cells into text for every warrior.
struct Utf8Form {
  std::array<char, 3> bytes{};
  std::size_t length = 0;
};

constexpr Utf8Form utf8_form(char32_t code_point) {
  Utf8Form form;
  if (code_point < 0x80) {
    form.bytes[form.length++] = static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    form.bytes[form.length++] = static_cast<char>(0xC0 | (code_point >> 6));
    form.bytes[form.length++] = static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    form.bytes[form.length++] = static_cast<char>(0xE0 | (code_point >> 12));
    form.bytes[form.length++] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    form.bytes[form.length++] = static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return form;
}

constexpr std::array<Utf8Form, 256> utf8_forms = [] {
  std::array<Utf8Form, 256> forms{};
  for (std::size_t byte = 0; byte < forms.size(); ++byte) {
    forms[byte] = utf8_form(cp437::code_points[byte]);
  }
  return forms;
}();

void append_cp437_as_utf8(std::string &out, unsigned char byte) {
  const Utf8Form &form = utf8_forms[byte];
  out.append(form.bytes.data(), form.length);
}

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
    append_cp437_as_utf8(out, cell.character);
  }
  out += "\x1b[0m";
}

} // namespace

// Runs of plain ASCII, most of every text, go across at once.
void append_as_utf8(std::string &out, std::string_view cp437_text) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < cp437_text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(cp437_text[at]);
    if (byte < 0x20 || byte >= 0x7F) {
      out.append(cp437_text, start, at - start);
      append_cp437_as_utf8(out, byte);
      start = at + 1;
    }
  }
  out.append(cp437_text, start);
}

void append_text_sheet(std::string &out, const Screen &screen) {
  for (int row = 1; row <= text_area_rows; ++row) {
    const int used = used_columns(screen, row);
    for (int column = 1; column <= used; ++column) {
      append_cp437_as_utf8(out, screen.at(row, column).character);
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
  if (wrote_one_ && format_ != SheetFormat::json) {
    out += '\n';
  }
  wrote_one_ = true;
  switch (format_) {
  case SheetFormat::text:
    append_text_sheet(out, finished.screen);
    break;
  case SheetFormat::ansi:
    append_ansi_sheet(out, finished.screen);
    break;
  case SheetFormat::json:
    json_lines_.append(out, finished);
    break;
  case SheetFormat::markdown:
    append_markdown_sheet(out, finished);
    break;
  }
}

} // namespace guerrero
