#include "formats/sheet_formats.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "text/cp437.hpp"

namespace guerrero {

namespace {

// The longest UTF-8 form of a character, and the length of every SGR
// sequence.
constexpr std::size_t utf8_room = 3;
constexpr std::size_t sgr_room = 8;
constexpr std::string_view reset = "\x1b[0m";

// SGR colour numbers run black, red, green, yellow, blue, magenta, cyan,
// white; the PC palette has blue and red, cyan and yellow the other way.
constexpr std::array<int, 8> sgr_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

// Every colour number has two digits.
constexpr void write_colour_code(std::array<char, sgr_room> &sequence, std::size_t at, int code) {
  sequence[at] = static_cast<char>('0' + code / 10);
  sequence[at + 1] = static_cast<char>('0' + code % 10);
}

// ESC [ foreground ; background m, for every foreground and background.
constexpr std::array<std::array<char, sgr_room>, 16 * 8> sgr_sequences = [] {
  std::array<std::array<char, sgr_room>, 16 * 8> sequences{};
  for (std::size_t foreground = 0; foreground < 16; ++foreground) {
    for (std::size_t background = 0; background < 8; ++background) {
      std::array<char, sgr_room> &sequence = sequences[foreground * 8 + background];
      sequence = {'\x1b', '[', '0', '0', ';', '0', '0', 'm'};
      write_colour_code(sequence, 2, (foreground >= 8 ? 90 : 30) + sgr_of_pc[foreground & 7]);
      write_colour_code(sequence, 5, 40 + sgr_of_pc[background]);
    }
  }
  return sequences;
}();

char *write_sgr(char *to, Colours colours) {
  const std::array<char, sgr_room> &sequence =
      sgr_sequences[(colours.foreground & 15U) * 8U + (colours.background & 7U)];
  return std::copy(sequence.begin(), sequence.end(), to);
}

// The first character from `from` on, before `to`, that is not a blank, or
// `to` when all are: as a rule the first, or one after a few blanks.
std::size_t first_shown(std::string_view text, std::size_t from, std::size_t to) {
  while (from < to && text[from] == ' ') {
    ++from;
  }
  return from;
}

// The end of a row's last character that is not a blank. The cells after
// the row's last run are blanks, so it lies in a run, nearly always the
// last, and as a rule among its last sixteen cells, which are looked at
// at once where sixteen bytes go together: as many rows end in a blank as
// do not, which the processor could not guess if it asked cell by cell.
std::size_t used_end(const char *characters, std::span<const ColourRun> runs) {
  if (runs.empty()) {
    return 0;
  }
#ifdef __SSE2__
  const std::size_t last = runs.back().last;
  const std::size_t from = last >= 16 ? last - 16 : 0;
  const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(characters + from));
  const auto blanks =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' '))));
  if (const unsigned shown = ~blanks & ((1U << (last - from)) - 1U); shown != 0) [[likely]] {
    return from + static_cast<std::size_t>(std::bit_width(shown));
  }
#endif
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    for (std::size_t end = run->last; end > run->first; --end) {
      if (characters[end - 1] != ' ') {
        return end;
      }
    }
  }
  return 0;
}

// Whether a row's characters up to `end` are all plain ASCII. The cells
// after them are blanks, so where sixteen bytes go at once the whole row is
// read, with no loop whose end the processor would have to guess.
bool is_plain_row(const char *characters, [[maybe_unused]] std::size_t end) {
#ifdef __SSE2__
  static_assert(screen_columns == 5 * 16);
  const auto plain_at = [characters](std::size_t at) {
    return cp437::plain_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(characters + at)));
  };
  const __m128i plain =
      _mm_and_si128(_mm_and_si128(plain_at(0), plain_at(16)),
                    _mm_and_si128(_mm_and_si128(plain_at(32), plain_at(48)), plain_at(64)));
  return _mm_movemask_epi8(plain) == 0xFFFF;
#else
  return cp437::is_plain_ascii({characters, end});
#endif
}

