/*
 * Carries text between UTF-8 and the current locale's encoding, and prepares the glyphs and the
 * size notice for the screen. The conversions use the C library's wide characters, which follow
 * the process-wide LC_CTYPE, so one of the two functions that set the locale has to run first. The
 * stream buffer gathers bytes into whole sequences and sends them through the same conversion as a
 * single message.
 */
#include "terminal/terminal_text.hpp"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cwchar>
#include <langinfo.h>
#include <string>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

bool is_plain_locale(const char *name) {
  const std::string_view locale = name == nullptr ? "C" : name;
  return locale == "C" || locale == "POSIX";
}

bool locale_can_encode(wchar_t character) {
  std::mbstate_t state{};
  std::array<char, MB_LEN_MAX> bytes{};
  return std::wcrtomb(bytes.data(), character, &state) != static_cast<std::size_t>(-1);
}

// setlocale with a null name only asks, and a call that fails changes nothing, so when neither
// spelling of the UTF-8 locale exists the plain one stays in force.
void trade_plain_locale_for_utf8() {
  if (is_plain_locale(std::setlocale(LC_CTYPE, nullptr))) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
      std::setlocale(LC_CTYPE, "C.utf8");
    }
  }
}

bool locale_is_utf8() {
  const std::string_view codeset = ::nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// Marks a message uses that the screen does not.
std::string stand_in_for(char32_t character) {
  switch (character) {
  case U'«':
  case U'»':
    return "\"";
  case U'…':
    return "...";
  default:
    return std::string(1, cp437::ascii_fallback(character));
  }
}

// The bytes of a whole UTF-8 sequence at the start of `text`, or 0 while
// the sequence is cut short; a byte that starts none stands alone.
std::size_t whole_sequence(std::string_view text) {
  // Needs at least one byte. The lead byte alone sets the length: 0xC3 by itself gives 0, 0xC3
  // 0xA9 gives 2. Later bytes are not checked here; decode_utf8 does that.
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.size() >= length ? length : 0;
}

void append_code_point(std::string &utf8, char32_t character) {
  if (character < 0x10000) {
    const cp437::Utf8Form form = cp437::utf8_form(character);
    utf8.append(form.bytes.data(), form.length);
    return;
  }
  // utf8_form builds three bytes at most, so characters from U+10000 up are put together here:
  // U+1F600 becomes F0 9F 98 80.
  for (const unsigned shift : {18U, 12U, 6U, 0U}) {
    const unsigned lead = shift == 18 ? 0xF0U : 0x80U;
    utf8 += static_cast<char>(lead | ((character >> shift) & (shift == 18 ? 0x07U : 0x3FU)));
  }
}

} // namespace

void use_terminal_locale() {
  std::setlocale(LC_ALL, "");
  trade_plain_locale_for_utf8();
}

void use_terminal_encoding() {
  std::setlocale(LC_CTYPE, "");
  trade_plain_locale_for_utf8();
}

std::string in_terminal_encoding(std::string_view utf8) {
  if (locale_is_utf8()) {
    return std::string(utf8);
  }
  std::string encoded;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t character = cp437::decode_utf8(utf8, at);
    std::mbstate_t state{};
    std::array<char, MB_LEN_MAX> bytes{};
    const std::size_t length = std::wcrtomb(bytes.data(), static_cast<wchar_t>(character), &state);
    if (length == static_cast<std::size_t>(-1) || character == 0xFFFD) {
      encoded += stand_in_for(character);
    } else {
      encoded.append(bytes.data(), length);
    }
  }
  return encoded;
}

std::string from_terminal_encoding(std::string_view text) {
  if (locale_is_utf8()) {
    return std::string(text);
  }
  std::string utf8;
  std::mbstate_t state{};
  std::size_t at = 0;
  while (at < text.size()) {
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, text.data() + at, text.size() - at, &state);
    // mbrtowc reports its errors as -1 and -2, which are huge as size_t, so the one comparison
    // with the bytes left catches both.
    if (length == 0 || length > text.size() - at) {
      // A NUL, a byte the encoding does not read, or a character cut short.
      utf8 += text[at++];
      state = {};
      continue;
    }
    append_code_point(utf8, static_cast<char32_t>(character));
    at += length;
  }
  return utf8;
}

TerminalEncodingBuffer::int_type TerminalEncodingBuffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof())) {
    return traits_type::not_eof(byte);
  }
  const char one = traits_type::to_char_type(byte);
  return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
}

// Reports `count` even when the last bytes are held back, since they have been taken in: 0xC3
// alone sends nothing and returns 1, and 0xA9 in the next write sends the "é". At most three bytes
// stay in pending_ between calls.
std::streamsize TerminalEncodingBuffer::xsputn(const char *bytes, std::streamsize count) {
  pending_.append(bytes, static_cast<std::size_t>(count));
  std::size_t whole = 0;
  while (whole < pending_.size()) {
    const std::size_t length = whole_sequence(std::string_view(pending_).substr(whole));
    if (length == 0) {
      break;
    }
    whole += length;
  }
  const std::string encoded = in_terminal_encoding(std::string_view(pending_).substr(0, whole));
  pending_.erase(0, whole);
  const auto size = static_cast<std::streamsize>(encoded.size());
  return target_->sputn(encoded.data(), size) == size ? count : 0;
}

int TerminalEncodingBuffer::sync() {
  return target_->pubsync();
}

std::array<wchar_t, 256> terminal_glyphs() {
  std::array<wchar_t, 256> glyphs{};
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
    const auto own = static_cast<wchar_t>(cp437::code_points[byte]);
    glyphs[byte] = locale_can_encode(own) ? own : static_cast<wchar_t>(cp437::ascii_fallback(own));
  }
  return glyphs;
}

std::vector<std::string> size_notice(int columns, int lines) {
  // Named apart: clang 14 crashes on this literal written inside the sum.
  constexpr std::string_view start = "Amplía la ventana a 80x24 como mínimo (ahora "_cp;
  const std::string text =
      std::string(start) + std::to_string(columns) + "x" + std::to_string(lines) + ").";
  // At least one column, or `end` would never move past `at` and the loop would not finish.
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(at + width, text.size());
    if (end < text.size()) {
      // Searching from `end` itself lets a blank just past a full row count: at 9 columns the
      // first row is "Amplía la", all nine wide. A word wider than the window has no blank after
      // `at` and is cut at the width.
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > at) {
        end = blank;
      }
    }
    rows.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(' ', end);
    if (at == std::string::npos) {
      break;
    }
  }
  return rows;
}

} // namespace guerrero
