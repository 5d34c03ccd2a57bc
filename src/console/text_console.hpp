#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour_runs.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace guerrero {

// The number's text as the screen shows it: a blank or a minus sign, then
// up to 7 significant digits in fixed form ('.25', '15', '2500000') or in
// exponent form ('1E+07', '1.234568E+07').
std::string format_number(float value);

// The outcome of parsing one typed line as a number.
struct NumberLine {
  enum class Verdict { number, overflow, redo };
  Verdict verdict = Verdict::redo;
  float value = 0.0F;
};

// A blank line is 0; one number with optional sign, fraction and exponent,
// blanks around it, is its value rounded to single precision; a number too
// large for single precision overflows; anything else must be typed again.
NumberLine parse_number_line(std::string_view line);

// Where a console keeps the colours of what it writes: in the screen's
// cells, as the program shows them; as runs beside the screen, for a
// batch that writes them as colour sequences; or nowhere, for a batch
// that writes the characters alone. The screen holds the characters in
// every case.
enum class ColourKeeping { on_screen, as_runs, nowhere };

// The 80x25 colour text console: an in-memory screen with the cursor and
// printing rules of the program, the typed line of a number prompt and the
// tones asked for. It never waits: whoever drives the program hands it the
// keys and shows it on a Terminal.
class TextConsole {
public:
  // The longest typed line; further keys are ignored.
  static constexpr std::size_t max_line_length = 255;

  // Blanks every cell in the current background; the cursor goes home.
  // Tones asked for and not yet sounded go with the screen.
  void clear_screen();
  // Inline, as are the moves: a sheet sets its colours some fifty times,
  // and a call costs several times the store.
  void set_colour(int foreground) { set_colour(foreground, colours_.background); }
  // Both colours in one store: every print reads them as one, and a read
  // that spans two stores waits until both have reached the cache, where
  // one that a single store covers takes its value straight from that store.
  void set_colour(int foreground, int background) {
    const Colours colours{static_cast<std::uint8_t>(foreground),
                          static_cast<std::uint8_t>(background)};
    std::uint16_t both = 0;
    static_assert(sizeof both == sizeof colours);
    std::memcpy(&both, &colours, sizeof both);
    std::memcpy(static_cast<void *>(&colours_), &both, sizeof both);
  }
  // Rows 1 to 25, columns 1 to 80; ends a pending wrap.
  void move_cursor(int row, int column) {
    cursor_ = {std::clamp(row, 1, screen_rows), std::clamp(column, 1, screen_columns)};
    changed_ = true;
  }
  // Inline, as nearly every text printed fits the room left in its row:
  // a sheet prints some seventy, most of them labels whose length the
  // compiler knows.
  void print_text(std::string_view text, bool line_end_after) {
    const auto room = static_cast<std::size_t>(screen_columns + 1 - cursor_.column);
    if (!text.empty() && text.size() <= room) [[likely]] {
      write_in_row(text);
    } else {
      print_text_across_rows(text);
    }
    if (line_end_after) {
      line_end();
    }
  }
  void print_number(float value, bool line_end);
  // A text, a number and a text, each printed as print_text and
  // print_number print it: in one piece when all three fit the room left
  // in the row, as a sheet's labels and their numbers always do.
  void print_with_number(std::string_view before, float value, std::string_view after,
                         bool line_end_after);
  // From now on prints keep their colours so. Kept anywhere but on the
  // screen, they leave its colours as they stand: a batch whose output
  // reads only the characters, or the colours' runs, would spend a third
  // of a sheet's printing on every cell's colours otherwise.
  // Runs kept from now on start from the screen's cells as they stand.
  void keep_colours(ColourKeeping keeping) {
    if (keeping == ColourKeeping::as_runs && keeping_ != ColourKeeping::as_runs) {
      colour_runs_ = ColourRuns::of(screen_);
    }
    keeping_ = keeping;
  }

