// Feeds arbitrary bytes to the character assembler under UTF-8, one at a
// time as the terminal hands them over, and checks what the characters it
// gives must satisfy, with a reading of well-formed UTF-8 written here as
// an independent account of which characters the bytes hold.
//
// glibc also reads the old five- and six-byte forms, and four-byte ones
// beyond U+10FFFF, up to 0x7FFFFFFF: those characters pass, and key
// decoding drops them. Surrogates and overlong forms it refuses.

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "terminal/character_assembler.hpp"

namespace {

using guerrero::CharacterAssembler;
using Bytes = std::span<const std::uint8_t>;
// What each byte gave: the character it completed, if any.
using Given = std::vector<std::optional<char32_t>>;

[[noreturn]] void fail(const char *what, std::size_t byte_index) {
  std::fprintf(stderr, "%s; byte %zu\n", what, byte_index);
  std::abort();
}

void require(bool holds, const char *what, std::size_t byte_index) {
  if (!holds) {
    fail(what, byte_index);
  }
}

Given assemble(Bytes bytes) {
  CharacterAssembler assembler;
  Given given;
  given.reserve(bytes.size());
  for (const std::uint8_t byte : bytes) {
    given.push_back(assembler.add(static_cast<char>(byte)));
  }
  return given;
}

bool is_continuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The range the byte after a lead may take in well-formed UTF-8: narrower
// than any continuation after E0, ED, F0 and F4, which keeps out overlong
// forms, surrogates and code points beyond U+10FFFF.
struct SecondByte {
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
};

SecondByte second_byte_after(std::uint8_t lead) {
  switch (lead) {
  case 0xE0:
    return {0xA0, 0xBF};
  case 0xED:
    return {0x80, 0x9F};
  case 0xF0:
    return {0x90, 0xBF};
  case 0xF4:
    return {0x80, 0x8F};
  default:
    return {};
  }
}

std::size_t length_from_lead(std::uint8_t lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

// The length of the well-formed sequence that starts the bytes, or 0.
std::size_t well_formed_length(Bytes bytes) {
  const std::size_t length = length_from_lead(bytes[0]);
  if (length == 0 || bytes.size() < length) {
    return 0;
  }
  if (length > 1) {
    const SecondByte second = second_byte_after(bytes[0]);
    if (bytes[1] < second.low || bytes[1] > second.high) {
      return 0;
    }
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (!is_continuation(bytes[i])) {
      return 0;
    }
  }
  return length;
}

char32_t decode(Bytes sequence) {
  if (sequence.size() == 1) {
    return sequence[0];
  }
  char32_t character = sequence[0] & (0x7F >> sequence.size());
  for (const std::uint8_t byte : sequence.subspan(1)) {
    character = character << 6 | (byte & 0x3F);
  }
  return character;
}

// The shortest encoding of a character in the original UTF-8 of up to six
// bytes; empty beyond 0x7FFFFFFF.
std::vector<std::uint8_t> shortest_encoding(char32_t character) {
  if (character < 0x80) {
    return {static_cast<std::uint8_t>(character)};
  }
  std::size_t length = 2;
  while (length <= 6 && character >= (char32_t{1} << (5 * length + 1))) {
    ++length;
  }
  if (length > 6) {
    return {};
  }
  std::vector<std::uint8_t> encoding(length);
  for (std::size_t i = length; i-- > 1;) {
    encoding[i] = static_cast<std::uint8_t>(0x80 | (character & 0x3F));
    character >>= 6;
  }
  encoding[0] = static_cast<std::uint8_t>((0xFF00 >> length) | character);
  return encoding;
}

bool ends_at(Bytes bytes, std::size_t last, const std::vector<std::uint8_t> &encoding) {
  if (encoding.empty() || encoding.size() > last + 1) {
    return false;
  }
  const Bytes ending = bytes.subspan(last + 1 - encoding.size(), encoding.size());
  return std::equal(ending.begin(), ending.end(), encoding.begin());
}

// A character is never a surrogate, and comes from the bytes just read in
// their shortest form: the byte that gives it is the last of its encoding,
// so no ASCII character is made up and no overlong form is taken.
void check_each_given(Bytes bytes, const Given &given) {
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!given[i]) {
      continue;
    }
    const char32_t character = *given[i];
    require(character < 0xD800 || character > 0xDFFF, "a surrogate was given", i);
    require(ends_at(bytes, i, shortest_encoding(character)),
            "a character the bytes before it do not encode", i);
  }
}

// Every well-formed sequence gives its character with its last byte,
// whatever malformed bytes surround it; so does every ASCII byte, which
// is a sequence of one.
void check_nothing_well_formed_lost(Bytes bytes, const Given &given) {
  for (std::size_t start = 0; start < bytes.size(); ++start) {
    const std::size_t length = well_formed_length(bytes.subspan(start));
    if (length == 0) {
      continue;
    }
    const std::size_t last = start + length - 1;
    require(given[last] == decode(bytes.subspan(start, length)),
            "a well-formed sequence was lost or misread", start);
  }
}

// Nothing carries over past a character: after the first byte from the
// middle on that gives one, a new assembler reads the rest as this one did.
void check_fresh_start_after_character(Bytes bytes, const Given &given) {
  std::size_t split = bytes.size() / 2;
  while (split < bytes.size() && !given[split]) {
    ++split;
  }
  if (split >= bytes.size()) {
    return;
  }
  const Given rest = assemble(bytes.subspan(split + 1));
  require(
      std::equal(rest.begin(), rest.end(), given.begin() + static_cast<std::ptrdiff_t>(split + 1)),
      "the rest reads otherwise in a new assembler", split + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    std::fprintf(stderr, "the C.UTF-8 locale is missing\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const Bytes bytes(data, size);
  const Given given = assemble(bytes);
  check_each_given(bytes, given);
  check_nothing_well_formed_lost(bytes, given);
  check_fresh_start_after_character(bytes, given);
  return 0;
}
