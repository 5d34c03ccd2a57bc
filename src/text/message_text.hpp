#pragma once

#include <string>
#include <string_view>

namespace guerrero {

// A value from outside the program (an argument, an environment variable)
// as a message shows it: on one line and in valid UTF-8, with every
// control character and every byte that is not UTF-8 written as an escape
// (\e, \r, \n, \t, \x7f, \xff, \u202e), so that a value can neither move
// the cursor, retitle the window nor write a message of its own over the
// real one. A backslash is doubled, so that each escape reads one way.
std::string escaped_for_message(std::string_view value);

} // namespace guerrero
