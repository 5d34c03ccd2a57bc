#include "terminal/terminal_text.hpp"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cwchar>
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

} // namespace

void use_terminal_locale() {
  std::setlocale(LC_ALL, "");
  if (is_plain_locale(std::setlocale(LC_CTYPE, nullptr))) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
      std::setlocale(LC_CTYPE, "C.utf8");
    }
  }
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
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(at + width, text.size());
    if (end < text.size()) {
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
