#pragma once

#include <string>
#include <string_view>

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

// The 80x25 colour text console: an in-memory screen with the cursor and
// printing rules of the program, and a keyboard, a speaker and an end, all
// reached through a Terminal.
class TextConsole {
public:
  // The longest line read_number_line accepts; further keys are ignored.
  static constexpr std::size_t max_line_length = 255;

  explicit TextConsole(Terminal &terminal) : terminal_(&terminal) {}

  // Blanks every cell in the current background; the cursor goes home.
  void clear_screen();
  void set_colour(int foreground);
  void set_colour(int foreground, int background);
  // Rows 1 to 25, columns 1 to 80; ends a pending wrap.
  void move_cursor(int row, int column);
  void print_text(std::string_view text, bool line_end);
  void print_number(float value, bool line_end);

  // The oldest waiting key or the empty key; never waits.
  Key poll_key();
  // The next key; waits for it without spending CPU.
  Key wait_key();

  // Writes the prompt and "? ", reads a line with echo until it holds a
  // number, and returns that number.
  float read_number_line(std::string_view prompt);

  void play_tone(float frequency, float ticks);

  // Shows the final screen, then ends the program with status 0.
  [[noreturn]] void end_program();

  const Screen &screen() const { return screen_; }
  Position cursor() const { return cursor_; }
  Colours colours() const { return colours_; }

private:
  void write_character(unsigned char character);
  void line_end();
  void scroll();
  void blank_row(int row);
  void present();
  // Painting is slow on a real terminal and key waits poll in a loop, so
  // the screen goes out only when something changed.
  void present_if_changed();
  std::string read_line();
  void erase_character_before_cursor();
  void set_cursor_visible(bool visible);

  Terminal *terminal_;
  Screen screen_;
  // Blanks in `blank_screen_colours_`, as a clear in those colours leaves
  // the screen. A batch clears the screen for every sheet, and copying a
  // whole screen takes a small part of the time of blanking it cell by cell.
  Screen blank_screen_;
  Colours blank_screen_colours_;
  Position cursor_;
  Colours colours_;
  bool cursor_visible_ = false;
  bool changed_ = true;
};

} // namespace guerrero
