#include "formats/sheet_text.hpp"

#include <algorithm>
#include <optional>

#include "console/text_console.hpp"
#include "text/small_numbers.hpp"

namespace guerrero {

SheetNumber::SheetNumber(float value) {
  if (const std::optional<NumberText> whole = number_text_of(value)) {
    whole_digits_ = whole->bytes();
    text_ = {whole_digits_.data(), whole->length - 1};
  } else {
    other_ = format_number(value);
    text_ = other_;
  }
  text_.remove_prefix(text_.front() == ' ' ? 1 : 0);
}

char *SheetBuffer::flush_held(std::string &out, char *start, const char *at) {
  out.append(start, static_cast<std::size_t>(at - start));
  return start;
}

char *SheetBuffer::put_piece(std::string &out, char *start, char *at, std::string_view utf8) {
  if (utf8.size() + markup_room > room_after(start, at)) [[unlikely]] {
    at = flush_held(out, start, at);
    if (utf8.size() + markup_room > capacity) {
      out += utf8;
      return at;
    }
  }
  // An empty view may hold no pointer at all, which memcpy must not be
  // given.
  if (!utf8.empty()) {
    std::memcpy(at, utf8.data(), utf8.size());
  }
  return at + utf8.size();
}

char *SheetBuffer::add_text_past_room(std::string &out, char *start, char *at,
                                      std::string_view cp437_text, const ByteForms &forms) {
  while (!cp437_text.empty()) {
    const std::size_t room = std::max(room_after(start, at), markup_room) - markup_room;
    const std::size_t fitting = std::min(room / ByteForms::longest, cp437_text.size());
    if (fitting == 0) {
      at = flush_held(out, start, at);
    } else {
      at = write_each_form(at, cp437_text.substr(0, fitting), forms);
      cp437_text.remove_prefix(fitting);
    }
  }
  return room_after(start, at) < markup_room ? flush_held(out, start, at) : at;
}

char *SheetBuffer::write_forms(char *at, std::string_view cp437_text, const ByteForms &forms) {
  return write_each_form(at, cp437_text, forms);
}

// The same digits the screen's rule writes after its blank, two at a time.
char *SheetBuffer::write_digits(char *at, std::uint32_t whole) {
  // Seven digits at most, written as four pairs: the first pair of a
  // number with an odd count of digits starts with a digit left out.
  constexpr std::size_t digit_room = 8;
  std::array<char, digit_room + overrun> digits;
  char *first = digits.data() + digit_room;
  std::uint32_t rest = whole;
  for (; rest >= 100; rest /= 100) {
    first -= 2;
    std::memcpy(first, &digit_pairs[2 * (rest % 100)], 2);
  }
  // One or two digits are left.
  first -= 2;
  std::memcpy(first, &digit_pairs[2 * rest], 2);
  first += rest < 10 ? 1 : 0;
  std::memcpy(at, first, overrun);
  return at + (digits.data() + digit_room - first);
}

char *SheetBuffer::put_number(std::string &out, char *start, char *at, float value) {
  constexpr float plain_digits_below = 1e7F;
  if (value >= 0 && value < plain_digits_below &&
      static_cast<float>(static_cast<std::uint32_t>(value)) == value &&
      room_after(start, at) >= overrun + markup_room) {
    const auto whole = static_cast<std::uint32_t>(value);
    if (whole < 100) {
      // Most figures: one or two digits, the first of a pair or both.
      const bool one_digit = whole < 10;
      std::memcpy(at, &digit_pairs[2 * whole + (one_digit ? 1 : 0)], 2);
      return at + (one_digit ? 1 : 2);
    }
    return write_digits(at, whole);
  }
  return put_other_number(out, start, at, value);
}

char *SheetBuffer::put_other_number(std::string &out, char *start, char *at, float value) {
  const SheetNumber number(value);
  return put_piece(out, start, at, number.text());
}

} // namespace guerrero
