#pragma once

#include "console/key_decoding.hpp"

namespace guerrero::testing {

// The key codes ncurses 6 gives these keys; decoding takes them as plain
// numbers, so tests need no terminal library.
inline constexpr FunctionKeyCodes ncurses_key_codes{
    .f0 = 0410,
    .enter = 0527,
    .backspace = 0407,
    .home = 0406,
    .up = 0403,
    .page_up = 0523,
    .left = 0404,
    .right = 0405,
    .end = 0550,
    .down = 0402,
    .page_down = 0522,
    .insert = 0513,
    .delete_key = 0512,
    .keypad_home = 0534,
    .keypad_page_up = 0535,
    .keypad_end = 0537,
    .keypad_page_down = 0540,
    .back_tab = 0541,
};

} // namespace guerrero::testing
