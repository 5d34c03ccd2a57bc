#pragma once

#include <cstdint>

#include "console/terminal.hpp"

namespace guerrero {

// One key press as the terminal library delivers it: a character, or one
// of the library's own codes for a function key.
struct RawKey {
  bool function_key = false;
  std::uint32_t code = 0;
};

// The terminal library's codes for the function keys the program knows.
// The backend fills them from the library's constants, so that decoding
// needs no terminal library and tests and fuzzers can drive it directly.
struct FunctionKeyCodes {
  int f0 = 0; // F1 to F12 are f0 + 1 to f0 + 12
  int enter = 0;
  int backspace = 0;
  int home = 0;
  int up = 0;
  int page_up = 0;
  int left = 0;
  int right = 0;
  int end = 0;
  int down = 0;
  int page_down = 0;
  int insert = 0;
  int delete_key = 0;
  // The keypad's corners are Home, PgUp, End and PgDn on a PC keyboard.
  int keypad_home = 0;
  int keypad_page_up = 0;
  int keypad_end = 0;
  int keypad_page_down = 0;
  int back_tab = 0;
};

// The program's key for a raw key: one code page 437 character for an
// ordinary key (Enter 13, Backspace 8, Escape 27), code 0 and the PC scan
// code for an extended key, or the empty key for a key the program cannot
// receive (an unknown function key, a letter outside the code page).
Key decode_key(RawKey raw, const FunctionKeyCodes &codes);

} // namespace guerrero
