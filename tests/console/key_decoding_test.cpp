/*
 * Checks how one raw key from the terminal becomes the key string the program works with. Each row
 * of a single table pairs a raw key, either a character code or a function key code, with the
 * expected string: one code page 437 byte, a NUL and a scan code for an extended key, or nothing
 * for a key the program doesn't know. The function key codes are passed to the decoder as a
 * parameter, here the ncurses ones.
 */
#include "console/key_decoding.hpp"

#include <gtest/gtest.h>

#include "support/ncurses_key_codes.hpp"

namespace guerrero {
namespace {

constexpr FunctionKeyCodes codes = testing::ncurses_key_codes;

// The cast is needed for scan codes above 127, such as 133 for F11, which a signed char can't hold
// as they are.
Key extended(int scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}

struct Case {
  const char *name;
  RawKey raw;
  Key expected;
};

// The flag, not the value, tells characters from function keys, as the two ranges of codes
// overlap.
RawKey character(char32_t code) {
  return {false, code};
}
RawKey function_key(int code) {
  return {true, static_cast<std::uint32_t>(code)};
}

TEST(KeyDecoding, TurnsWhatTheTerminalSendsIntoTheProgramsKeys) {
  // Scan codes follow on from F1 to F10, 59 to 68, but F11 and F12 are 133 and 134, so both sides
  // of that jump are listed, with F0 and F13 just outside the range. Line feed and carriage return
  // must give the same key, as must DEL and Ctrl+H.
  const Case cases[] = {
      {"letter", character('E'), "E"},
      {"small letter", character('e'), "e"},
      {"space", character(' '), " "},
      {"digit", character('0'), "0"},
      {"tab passes as its control code", character('\t'), "\t"},
      {"carriage return is Enter", character('\r'), "\r"},
      {"line feed is Enter", character('\n'), "\r"},
      {"keypad Enter", function_key(codes.enter), "\r"},
      {"Escape", character(27), "\x1b"},
      {"DEL is Backspace", character(127), "\b"},
      {"Ctrl+H is Backspace", character(8), "\b"},
      {"Backspace key", function_key(codes.backspace), "\b"},
      {"NUL is Ctrl+@", character(0), extended(3)},
      {"a with acute to code page 437", character(U'á'), "\xA0"},
      {"o with acute", character(U'ó'), "\xA2"},
      {"n with tilde", character(U'ñ'), "\xA4"},
      {"capital N with tilde", character(U'Ñ'), "\xA5"},
      {"letter outside the code page", character(U'€'), ""},
      {"C1 control", character(0x85), ""},
      {"beyond Unicode", character(0x110000), ""},
      {"a character with a function key's value is still a character", character(0406), ""},
      {"F1", function_key(codes.f0 + 1), extended(59)},
      {"F10", function_key(codes.f0 + 10), extended(68)},
      {"F11", function_key(codes.f0 + 11), extended(133)},
      {"F12", function_key(codes.f0 + 12), extended(134)},
      {"F0 does not exist", function_key(codes.f0), ""},
      {"Shift+F1 is unknown", function_key(codes.f0 + 13), ""},
      {"Home", function_key(codes.home), extended(71)},
      {"Up", function_key(codes.up), extended(72)},
      {"PgUp", function_key(codes.page_up), extended(73)},
      {"Left", function_key(codes.left), extended(75)},
      {"Right", function_key(codes.right), extended(77)},
      {"End", function_key(codes.end), extended(79)},
      {"Down", function_key(codes.down), extended(80)},
      {"PgDn", function_key(codes.page_down), extended(81)},
      {"Insert", function_key(codes.insert), extended(82)},
      {"Delete", function_key(codes.delete_key), extended(83)},
      {"keypad Home", function_key(codes.keypad_home), extended(71)},
      {"keypad PgUp", function_key(codes.keypad_page_up), extended(73)},
      {"keypad End", function_key(codes.keypad_end), extended(79)},
      {"keypad PgDn", function_key(codes.keypad_page_down), extended(81)},
      {"Shift+Tab", function_key(codes.back_tab), extended(15)},
      {"unknown function key", function_key(0777), ""},
  };
  for (const Case &test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(decode_key(test.raw, codes), test.expected);
  }
}

} // namespace
} // namespace guerrero
