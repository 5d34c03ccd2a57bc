/*
 * Turns a raw key from the terminal library into the program's one- or two-character key. The raw
 * key's flag picks the path: library codes are tried against the F1 to F12 range and then a table,
 * characters against a few control codes and then code page 437. Either path ends in the empty key
 * when nothing matches.
 */
#include "console/key_decoding.hpp"

#include <array>
#include <utility>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr char enter = '\r';
constexpr char backspace = '\b';
constexpr char delete_character = 0x7F;
// A PC keyboard has no key that gives code 0 alone: Ctrl+@ arrives as the
// extended key with scan code 3, and so does a NUL from the terminal.
constexpr unsigned char ctrl_at_scan_code = 3;
constexpr char32_t first_printable = 0x20;

Key extended(unsigned char scan_code) {
  // The braces make a two-character string; in parentheses the pair would be read as a count and a
  // character.
  return Key{'\0', static_cast<char>(scan_code)};
}

unsigned char function_key_scan_code(int number) {
  if (number <= 10) {
    // F1 gives 59 and F10 68, but F11 and F12 give 133 and 134, so one offset cannot serve all
    // twelve.
    return static_cast<unsigned char>(58 + number);
  }
  return static_cast<unsigned char>(122 + number);
}

Key decode_function_key(int code, const FunctionKeyCodes &codes) {
  if (code > codes.f0 && code <= codes.f0 + 12) {
    return extended(function_key_scan_code(code - codes.f0));
  }
  const auto keys = std::to_array<std::pair<int, Key>>({
      {codes.enter, Key(1, enter)},
      {codes.backspace, Key(1, backspace)},
      {codes.home, extended(71)},
      {codes.up, extended(72)},
      {codes.page_up, extended(73)},
      {codes.left, extended(75)},
      {codes.right, extended(77)},
      {codes.end, extended(79)},
      {codes.down, extended(80)},
      {codes.page_down, extended(81)},
      {codes.insert, extended(82)},
      {codes.delete_key, extended(83)},
      {codes.keypad_home, extended(71)},
      {codes.keypad_page_up, extended(73)},
      {codes.keypad_end, extended(79)},
      {codes.keypad_page_down, extended(81)},
      {codes.back_tab, extended(15)},
  });
  // A code left at 0 stands for a key the library does not have.
  for (const auto &[library_code, key] : keys) {
    if (library_code != 0 && code == library_code) {
      return key;
    }
  }
  return {};
}

Key decode_character(char32_t character) {
  switch (character) {
  case 0:
    return extended(ctrl_at_scan_code);
  case '\n':
  case '\r':
    return Key(1, enter);
  case '\b':
  case delete_character:
    return Key(1, backspace);
  default:
    break;
  }
  // The remaining control codes go out unchanged, without asking the code page, so Escape stays 27
  // and Ctrl+A stays 1.
  if (character < first_printable) {
    return Key(1, static_cast<char>(character));
  }
  if (const auto byte = cp437::byte_of(character)) {
    return Key(1, static_cast<char>(*byte));
  }
  return {};
}

} // namespace

Key decode_key(RawKey raw, const FunctionKeyCodes &codes) {
  if (raw.function_key) {
    return decode_function_key(static_cast<int>(raw.code), codes);
  }
  return decode_character(raw.code);
}

} // namespace guerrero
