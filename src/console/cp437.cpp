/*
 * Converts text between UTF-8 and code page 437, dropping on the way in each character that has no
 * byte there.
 */
#include "console/cp437.hpp"

namespace guerrero::cp437 {

std::string from_utf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    // decode_utf8 moves `at` past what it read, which is what ends the loop.
    if (const auto byte = byte_of(decode_utf8(utf8, at))) {
      text.push_back(static_cast<char>(*byte));
    }
  }
  return text;
}

namespace {

void append_utf8(std::string &out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

} // namespace

std::string to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char byte : text) {
    // A plain char may be signed, so without the cast a byte from 0x80 up could index before the
    // table.
    append_utf8(out, code_points[static_cast<unsigned char>(byte)]);
  }
  return out;
}

} // namespace guerrero::cp437
