// Feeds arbitrary raw keys, and arbitrary tables of the terminal library's
// key codes, to key decoding and checks that every key it hands out is one
// the program can receive.
//
// Input: one byte whose lowest bit says whether the next 36 bytes give the
// 18 library codes (16 bits each, little-endian) instead of ncurses' own;
// then any number of keys of 5 bytes each: a byte whose lowest bit marks a
// function key, and the code in 32 bits, little-endian.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "console/key_decoding.hpp"
#include "support/ncurses_key_codes.hpp"
#include "text/cp437.hpp"

namespace {

using guerrero::decode_key;
using guerrero::FunctionKeyCodes;
using guerrero::Key;
using guerrero::RawKey;

constexpr FunctionKeyCodes ncurses_codes = guerrero::testing::ncurses_key_codes;

// The scan codes of the extended keys the program can receive: Ctrl+@,
// Shift+Tab, F1 to F10, the cursor block and the keypad's, F11 and F12.
constexpr std::array<int, 24> known_scan_codes = {3,  15, 59, 60, 61, 62, 63, 64, 65, 66, 67,  68,
                                                  71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};

[[noreturn]] void fail(const char *what, RawKey raw) {
  std::fprintf(stderr, "%s; %s code %u\n", what, raw.function_key ? "function key" : "character",
               static_cast<unsigned>(raw.code));
  std::abort();
}

void require(bool holds, const char *what, RawKey raw) {
  if (!holds) {
    fail(what, raw);
  }
}

std::uint32_t little_endian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    value = value << 8 | bytes[i];
  }
  return value;
}

// Every field of the table, F0 first.
constexpr std::array<int FunctionKeyCodes::*, 18> code_fields = {
    &FunctionKeyCodes::f0,
    &FunctionKeyCodes::enter,
    &FunctionKeyCodes::backspace,
    &FunctionKeyCodes::home,
    &FunctionKeyCodes::up,
    &FunctionKeyCodes::page_up,
    &FunctionKeyCodes::left,
    &FunctionKeyCodes::right,
    &FunctionKeyCodes::end,
    &FunctionKeyCodes::down,
    &FunctionKeyCodes::page_down,
    &FunctionKeyCodes::insert,
    &FunctionKeyCodes::delete_key,
    &FunctionKeyCodes::keypad_home,
    &FunctionKeyCodes::keypad_page_up,
    &FunctionKeyCodes::keypad_end,
    &FunctionKeyCodes::keypad_page_down,
    &FunctionKeyCodes::back_tab,
};

FunctionKeyCodes codes_from(std::span<const std::uint8_t> bytes) {
  FunctionKeyCodes codes;
  for (std::size_t i = 0; i < code_fields.size(); ++i) {
    codes.*code_fields[i] = static_cast<int>(little_endian(bytes.subspan(2 * i, 2)));
  }
  return codes;
}

// Whether a library code other than F0 names this code; 0 names none.
bool is_listed(int code, const FunctionKeyCodes &codes) {
  return code != 0 && std::any_of(code_fields.begin() + 1, code_fields.end(),
                                  [&](auto field) { return codes.*field == code; });
}

bool is_extended(const Key &key) {
  return key.size() == 2 && key[0] == '\0';
}

int scan_code(const Key &key) {
  return static_cast<unsigned char>(key[1]);
}

void check_shape(RawKey raw, const Key &key) {
  require(key.empty() || (key.size() == 1 && key[0] != '\0') || is_extended(key),
          "a key that is neither empty, one character nor an extended key", raw);
  if (is_extended(key)) {
    require(std::find(known_scan_codes.begin(), known_scan_codes.end(), scan_code(key)) !=
                known_scan_codes.end(),
            "an unknown scan code", raw);
  }
}

void check_character(RawKey raw, const Key &key) {
  require(key == decode_key(raw, FunctionKeyCodes{}), "a character depends on the key codes", raw);
  const char32_t character = raw.code;
  if (character < 0x20 || character == 0x7F) {
    require(!key.empty(), "a control key was lost", raw);
    return;
  }
  if (key.empty()) {
    return;
  }
  require(key.size() == 1, "a printable character gave an extended key", raw);
  const auto byte = static_cast<unsigned char>(key[0]);
  require(byte >= 0x20 && guerrero::cp437::code_points[byte] == character,
          "a printable character became another one", raw);
}

void check_function_key(RawKey raw, const Key &key, const FunctionKeyCodes &codes) {
  if (key.empty()) {
    return;
  }
  const auto code = static_cast<int>(raw.code);
  require(is_listed(code, codes) || (code > codes.f0 && code <= codes.f0 + 12),
          "a function key the library codes do not name was decoded", raw);
  require(is_extended(key) || key == "\r" || key == "\b",
          "a function key gave an ordinary character", raw);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  constexpr std::size_t codes_size = 2 * code_fields.size();
  constexpr std::size_t key_size = 5;
  std::span<const std::uint8_t> input(data, size);
  if (input.empty()) {
    return 0;
  }
  FunctionKeyCodes codes = ncurses_codes;
  const bool codes_given = (input[0] & 1) != 0;
  input = input.subspan(1);
  if (codes_given) {
    if (input.size() < codes_size) {
      return 0;
    }
    codes = codes_from(input.first(codes_size));
    input = input.subspan(codes_size);
  }
  for (; input.size() >= key_size; input = input.subspan(key_size)) {
    const RawKey raw{(input[0] & 1) != 0, little_endian(input.subspan(1, 4))};
    const Key key = decode_key(raw, codes);
    require(decode_key(raw, codes) == key, "two decodings of one key differ", raw);
    check_shape(raw, key);
    if (raw.function_key) {
      check_function_key(raw, key, codes);
    } else {
      check_character(raw, key);
    }
  }
  return 0;
}
