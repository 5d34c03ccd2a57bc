/*
 * Makes a value fit to print by walking it one UTF-8 sequence at a time. A strict decoder either
 * returns a character and its length or rejects the bytes; rejected bytes and characters that
 * steer the terminal become escapes, and the rest is copied as it came. The walk moves on by at
 * least one byte each time, so it ends on any input.
 */
#include "text/message_text.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace guerrero {

namespace {

constexpr std::string_view hex_digits = "0123456789abcdef";

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

// One well-formed UTF-8 sequence at the start of `text`: no overlong form,
// no surrogate, nothing beyond U+10FFFF.
std::optional<Decoded> well_formed_utf8(std::string_view text) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return Decoded{lead, 1};
  }
  // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards only values past U+10FFFF, so
  // they get length 0, as does a stray continuation byte.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) {
    return std::nullopt;
  }
  // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. C3 A9
  // gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    if ((byte(at) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    code_point = (code_point << 6) | (byte(at) & 0x3F);
  }
  const bool overlong =
      (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (overlong || surrogate || code_point > 0x10FFFF) {
    return std::nullopt;
  }
  return Decoded{code_point, length};
}

// The characters that steer a terminal or the direction of the text
// rather than show themselves: C0 and C1 controls, DEL, and the line and
// direction marks of Unicode.
bool is_control(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) || code_point == 0x061C ||
         code_point == 0x200E || code_point == 0x200F ||
         (code_point >= 0x2028 && code_point <= 0x202E) ||
         (code_point >= 0x2066 && code_point <= 0x2069);
}

std::optional<char> named_escape(char32_t code_point) {
  constexpr std::array<std::pair<char32_t, char>, 9> names = {{
      {0x07, 'a'},
      {0x08, 'b'},
      {0x09, 't'},
      {0x0A, 'n'},
      {0x0B, 'v'},
      {0x0C, 'f'},
      {0x0D, 'r'},
      {0x1B, 'e'},
      {0x5C, '\\'},
  }};
  for (const auto &[named, letter] : names) {
    if (named == code_point) {
      return letter;
    }
  }
  return std::nullopt;
}

void append_hex(std::string &out, std::uint32_t value, int digits) {
  for (int digit = digits - 1; digit >= 0; --digit) {
    out += hex_digits[(value >> (4 * digit)) & 0xF];
  }
}

void append_escape(std::string &out, char32_t code_point) {
  if (const std::optional<char> letter = named_escape(code_point)) {
    out += '\\';
    out += *letter;
  } else if (code_point < 0x80) {
    out += "\\x";
    append_hex(out, code_point, 2);
  } else {
    out += "\\u";
    append_hex(out, code_point, 4);
  }
}

} // namespace

std::string escaped_for_message(std::string_view value) {
  std::string shown;
  std::size_t at = 0;
  while (at < value.size()) {
    const std::optional<Decoded> decoded = well_formed_utf8(value.substr(at));
    if (!decoded) {
      shown += "\\x";
      append_hex(shown, static_cast<unsigned char>(value[at]), 2);
      // One byte only, so that what follows a broken lead is read afresh: 0xC3 before "A" shows as
      // \xc3A.
      ++at;
      continue;
    }
    if (is_control(decoded->code_point) || decoded->code_point == U'\\') {
      append_escape(shown, decoded->code_point);
    } else {
      shown += value.substr(at, decoded->length);
    }
    at += decoded->length;
  }
  return shown;
}

} // namespace guerrero
