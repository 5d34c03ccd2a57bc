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

// The text goes in as many pieces as the buffer takes. The write position
// stays in a local: a store through a char pointer could be the member's
// own bytes, which would have it read again after every byte.
void SheetBuffer::add_text(std::string_view cp437_text, const ByteForms &forms) {
  while (!cp437_text.empty()) {
    const std::size_t fitting = std::min(room() / ByteForms::longest, cp437_text.size());
    if (fitting == 0) {
      flush();
      continue;
    }
    char *at = at_;
    for (const char byte : cp437_text.substr(0, fitting)) {
      const ByteForms::Form &form = forms[static_cast<unsigned char>(byte)];
      std::memcpy(at, form.data(), form.size());
      at += form[ByteForms::longest];
    }
    at_ = at;
    cp437_text.remove_prefix(fitting);
  }
}

void SheetBuffer::add_number(float value) {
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
