#pragma once

#include <array>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace guerrero {

// Takes the user's locale, as the terminal library needs before it starts.
// The plain C or POSIX locale, common over ssh and in small containers,
// would send every accented letter as a byte a UTF-8 terminal drops; it is
// traded for the system's UTF-8 locale when there is one.
void use_terminal_locale();

// The same for the encoding alone, for a run that writes no screen but
// messages: its outputs and their numbers stay the same in every locale.
void use_terminal_encoding();

// A message in UTF-8 as the locale's encoding writes it, with a plain
// stand-in for each character the encoding lacks, as on the screen.
std::string in_terminal_encoding(std::string_view utf8);

// Text in the locale's encoding, such as an argument typed on a Latin-1
// terminal, as UTF-8; a byte the encoding does not read stays as it is.
std::string from_terminal_encoding(std::string_view text);

// Hands what is written to it on to `target` in the locale's encoding,
// keeping a character cut between two writes until it is whole.
class TerminalEncodingBuffer final : public std::streambuf {
public:
  explicit TerminalEncodingBuffer(std::streambuf &target) : target_(&target) {}

protected:
  int_type overflow(int_type byte) override;
  std::streamsize xsputn(const char *bytes, std::streamsize count) override;
  int sync() override;

private:
  std::streambuf *target_;
  std::string pending_;
};

// The character the terminal is sent for each code page 437 byte: its own
// when the locale's encoding has it, or else a plain stand-in, so that
// every cell still fills exactly one column.
std::array<wchar_t, 256> terminal_glyphs();

// The notice shown while the window is smaller than 80x24, in code page
// 437, broken into lines of at most `columns` characters at the blanks.
std::vector<std::string> size_notice(int columns, int lines);

} // namespace guerrero
