#pragma once

// Every text on the screen holds one byte per cell, in code page 437. The
// sources are written in UTF-8; the `_cp` literal converts them at compile
// time, and the terminal backend converts back to UTF-8 when it paints.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace guerrero::cp437 {

// The Unicode code point of every code page 437 byte. The control range
// holds the glyphs the PC shows for those bytes.
inline constexpr std::array<char32_t, 256> code_points = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 byte of a code point, if the code page has one. Bytes
// below 32 are never produced: they are not text.
constexpr std::optional<unsigned char> byte_of(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) {
    return static_cast<unsigned char>(code_point);
  }
  for (std::size_t byte = 0x7F; byte < code_points.size(); ++byte) {
    if (code_points[byte] == code_point) {
      return static_cast<unsigned char>(byte);
    }
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence starting at text[at]; advances `at` past it.
// A malformed sequence yields U+FFFD and consumes one byte.
constexpr char32_t decode_utf8(std::string_view text, std::size_t &at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) {
    return lead;
  }
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) {
    return 0xFFFD;
  }
  char32_t code_point = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(extra);
  return code_point;
}

// A UTF-8 string literal converted to code page 437 while compiling; a
// character the code page lacks stops the build.
template <std::size_t N> struct Literal {
  std::array<char, N> bytes{};
  std::size_t length = 0;

  consteval Literal(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    std::size_t at = 0;
    while (at < text.size()) {
      const auto byte = byte_of(decode_utf8(text, at));
      if (!byte) {
        throw "character outside code page 437";
      }
      bytes[length++] = static_cast<char>(*byte);
    }
  }
};

// Converts UTF-8 text to code page 437; characters it lacks are dropped.
std::string from_utf8(std::string_view utf8);

// A plain ASCII stand-in for a character, for a terminal whose encoding
// lacks it: an accented letter without its accent, "¿" and "¡" as "?" and
// "!", anything else as "?".
char ascii_fallback(char32_t code_point);

// Converts code page 437 text to UTF-8.
std::string to_utf8(std::string_view text);

// Appends the UTF-8 form of one code page 437 byte, or of a whole text.
void append_utf8(std::string &out, unsigned char byte);
void append_utf8(std::string &out, std::string_view text);

// The UTF-8 bytes of every code page 437 byte, worked out once: a batch
// turns thousands of screens into text.
struct Utf8Form {
  std::array<char, 3> bytes{};
  std::uint8_t length = 0;
};

constexpr Utf8Form utf8_form(char32_t code_point) {
  Utf8Form form;
  if (code_point < 0x80) {
    form.bytes[form.length++] = static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    form.bytes[form.length++] = static_cast<char>(0xC0 | (code_point >> 6));
    form.bytes[form.length++] = static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    form.bytes[form.length++] = static_cast<char>(0xE0 | (code_point >> 12));
    form.bytes[form.length++] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    form.bytes[form.length++] = static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return form;
}

constexpr std::array<Utf8Form, 256> utf8_forms = [] {
  std::array<Utf8Form, 256> forms{};
  for (std::size_t byte = 0; byte < forms.size(); ++byte) {
    forms[byte] = utf8_form(code_points[byte]);
  }
  return forms;
}();

// Writes the UTF-8 form of one byte at `to`, which must have room for three
// bytes, and returns its end: a table look-up and a fixed copy, with no
// branch, for whole screens of text.
inline char *write_utf8(char *to, unsigned char byte) {
  const Utf8Form &form = utf8_forms[byte];
  std::memcpy(to, form.bytes.data(), form.bytes.size());
  return to + form.length;
}

// Whether a text holds only the bytes 0x20 to 0x7E, which are their own
// UTF-8, as most of the program's texts do.
bool is_plain_ascii(std::string_view text);

constexpr bool is_plain_ascii_byte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code >= 0x20 && code < 0x7F;
}

// The top bit of each of the eight bytes that is outside 0x20-0x7E: its
// own top bit is set, its low seven bits plus 0x60 do not reach the top bit
// (it is below a blank), or they plus 1 do (it is the delete character).
inline std::uint64_t outside_plain_ascii(const char *eight_bytes) {
  constexpr std::uint64_t top_bits = 0x8080808080808080;
  constexpr std::uint64_t ones = 0x0101010101010101;
  std::uint64_t eight = 0;
  std::memcpy(&eight, eight_bytes, sizeof eight);
  const std::uint64_t low_seven = eight & ~top_bits;
  const std::uint64_t from_blank_up = low_seven + 0x60 * ones;
  const std::uint64_t delete_up = low_seven + ones;
  return (eight | ~from_blank_up | delete_up) & top_bits;
}

#ifdef __SSE2__
// Ones in each plain byte of sixteen. Plus one, the plain bytes are 0x21
// to 0x7F, the only ones above 0x20 read as signed: the delete character
// turns to 0x80, the bytes from 0x80 up stay below zero or wrap to zero.
inline __m128i plain_bytes(__m128i bytes) {
  return _mm_cmpgt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(1)), _mm_set1_epi8(0x20));
}
#endif

// The same for a whole text, with room for three bytes for each of its bytes.
char *write_utf8(char *to, std::string_view text);

} // namespace guerrero::cp437

namespace guerrero {

template <cp437::Literal text> consteval std::string_view operator""_cp() {
  return {text.bytes.data(), text.length};
}

} // namespace guerrero