  // A number prompt: writes the prompt and "? " and shows the cursor for
  // the typed line that follows.
  void start_number_line(std::string_view prompt);
  // One key of the typed line, echoed (Backspace erases). Enter gives the
  // number when the line holds one; otherwise it answers "Redo from start"
  // (after "Overflow" for a number too large) and prompts again.
  std::optional<float> type_number_line_key(const Key &key);

  // A tone of `frequency` hertz for `ticks` eighteenths of a second; it
  // sounds when the screen is next shown, after the screen.
  void play_tone(float frequency, float ticks);

  // Shows the screen on the terminal if it changed since it was last shown,
  // then sounds the tones asked for since.
  void refresh(Terminal &terminal);
  // The same, even when nothing changed.
  void present(Terminal &terminal);

  const Screen &screen() const { return screen_; }
  // The screen's colours when they are kept as runs.
  const ColourRuns &colour_runs() const { return colour_runs_; }
  Position cursor() const { return cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  Colours colours() const { return colours_; }

private:
  void print_text_across_rows(std::string_view text);
  [[gnu::noinline]] void print_other_number(float value, bool line_end_after);
  [[gnu::noinline]] void print_in_pieces(std::string_view before, float value,
                                         std::string_view after, bool line_end_after);
  void write_run(std::string_view text);
  // The three pieces as write_in_row writes them one after another.
  void write_with_number_in_row(std::string_view before, const NumberText &number,
                                std::string_view after) {
    const std::size_t length = before.size() + number.length + after.size();
    const Position at = cursor_;
    keep_colours_of_run(length);
    screen_.write_characters_with_number(at.row, at.column, before, number, after);
    cursor_.column = at.column + static_cast<int>(length);
    changed_ = true;
  }
  void write_in_row(std::string_view piece) {
    keep_colours_of_run(piece.size());
    screen_.write_characters(cursor_.row, cursor_.column, piece);
    cursor_.column += static_cast<int>(piece.size());
    changed_ = true;
  }
  // The colours of the cells a print is about to write from the cursor on.
  // On the screen they are painted out of line: only the program and the
  // page keep them there, which print a sheet when a key asks for it, and
  // the batch's prints keep the few registers they need without them.
  void keep_colours_of_run(std::size_t length) {
    if (keeping_ == ColourKeeping::as_runs) {
      note_colour_run(length);
    } else if (keeping_ == ColourKeeping::on_screen) {
      paint_colours_on_screen(length);
    }
  }
  [[gnu::noinline]] void paint_colours_on_screen(std::size_t length);
  // Before the characters go in: the compiler takes any byte stored as
  // possibly a part of the cursor or the colours, and would read both again.
  void note_colour_run(std::size_t length) {
    const auto first = static_cast<std::size_t>(cursor_.column - 1);
    colour_runs_.paint(cursor_.row, first, first + length, colours_);
  }
  void line_end() {
    cursor_.column = 1;
    if (cursor_.row >= text_area_rows) [[unlikely]] {
      scroll_at_bottom();
    } else {
      ++cursor_.row;
    }
    changed_ = true;
  }
  void scroll_at_bottom();
  void scroll();
  void blank_row(int row);
  void answer_redo(NumberLine::Verdict verdict);
  void erase_character_before_cursor();
  void set_cursor_visible(bool visible);

  Screen screen_;
  // Blanks in `blank_screen_colours_`, as a clear in those colours leaves
  // the screen. A batch clears the screen for every sheet, and copying a
  // whole screen takes a small part of the time of blanking it cell by cell.
  Screen blank_screen_;
  Colours blank_screen_colours_;
  Position cursor_;
  Colours colours_;
  bool cursor_visible_ = false;
  // Painting is slow on a real terminal, so the screen goes out only when
  // something changed.
  bool changed_ = true;
  ColourKeeping keeping_ = ColourKeeping::on_screen;
  ColourRuns colour_runs_;
  std::vector<Tone> tones_;
  std::string_view prompt_;
  std::string typed_line_;
};

} // namespace guerrero
