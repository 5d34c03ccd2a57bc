// Feeds arbitrary text to the warrior-code reader, and arbitrary origins to
// the writer: a text read as an origin writes back as a code that reads as
// the same origin, and an origin's code with any one symbol changed is
// refused.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "generation/warrior_code.hpp"

namespace {

using guerrero::ChosenAnswers;
using guerrero::CodeReading;
using guerrero::read_warrior_code;
using guerrero::WarriorCode;
using guerrero::WarriorOrigin;

constexpr std::string_view symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

void require(bool holds, const char *what, std::string_view text) {
  if (!holds) {
    std::fprintf(stderr, "%s; text '%.*s'\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
  }
}

void check_reading(std::string_view text) {
  const CodeReading reading = read_warrior_code(text);
  if (!reading.origin) {
    require(!reading.error.empty(), "a refused code without a reason", text);
    return;
  }
  const WarriorCode written(*reading.origin);
  require(!written.text().empty(), "an origin read from a code has no code", text);
  const CodeReading again = read_warrior_code(written.text());
  require(again.origin == reading.origin, "a code written back reads as another origin", text);
}

// An origin from the bytes, in the ranges the program makes.
WarriorOrigin origin_of(const std::uint8_t *data, std::size_t size) {
  std::uint8_t bytes[20] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16);
  };
  WarriorOrigin origin;
  origin.dice_state = word(0);
  for (std::size_t reading = 0; reading < origin.readings.size(); ++reading) {
    origin.readings[reading] = word(3 + 3 * reading) % 8'640'100;
  }
  if (bytes[12] % 2 == 1) {
    float level = 0;
    std::memcpy(&level, bytes + 13, sizeof level);
    // The dialog's levels: 0 to 18, never a negative zero.
    origin.chosen = ChosenAnswers{level > 0 && level <= 18 ? level : bytes[13] % 19 * 1.0F,
                                  bytes[17] % 6, bytes[18] % 3};
  }
  return origin;
}

void check_writing(const std::uint8_t *data, std::size_t size) {
  const WarriorOrigin origin = origin_of(data, size);
  const std::string code(WarriorCode(origin).text());
  const CodeReading reading = read_warrior_code(code);
  require(reading.origin == origin, "a code does not read as its origin", code);
  const std::size_t at = size > 0 ? data[0] % code.size() : 0;
  if (code[at] == '-') {
    return;
  }
  std::string changed = code;
  changed[at] = symbols[(symbols.find(code[at]) + 1 + (size > 1 ? data[1] % 31 : 0)) % 32];
  require(!read_warrior_code(changed).origin, "a code with a changed symbol was read", changed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  check_reading(std::string_view(reinterpret_cast<const char *>(data), size));
  check_writing(data, size);
  return 0;
}
