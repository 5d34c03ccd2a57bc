#pragma once

#include <string>

namespace guerrero {

// Why the terminal type in TERM cannot serve the screen, in Spanish, or
// empty when it can. Learnt from the type's entry alone, without starting
// the terminal library: the library writes to the terminal as it starts
// and as it ends, and a terminal the program will not use must be left
// untouched.
std::string unusable_terminal_type();

} // namespace guerrero