// A stretch of a row, at most the row's length, copied in one block of
// most of a row and, for the few longer stretches, one more for the rest:
// the copy may run past the stretch's end, as a row of the text area has
// the screen's last row after it, and a sheet's buffer room for a row after
// its end, so every copy stays within both, and what comes next overwrites
// the surplus. One fixed copy, whatever the length, leaves the processor no
// loop's end to guess, and fewer stores than a whole row's length each time.
constexpr std::size_t most_of_a_row = 64;
static_assert(text_area_rows < screen_rows);

char *copy_stretch_of_row(char *to, const char *from, std::size_t length) {
  std::memcpy(to, from, most_of_a_row);
  if (length > most_of_a_row) [[unlikely]] {
    std::memcpy(to + most_of_a_row, from + most_of_a_row, screen_columns - most_of_a_row);
  }
  return to + length;
}

// A row that is not plain ASCII written in UTF-8 from left to right, in
// pieces that end anywhere. The plain stretches between its marked
// characters, one in a row as a rule, go across each in one copy:
// converted byte by byte, each byte's length would wait for the one before
// it.
class MarkedCopy {
public:
  MarkedCopy(const char *row, const RowMarks &marks) : row_(row), marks_(marks) {}

  // The row's characters from where the last piece ended up to `end`.
  char *write(char *to, std::size_t end) {
    for (std::size_t word = 0; word < marks_.size(); ++word) {
      for (std::uint64_t &marked = marks_[word]; marked != 0; marked &= marked - 1) {
        const std::size_t column = 64 * word + static_cast<std::size_t>(std::countr_zero(marked));
        if (column >= end) {
          return copy_stretch(to, end);
        }
        to = copy_stretch(to, column);
        to = cp437::write_utf8(to, static_cast<unsigned char>(row_[column]));
        at_ = column + 1;
      }
    }
    return copy_stretch(to, end);
  }

private:
  char *copy_stretch(char *to, std::size_t end) {
    to = copy_stretch_of_row(to, row_ + at_, end - at_);
    at_ = end;
    return to;
  }

  const char *row_;
  RowMarks marks_;
  std::size_t at_ = 0;
};

// A plain ASCII row written from left to right, in pieces that end
// anywhere, each in one copy.
class PlainCopy {
public:
  explicit PlainCopy(const char *row) : row_(row) {}

  // The row's characters from where the last piece ended up to `end`.
  char *write(char *to, std::size_t end) {
    to = copy_stretch_of_row(to, row_ + at_, end - at_);
    at_ = end;
    return to;
  }

private:
  const char *row_;
  std::size_t at_ = 0;
};

// Writes a row's used characters in stretches of cells that look alike,
// each after the sequence of its colours. A stretch goes on over every cell
// on its background that is a blank or shows its foreground, so a blank
// shows only its background, and it takes the colours of the cell where it
// begins. The row's runs are passed from left to right; the cells between
// them are blanks.
template <typename Copy> class StretchWriter {
public:
  StretchWriter(char *to, std::string_view used, Copy copy, Colours first)
      : to_(to), used_(used), copy_(copy), current_(first) {}

  void pass_blanks(std::size_t first, Colours blank) {
    if (blank.background != current_.background) {
      start_stretch(first, blank);
    }
  }
  void pass_run(const ColourRun &run) {
    if (run.colours == current_) {
      return;
    }
    if (run.colours.background != current_.background) {
      start_stretch(run.first, run.colours);
      return;
    }
    const std::size_t end = std::min<std::size_t>(run.last, used_.size());
    if (const std::size_t shown = first_shown(used_, run.first, end); shown < end) {
      start_stretch(shown, run.colours);
    }
  }
  char *finish() {
    write_stretch(used_.size());
    return std::copy(reset.begin(), reset.end(), to_);
  }

private:
  void start_stretch(std::size_t first, Colours colours) {
    write_stretch(first);
    current_ = colours;
  }
  void write_stretch(std::size_t end) { to_ = copy_.write(write_sgr(to_, current_), end); }

  char *to_;
  std::string_view used_;
  Copy copy_;
  Colours current_;
};

