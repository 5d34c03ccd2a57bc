#include "console/text_console.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "text/c_locale_numbers.hpp"
#include "text/short_copy.hpp"
#include "text/small_numbers.hpp"

namespace guerrero {

namespace {

constexpr int significant_digits = 7;
// Fixed form holds at most this many digits on either side of the point.
constexpr int fixed_form_digits = 7;

// A positive decimal value d.ddd × 10^exponent, its digits without the point.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The first digits of the exact decimal expansion of `magnitude`. A double
// holds every float exactly, and no float needs more than about 112
// significant digits, so 120 digits after the first leave nothing to round:
// the screen rounds half up, which printf-style rounding (half to even) would
// get wrong on exact ties. glibc and musl both print every digit exactly.
Decimal exact_decimal(float magnitude, std::size_t digit_count) {
  std::array<char, 160> text{};
  const int length =
      std::snprintf(text.data(), text.size(), "%.120e", static_cast<double>(magnitude));
  const std::string_view written(text.data(), static_cast<std::size_t>(length));
  const std::size_t exponent_at = written.find('e');
  Decimal decimal;
  decimal.digits.push_back(written[0]);
  decimal.digits.append(written.substr(2, digit_count - 1));
  const std::string_view exponent = written.substr(exponent_at + 1);
  const char *exponent_start = exponent.data() + (exponent.front() == '+' ? 1 : 0);
  std::from_chars(exponent_start, exponent.data() + exponent.size(), decimal.exponent);
  return decimal;
}

// Rounds to 7 significant digits, a digit of 5 or more in the eighth place
// rounding up, and drops the trailing zeros (keeping one digit).
Decimal round_to_significant(float magnitude) {
  Decimal decimal = exact_decimal(magnitude, significant_digits + 1);
  const bool round_up = decimal.digits.back() >= '5';
  decimal.digits.pop_back();
  if (round_up) {
    auto digit = decimal.digits.rbegin();
    while (digit != decimal.digits.rend() && *digit == '9') {
      *digit++ = '0';
    }
    if (digit == decimal.digits.rend()) {
      decimal.digits.insert(decimal.digits.begin(), '1');
      decimal.digits.pop_back();
      ++decimal.exponent;
    } else {
      ++*digit;
    }
  }
  const std::size_t last = decimal.digits.find_last_not_of('0');
  decimal.digits.resize(last == std::string::npos ? 1 : last + 1);
  return decimal;
}

bool fits_fixed_form(const Decimal &decimal) {
  const int digit_count = static_cast<int>(decimal.digits.size());
  const int before_point = decimal.exponent >= 0 ? decimal.exponent + 1 : 0;
  const int after_point = std::max(0, digit_count - 1 - decimal.exponent);
  return before_point <= fixed_form_digits && after_point <= fixed_form_digits;
}

std::string fixed_form(const Decimal &decimal) {
  const std::string &digits = decimal.digits;
  std::string text;
  if (decimal.exponent < 0) {
    text.push_back('.');
    text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
    text.append(digits);
    return text;
  }
  const auto integer_length = static_cast<std::size_t>(decimal.exponent + 1);
  if (digits.size() <= integer_length) {
    text.append(digits);
    text.append(integer_length - digits.size(), '0');
    return text;
  }
  text.append(digits, 0, integer_length);
  text.push_back('.');
  text.append(digits, integer_length);
  return text;
}

std::string exponent_form(const Decimal &decimal) {
  std::string text(1, decimal.digits.front());
  if (decimal.digits.size() > 1) {
    text.push_back('.');
    text.append(decimal.digits, 1);
  }
  text += decimal.exponent < 0 ? "E-" : "E+";
  const int power = std::abs(decimal.exponent);
  if (power < 10) {
    text += '0';
  }
  return text + std::to_string(power);
}

bool is_blank(char character) {
  return character == ' ' || character == '\t';
}
bool is_digit(char character) {
  return character >= '0' && character <= '9';
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string_view take_digits(std::string_view text, std::size_t &at) {
  const std::size_t start = at;
  while (at < text.size() && is_digit(text[at])) {
    ++at;
  }
  return text.substr(start, at - start);
}

// The shape of one typed number: sign, mantissa digits and exponent.
struct NumberShape {
  bool negative = false;
  std::string_view unsigned_text;
  std::string_view integer_digits;
  std::string_view fraction_digits;
};

// Accepts [+-] digits [. digits] [E|e [+-] digits], with at least one
// mantissa digit, and nothing else.
std::optional<NumberShape> scan_number(std::string_view text) {
  NumberShape shape;
  std::size_t at = 0;
  if (text[at] == '+' || text[at] == '-') {
    shape.negative = text[at++] == '-';
  }
  shape.unsigned_text = text.substr(at);
  shape.integer_digits = take_digits(text, at);
  if (at < text.size() && text[at] == '.') {
    shape.fraction_digits = take_digits(text, ++at);
  }
  if (shape.integer_digits.empty() && shape.fraction_digits.empty()) {
    return std::nullopt;
  }
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      ++at;
    }
    if (take_digits(text, at).empty()) {
      return std::nullopt;
    }
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  return shape;
}

constexpr char backspace_key = 8;
constexpr char delete_key = 127;
constexpr char enter_key = 13;

bool is_printable(const Key &key) {
  if (key.size() != 1) {
    return false;
  }
  const auto code = static_cast<unsigned char>(key.front());
  return code >= 32 && code != delete_key;
}

bool is_backspace(const Key &key) {
  return key.size() == 1 && (key.front() == backspace_key || key.front() == delete_key);
}

} // namespace

// The general rules would take the long way to find whole numbers of up
// to seven digits, whose text is their plain digits.
std::string format_number(float value) {
  if (const std::optional<NumberText> whole = number_text_of(value)) {
    const auto text = whole->bytes();
    return {text.data(), whole->length - 1};
  }
  std::string text(1, value < 0 ? '-' : ' ');
  if (!std::isfinite(value)) {
    text.append(std::isnan(value) ? "nan" : "inf");
    return text;
  }
  const Decimal decimal = round_to_significant(std::fabs(value));
  text.append(fits_fixed_form(decimal) ? fixed_form(decimal) : exponent_form(decimal));
  return text;
}

NumberLine parse_number_line(std::string_view line) {
  const std::string_view text = trim_blanks(line);
  if (text.empty()) {
    return {NumberLine::Verdict::number, 0.0F};
  }
  const std::optional<NumberShape> shape = scan_number(text);
  if (!shape) {
    return {};
  }
  // The scan has checked the grammar, so the whole text is read; a number
  // too small for single precision reads as 0 or a subnormal.
  const float magnitude = read_float_in_c_locale(std::string(shape->unsigned_text)).value;
  if (std::isinf(magnitude)) {
    return {NumberLine::Verdict::overflow, 0.0F};
  }
  // The screen has no negative zero: "-0" is plain 0.
  const float value = shape->negative ? -magnitude : magnitude;
  return {NumberLine::Verdict::number, value == 0.0F ? 0.0F : value};
}

void TextConsole::clear_screen() {
  if (blank_screen_colours_ != colours_) {
    for (int row = 1; row <= screen_rows; ++row) {
      blank_screen_.fill_row(row, {' ', colours_});
    }
    blank_screen_colours_ = colours_;
  }
  if (keeping_ == ColourKeeping::on_screen) {
    screen_ = blank_screen_;
  } else {
    screen_.copy_characters(blank_screen_);
    // Runs that no print paints are left as they stand: a batch that
    // writes the characters alone would spend a third of a clear on them.
    if (keeping_ == ColourKeeping::as_runs) {
      colour_runs_.clear(colours_);
    }
  }
  cursor_ = {};
  changed_ = true;
  // A tone goes with the screen it was asked on. A console never shown,
  // as a batch's is, would otherwise keep one for every sheet.
  tones_.clear();
}

// A text too long for the room left starts on the next row, unless the
// cursor stands at the start of one already.
void TextConsole::print_text_across_rows(std::string_view text) {
  const auto room = static_cast<std::size_t>(screen_columns + 1 - cursor_.column);
  if (cursor_.column > 1 && text.size() > room) {
    line_end();
  }
  write_run(text);
}

// Nearly every number on a sheet has its text in two words, made in
// registers, and fits the room left in its row, where the words go
// straight in; the rest go the general way, out of line, so that this one
// keeps to the few registers it needs.
void TextConsole::print_number(float value, bool line_end_after) {
  const std::optional<NumberText> number = number_text_of(value);
  const auto room = static_cast<std::size_t>(screen_columns + 1 - cursor_.column);
  if (!number || number->length > room) [[unlikely]] {
    print_other_number(value, line_end_after);
    return;
  }
  write_with_number_in_row({}, *number, {});
  if (line_end_after) {
    line_end();
  }
}

// One print for the three pieces writes what three would, as they all
// stand in the row where the first starts. They go straight into the row:
// put together first, each piece's stores would still be on their way
// when the copy into the row read them back, and it would wait for them.
void TextConsole::print_with_number(std::string_view before, float value, std::string_view after,
                                    bool line_end_after) {
  const std::optional<NumberText> number = number_text_of(value);
  const auto room = static_cast<std::size_t>(screen_columns + 1 - cursor_.column);
  if (!number || before.size() + number->length + after.size() > room) [[unlikely]] {
    print_in_pieces(before, value, after, line_end_after);
    return;
  }
  write_with_number_in_row(before, *number, after);
  if (line_end_after) {
    line_end();
  }
}

void TextConsole::paint_colours_on_screen(std::size_t length) {
  screen_.write_colours(cursor_.row, cursor_.column, length, colours_);
}

void TextConsole::print_in_pieces(std::string_view before, float value, std::string_view after,
                                  bool line_end_after) {
  print_text(before, false);
  print_number(value, false);
  print_text(after, line_end_after);
}

// A number beyond the room left in its row, or with a fraction, one of
// eight digits and more, or none at all, in its general form.
void TextConsole::print_other_number(float value, bool line_end_after) {
  const std::optional<NumberText> number = number_text_of(value);
  if (!number) {
    print_text(format_number(value) + " ", line_end_after);
    return;
  }
  const auto text = number->bytes();
  // Bounded where the compiler sees it, which then sees the copy of the
  // text, inlined here, stay within it.
  print_text({text.data(), std::min(number->length, NumberText::longest)}, line_end_after);
}

void TextConsole::start_number_line(std::string_view prompt) {
  prompt_ = prompt;
  typed_line_.clear();
  print_text(prompt, false);
  print_text("? ", false);
  set_cursor_visible(true);
}

std::optional<float> TextConsole::type_number_line_key(const Key &key) {
  if (key == Key(1, enter_key)) {
    set_cursor_visible(false);
    line_end();
    const NumberLine parsed = parse_number_line(typed_line_);
    if (parsed.verdict == NumberLine::Verdict::number) {
      return parsed.value;
    }
    answer_redo(parsed.verdict);
    start_number_line(prompt_);
  } else if (is_backspace(key) && !typed_line_.empty()) {
    erase_character_before_cursor();
    typed_line_.pop_back();
  } else if (is_printable(key) && typed_line_.size() < max_line_length) {
    write_run(key);
    typed_line_ += key;
  }
  return std::nullopt;
}

void TextConsole::answer_redo(NumberLine::Verdict verdict) {
  if (verdict == NumberLine::Verdict::overflow) {
    line_end();
    print_text("Overflow", false);
  }
  line_end();
  print_text("Redo from start", true);
}

void TextConsole::play_tone(float frequency, float ticks) {
  tones_.push_back({frequency, ticks});
}

void TextConsole::refresh(Terminal &terminal) {
  if (changed_) {
    terminal.present(screen_, cursor_, cursor_visible_);
    changed_ = false;
  }
  for (const Tone tone : tones_) {
    terminal.play_tone(tone);
  }
  tones_.clear();
}

void TextConsole::present(Terminal &terminal) {
  changed_ = true;
  refresh(terminal);
}

// Writes the text at the cursor row by row; a character that would stand
// past column 80 goes to the next row.
void TextConsole::write_run(std::string_view text) {
  while (!text.empty()) {
    if (cursor_.column > screen_columns) {
      line_end();
    }
    const auto room = static_cast<std::size_t>(screen_columns + 1 - cursor_.column);
    const std::string_view piece = text.substr(0, room);
    write_in_row(piece);
    text.remove_prefix(piece.size());
  }
}

void TextConsole::scroll_at_bottom() {
  cursor_.row = text_area_rows;
  scroll();
}

void TextConsole::scroll() {
  for (int row = 1; row < text_area_rows; ++row) {
    screen_.copy_row(row + 1, row);
    if (keeping_ == ColourKeeping::as_runs) {
      colour_runs_.copy_row(row + 1, row);
    }
  }
  blank_row(text_area_rows);
}

void TextConsole::blank_row(int row) {
  screen_.fill_row(row, {' ', colours_});
  if (keeping_ == ColourKeeping::as_runs) {
    colour_runs_.fill_row(row, colours_);
  }
}

// The character before the cursor is on the row above when the cursor
// stands at column 1 after a wrap.
void TextConsole::erase_character_before_cursor() {
  if (cursor_.column > 1) {
    --cursor_.column;
  } else if (cursor_.row > 1) {
    --cursor_.row;
    cursor_.column = screen_columns;
  } else {
    return;
  }
  screen_.set(cursor_.row, cursor_.column, {' ', colours_});
  if (keeping_ == ColourKeeping::as_runs) {
    const auto column = static_cast<std::size_t>(cursor_.column - 1);
    colour_runs_.paint(cursor_.row, column, column + 1, colours_);
  }
  changed_ = true;
}

void TextConsole::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;
  changed_ = true;
}

} // namespace guerrero
