#include "text/cp437.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace guerrero::cp437 {

std::string from_utf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (const auto byte = byte_of(decode_utf8(utf8, at))) {
      text.push_back(static_cast<char>(*byte));
    }
  }
  return text;
}

namespace {

// The letters U+00C0 to U+00FF without their accents; "?" where there is
// no plain letter.
constexpr std::string_view latin1_letters =
    "AAAAAA?CEEEEIIII?NOOOOO?OUUUUY??aaaaaa?ceeeeiiii?nooooo?ouuuuy?y";

} // namespace

char ascii_fallback(char32_t code_point) {
  if (code_point < 0x80) {
    return static_cast<char>(code_point);
  }
  if (code_point >= 0xC0 && code_point <= 0xFF) {
    return latin1_letters[code_point - 0xC0];
  }
  switch (code_point) {
  case U'\u00A0':
    return ' ';
  case U'ª':
    return 'a';
  case U'º':
    return 'o';
  case U'¡':
    return '!';
  default:
    return '?';
  }
}

void append_utf8(std::string &out, unsigned char byte) {
  const Utf8Form &form = utf8_forms[byte];
  out.append(form.bytes.data(), form.length);
}

// Runs of plain ASCII, most of every text, go across at once.
void append_utf8(std::string &out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte >= 0x7F) {
      out.append(text, start, at - start);
      append_utf8(out, byte);
      start = at + 1;
    }
  }
  out.append(text, start);
}

namespace {

constexpr std::size_t word = sizeof(std::uint64_t);

} // namespace

#ifdef __SSE2__

namespace {

// Sixteen bytes at a time, the last sixteen overlapping the ones before
// rather than leaving a tail.
bool sixteen_at_a_time_plain(std::string_view text) {
  __m128i plain = _mm_set1_epi8(-1);
  const auto look_at = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + at));
    plain = _mm_and_si128(plain, plain_bytes(bytes));
  };
  constexpr std::size_t sixteen = 16;
  for (std::size_t at = 0; at + sixteen < text.size(); at += sixteen) {
    look_at(at);
  }
  look_at(text.size() - sixteen);
  return _mm_movemask_epi8(plain) == 0xFFFF;
}

} // namespace

#endif

// Eight bytes at a time, the last eight overlapping the ones before rather
// than leaving a tail; sixteen where the processor takes them at once. A
// batch asks this of every row of every sheet.
bool is_plain_ascii(std::string_view text) {
#ifdef __SSE2__
  if (text.size() >= 16) {
    return sixteen_at_a_time_plain(text);
  }
#endif
  if (text.size() < word) {
    return std::all_of(text.begin(), text.end(), is_plain_ascii_byte);
  }
  std::uint64_t outside = outside_plain_ascii(text.data() + text.size() - word);
  for (std::size_t at = 0; at + word < text.size(); at += word) {
    outside |= outside_plain_ascii(text.data() + at);
  }
  return outside == 0;
}

// Eight plain bytes go across at once, or sixteen where the processor
// takes them at once; the rest one by one. Sixteen that are not all plain
// go one by one too, all sixteen, so that how many of them are is no
// question the processor has to foresee.
char *write_utf8(char *to, std::string_view text) {
  std::size_t at = 0;
#ifdef __SSE2__
  constexpr std::size_t sixteen = 16;
  for (; at + sixteen <= text.size(); at += sixteen) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + at));
    if (_mm_movemask_epi8(plain_bytes(bytes)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to), bytes);
      to += sixteen;
    } else {
      for (std::size_t each = at; each < at + sixteen; ++each) {
        to = write_utf8(to, static_cast<unsigned char>(text[each]));
      }
    }
  }
#endif
  while (at < text.size()) {
    if (at + word <= text.size() && outside_plain_ascii(text.data() + at) == 0) {
      std::memcpy(to, text.data() + at, word);
      to += word;
      at += word;
    } else {
      to = write_utf8(to, static_cast<unsigned char>(text[at++]));
    }
  }
  return to;
}

std::string to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  append_utf8(out, text);
  return out;
}

} // namespace guerrero::cp437
