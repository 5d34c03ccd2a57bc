#include "formats/sheet_text.hpp"

#include <algorithm>

#include "console/text_console.hpp"

namespace guerrero {

SheetNumber::SheetNumber(float value) {
  if (is_plain_whole_number(value)) {
    const char *end = write_plain_whole_number(whole_digits_.data(), value);
    text_ = {whole_digits_.data(), static_cast<std::size_t>(end - whole_digits_.data())};
  } else {
    other_ = format_number(value);
    text_ = other_;
  }
  text_.remove_prefix(text_.front() == ' ' ? 1 : 0);
}

void SheetBuffer::add_text_past_room(std::string_view cp437_text, const ByteForms &forms) {
  while (!cp437_text.empty()) {
    const std::size_t fitting = std::min(room() / ByteForms::longest, cp437_text.size());
    if (fitting == 0) {
      flush();
    } else {
      add_text(cp437_text.substr(0, fitting), forms);
      cp437_text.remove_prefix(fitting);
    }
  }
}

namespace {

// "00" to "99", two digits at a time.
constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t number = 0; number < 100; ++number) {
    pairs[2 * number] = static_cast<char>('0' + number / 10);
    pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
  }
  return pairs;
}();

} // namespace

// Nearly every figure is a whole number from 0 to 9,999,999, whose digits
// are written here at once; the screen's rule writes the same digits after
// the blank the sheet leaves out, and every other number.
void SheetBuffer::add_number(float value) {
  constexpr float plain_digits_below = 1e7F;
  constexpr std::size_t most_digits = 7;
  if (value >= 0 && value < plain_digits_below) {
    const auto whole = static_cast<std::uint32_t>(value);
    if (static_cast<float>(whole) == value) {
      if (room() < overrun) [[unlikely]] {
        flush();
      }
      std::array<char, most_digits + overrun> digits;
      char *first = digits.data() + most_digits;
      std::uint32_t rest = whole;
      for (; rest >= 100; rest /= 100) {
        first -= 2;
        std::memcpy(first, &digit_pairs[2 * (rest % 100)], 2);
      }
      // One or two digits are left.
      first -= 2;
      std::memcpy(first, &digit_pairs[2 * rest], 2);
      first += rest < 10 ? 1 : 0;
      std::memcpy(at_, first, overrun);
      at_ += digits.data() + most_digits - first;
      return;
    }
  }
  *this += SheetNumber(value).text();
}

void SheetBuffer::add_past_room(std::string_view utf8) {
  flush();
  if (utf8.size() > capacity) {
    out_ += utf8;
  } else {
    *this += utf8;
  }
}

void append_strength(SheetBuffer &out, const Warrior &warrior) {
  out.add_number(warrior.strength);
  if (warrior.strength == 18) {
    out += '/';
    if (warrior.strength_percentile == 100) {
      out += "00";
    } else {
      out.add_number(warrior.strength_percentile);
    }
  }
}

} // namespace guerrero
