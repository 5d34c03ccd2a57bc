#include "formats/sheet_text.hpp"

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
