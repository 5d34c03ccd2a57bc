#include "batch/sheet_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "console/text_console.hpp"

namespace guerrero {

// format_number shows a whole number below ten million as its plain
// digits, which are written here without building its string; a test
// holds the two to the same text.
SheetNumber::SheetNumber(float value) {
  if (value == std::floor(value) && std::fabs(value) < 1e7F) {
    char *digits = whole_digits_.data();
    if (value < 0) {
      *digits++ = '-';
    }
    const char *end = std::to_chars(digits, whole_digits_.data() + whole_digits_.size(),
                                    static_cast<std::int32_t>(std::fabs(value)))
                          .ptr;
    text_ = {whole_digits_.data(), static_cast<std::size_t>(end - whole_digits_.data())};
    return;
  }
  other_ = format_number(value);
  text_ = other_;
  text_.remove_prefix(text_.front() == ' ' ? 1 : 0);
}

void append_sheet_number(std::string &out, float value) {
  out += SheetNumber(value).text();
}

void append_strength(std::string &out, const Warrior &warrior) {
  append_sheet_number(out, warrior.strength);
  if (warrior.strength == 18) {
    out += '/';
    if (warrior.strength_percentile == 100) {
      out += "00";
    } else {
      append_sheet_number(out, warrior.strength_percentile);
    }
  }
}

} // namespace guerrero