// The row's used characters, up to `end`, in stretches that look the
// same, each after the sequence of its colours.
template <typename Copy>
char *write_stretches(char *to, std::string_view used, Copy copy, RowColours colours) {
  const std::span<const ColourRun> runs = colours.runs;
  StretchWriter writer(to, used, copy,
                       runs.front().first == 0 ? runs.front().colours : colours.blank);
  std::size_t after_runs = 0;
  for (const ColourRun &run : runs) {
    if (run.first >= used.size()) {
      break;
    }
    if (run.first > after_runs) {
      writer.pass_blanks(after_runs, colours.blank);
    }
    writer.pass_run(run);
    after_runs = run.last;
  }
  return writer.finish();
}

// The row's characters in stretches that look the same, each after the
// sequence of its colours; nothing for a row of blanks. A row that is plain
// ASCII, as most are, goes across as it is; any other as its plain
// stretches between its marked characters.
char *write_ansi_row(char *to, const Screen &screen, int row, RowColours colours) {
  const char *characters = screen.characters_to_end(row).data();
  const std::size_t end = used_end(characters, colours.runs);
  if (end == 0) {
    return to;
  }
  const std::string_view used(characters, end);
  if (is_plain_row(characters, end)) [[likely]] {
    return write_stretches(to, used, PlainCopy(characters), colours);
  }
  return write_stretches(to, used, MarkedCopy(characters, screen.marks_beyond_ascii(row)), colours);
}

// A row's used characters in UTF-8, for a row that is not plain ASCII.
char *write_marked_row(char *to, const char *row, std::size_t used, const RowMarks &marks) {
  return MarkedCopy(row, marks).write(to, used);
}

void append_text_warrior(std::string &out, const FinishedWarrior &finished) {
  append_text_sheet(out, finished.screen);
}

void append_ansi_warrior(std::string &out, const FinishedWarrior &finished) {
  if (finished.colour_runs != nullptr) {
    append_ansi_sheet(out, finished.screen, *finished.colour_runs);
  } else {
    append_ansi_sheet(out, finished.screen);
  }
}

// Sheets are set apart by one empty line; JSON Lines need no separator.
constexpr std::array formats = {
    OutputFormat{"text", "la hoja tal como sale en la pantalla", SheetOnScreen::characters, "\n",
                 append_text_warrior},
    OutputFormat{"ansi", "la misma en color", SheetOnScreen::with_colour_runs, "\n",
                 append_ansi_warrior},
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

// Written on the stack and appended at once, as the ANSI sheet is.
void append_text_sheet(std::string &out, const Screen &screen) {
  std::array<char, (utf8_room * screen_columns + 1) * text_area_rows + screen_columns> sheet;
  char *end = sheet.data();
  for (int row = 1; row <= text_area_rows; ++row) {
    const UsedRow used = screen.used_row(row);
    if (used.plain_ascii) [[likely]] {
      std::memcpy(end, screen.characters(row).data(), screen_columns);
      end += used.characters.size();
    } else {
      end = write_marked_row(end, screen.characters_to_end(row).data(), used.characters.size(),
                             screen.marks_beyond_ascii(row));
    }
    *end++ = '\n';
  }
  out.append(sheet.data(), end);
}

// The whole sheet is written on the stack and appended at once: rows are
// short, and an append for each costs about as much as writing it.
void append_ansi_sheet(std::string &out, const Screen &screen) {
  append_ansi_sheet(out, screen, ColourRuns::of(screen));
}

void append_ansi_sheet(std::string &out, const Screen &screen, const ColourRuns &colours) {
  constexpr std::size_t longest_row = (sgr_room + utf8_room) * screen_columns + reset.size() + 1;
  std::array<char, longest_row * text_area_rows + screen_columns> sheet;
  char *end = sheet.data();
  for (int row = 1; row <= text_area_rows; ++row) {
    end = write_ansi_row(end, screen, row, colours.row(row));
    *end++ = '\n';
  }
  out.append(sheet.data(), end);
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
