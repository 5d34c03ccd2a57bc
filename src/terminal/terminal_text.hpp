#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace guerrero {

// Takes the user's locale, as the terminal library needs before it starts.
// The plain C or POSIX locale, common over ssh and in small containers,
// would send every accented letter as a byte a UTF-8 terminal drops; it is
// traded for the system's UTF-8 locale when there is one.
void use_terminal_locale();

// The character the terminal is sent for each code page 437 byte: its own
// when the locale's encoding has it, or else a plain stand-in, so that
// every cell still fills exactly one column.
std::array<wchar_t, 256> terminal_glyphs();

// The notice shown while the window is smaller than 80x24, in code page
// 437, broken into lines of at most `columns` characters at the blanks.
std::vector<std::string> size_notice(int columns, int lines);

} // namespace guerrero
