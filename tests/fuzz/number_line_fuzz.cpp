// Feeds arbitrary typed lines to the number-line parser and checks what
// every answer must satisfy, with the C library's strtof as an independent
// reading of the same number grammar.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/text_console.hpp"

namespace {

using guerrero::format_number;
using guerrero::NumberLine;
using guerrero::parse_number_line;
using Verdict = NumberLine::Verdict;

[[noreturn]] void fail(const char *what, std::string_view line) {
  std::fprintf(stderr, "%s; line '%.*s'\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}

void require(bool holds, const char *what, std::string_view line) {
  if (!holds) {
    fail(what, line);
  }
}

bool same(const NumberLine &a, const NumberLine &b) {
  return a.verdict == b.verdict && std::memcmp(&a.value, &b.value, sizeof(float)) == 0;
}

bool is_blank(char character) {
  return character == ' ' || character == '\t';
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Within these characters strtof's decimal grammar is the line's; outside
// them it also reads hexadecimal, "inf" and "nan", which the line must not.
bool only_number_characters(std::string_view text) {
  return text.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

void check_against_strtof(std::string_view line, const NumberLine &parsed) {
  const std::string text(trim_blanks(line));
  if (text.empty()) {
    require(parsed.verdict == Verdict::number && parsed.value == 0.0F, "blank line is not 0", line);
    return;
  }
  if (!only_number_characters(text)) {
    require(parsed.verdict == Verdict::redo, "a line with other characters was accepted", line);
    return;
  }
  char *end = nullptr;
  errno = 0;
  const float expected = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size()) {
    require(parsed.verdict == Verdict::redo, "a malformed number was accepted", line);
  } else if (std::isinf(expected)) {
    require(parsed.verdict == Verdict::overflow, "a number beyond range did not overflow", line);
  } else {
    require(parsed.verdict == Verdict::number, "a well-formed number was refused", line);
    require(parsed.value == expected, "the value differs from strtof's", line);
  }
}

void check_number(std::string_view line, const NumberLine &parsed) {
  if (parsed.verdict != Verdict::number) {
    return;
  }
  require(std::isfinite(parsed.value), "a number that is not finite", line);
  require(!std::signbit(parsed.value) || parsed.value != 0.0F, "negative zero", line);
}

// Blanks around the line change nothing, and a minus sign before an
// unsigned number negates it.
void check_blanks_and_sign(std::string_view line, const NumberLine &parsed) {
  const std::string padded = " \t" + std::string(line) + "\t ";
  require(same(parse_number_line(padded), parsed), "blanks around the line changed it", line);
  const std::string_view text = trim_blanks(line);
  if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) {
    return;
  }
  const NumberLine negated = parse_number_line("-" + std::string(text));
  require(negated.verdict == parsed.verdict, "a minus sign changed the verdict", line);
  require(negated.value == -parsed.value, "a minus sign did not negate", line);
}

int significant_digits(float value) {
  char text[64];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  int count = 0;
  for (const char *at = text; at < written.ptr && *at != 'e'; ++at) {
    count += *at >= '0' && *at <= '9' ? 1 : 0;
  }
  return count;
}

// A number as the screen shows it, typed back in fixed form, shows the same
// again; and it is the very same float when 7 digits are enough to name it.
void check_round_trip(float value) {
  if (!std::isfinite(value)) {
    return;
  }
  const std::string shown = format_number(value);
  if (shown.find('E') != std::string::npos) {
    return;
  }
  const NumberLine typed = parse_number_line(shown);
  require(typed.verdict == Verdict::number, "a shown number does not parse", shown);
  require(format_number(typed.value) == shown, "a shown number reads back as another", shown);
  if (significant_digits(value) <= 7) {
    require(typed.value == value, "a shown number of 7 digits is not the same float", shown);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char *>(data), size);
  const NumberLine parsed = parse_number_line(line);
  require(same(parse_number_line(line), parsed), "two parses of one line differ", line);
  check_number(line, parsed);
  check_against_strtof(line, parsed);
  check_blanks_and_sign(line, parsed);
  if (parsed.verdict == Verdict::number) {
    check_round_trip(parsed.value);
  }
  // The same bytes read as a float's bits reach every float, not only the
  // ones a short line can name.
  if (size >= sizeof(float)) {
    float bits_value = 0.0F;
    std::memcpy(&bits_value, data, sizeof bits_value);
    check_round_trip(bits_value);
  }
  return 0;
}
