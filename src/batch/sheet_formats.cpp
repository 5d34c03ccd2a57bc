#include "batch/sheet_formats.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

// The longest UTF-8 form of a character, and the length of every SGR
// sequence.
constexpr std::size_t utf8_room = 3;
constexpr std::size_t sgr_room = 8;
constexpr std::string_view reset = "\x1b[0m";

// A row's characters up to its last one that is not a blank. Half a
// sheet's cells are the blanks after the end of a row: eight are passed at
// a time.
std::string_view used_characters(const Screen &screen, int row) {
  constexpr std::uint64_t eight_blanks = 0x2020202020202020;
  const std::string_view characters = screen.characters(row);
  std::size_t end = characters.size();
  for (std::uint64_t eight = 0; end >= sizeof eight; end -= sizeof eight) {
    std::memcpy(&eight, characters.data() + end - sizeof eight, sizeof eight);
    if (eight != eight_blanks) {
      break;
    }
  }
  while (end > 0 && characters[end - 1] == ' ') {
    --end;
  }
  return characters.substr(0, end);
}

// Plain ASCII, most rows of a sheet, is its own UTF-8.
bool is_plain_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x20 && code < 0x7F;
  });
}

// SGR colour numbers run black, red, green, yellow, blue, magenta, cyan,
// white; the PC palette has blue and red, cyan and yellow the other way.
constexpr std::array<int, 8> sgr_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

// Every colour number has two digits.
char *write_colour_code(char *to, int code) {
  *to++ = static_cast<char>('0' + code / 10);
  *to++ = static_cast<char>('0' + code % 10);
  return to;
}

char *write_sgr(char *to, Colours colours) {
  const int foreground = colours.foreground & 15;
  to = std::copy_n("\x1b[", 2, to);
  to = write_colour_code(to, (foreground >= 8 ? 90 : 30) +
                                 sgr_of_pc[static_cast<std::size_t>(foreground & 7)]);
  *to++ = ';';
  to = write_colour_code(to, 40 + sgr_of_pc[colours.background & 7U]);
  *to++ = 'm';
  return to;
}

// A blank shows only its background, so its foreground never asks for a
// new sequence.
bool looks_the_same(unsigned char character, Colours colours, Colours current) {
  return colours == current || (character == ' ' && colours.background == current.background);
}

// A piece of a row in UTF-8; plain ASCII goes across as it is.
char *write_characters(char *to, std::string_view characters) {
  if (is_plain_ascii(characters)) {
    return std::copy(characters.begin(), characters.end(), to);
  }
  return cp437::write_utf8(to, characters);
}

// The row's characters in runs that look the same, each run after the
// sequence of its colours.
char *write_ansi_row(char *to, const Screen &screen, int row, std::string_view used) {
  const std::span<const Colours> colours = screen.colours(row);
  std::size_t start = 0;
  while (start < used.size()) {
    const Colours current = colours[start];
    std::size_t end = start + 1;
    while (end < used.size() &&
           looks_the_same(static_cast<unsigned char>(used[end]), colours[end], current)) {
      ++end;
    }
    to = write_sgr(to, current);
    to = write_characters(to, used.substr(start, end - start));
    start = end;
  }
  return std::copy(reset.begin(), reset.end(), to);
}

void append_text_warrior(std::string &out, const FinishedWarrior &finished) {
  append_text_sheet(out, finished.screen);
}

void append_ansi_warrior(std::string &out, const FinishedWarrior &finished) {
  append_ansi_sheet(out, finished.screen);
}

// Sheets are set apart by one empty line; JSON Lines need no separator.
constexpr std::array formats = {
    OutputFormat{"text", "la hoja tal como sale en la pantalla", SheetOnScreen::printed, "\n",
                 append_text_warrior},
    OutputFormat{"ansi", "la misma en color", SheetOnScreen::printed, "\n", append_ansi_warrior},
    OutputFormat{"json", "un objeto por línea (JSON Lines)", SheetOnScreen::skipped, "",
                 append_json_line},
    OutputFormat{"markdown", "una hoja para las notas de campaña", SheetOnScreen::skipped, "\n",
                 append_markdown_sheet},
    OutputFormat{"csv", "una fila por guerrero para la hoja de cálculo", SheetOnScreen::skipped, "",
                 append_csv_row, append_csv_header},
    OutputFormat{"html", "una hoja para imprimir por guerrero", SheetOnScreen::skipped, "",
                 append_html_sheet, append_html_head, append_html_tail},
};

} // namespace

std::span<const OutputFormat> output_formats() {
  return formats;
}

void append_text_sheet(std::string &out, const Screen &screen) {
  std::array<char, utf8_room * screen_columns + 1> line;
  for (int row = 1; row <= text_area_rows; ++row) {
    const std::string_view used = used_characters(screen, row);
    if (is_plain_ascii(used)) {
      out.append(used);
      out += '\n';
      continue;
    }
    char *end = cp437::write_utf8(line.data(), used);
    *end++ = '\n';
    out.append(line.data(), end);
  }
}

void append_ansi_sheet(std::string &out, const Screen &screen) {
  std::array<char, sgr_room + (sgr_room + utf8_room) * screen_columns + reset.size() + 1> line;
  for (int row = 1; row <= text_area_rows; ++row) {
    const std::string_view used = used_characters(screen, row);
    char *end = used.empty() ? line.data() : write_ansi_row(line.data(), screen, row, used);
    *end++ = '\n';
    out.append(line.data(), end);
  }
}

void SheetWriter::append(std::string &out, const FinishedWarrior &finished) {
  if (started_) {
    out += format_->between;
  } else {
    start(out);
  }
  format_->append(out, finished);
}

void SheetWriter::finish(std::string &out) {
  if (!started_) {
    start(out);
  }
  if (format_->end != nullptr) {
    format_->end(out);
  }
}

void SheetWriter::start(std::string &out) {
  started_ = true;
  if (format_->start != nullptr) {
    format_->start(out);
  }
}

} // namespace guerrero
