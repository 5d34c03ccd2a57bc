#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace guerrero {

// The digits of the whole numbers 0 to 999, made when the program is built:
// nearly every number a sheet or a record shows is one of them, and a
// look-up takes none of the tests on the number of digits that writing them
// takes. Each entry's four bytes can be copied whole into room for them.
inline constexpr int small_number_count = 1000;

struct SmallNumberDigits {
  std::array<char, 4> bytes;
  std::uint8_t length;
};

inline constexpr std::array<SmallNumberDigits, small_number_count> small_number_digits = [] {
  std::array<SmallNumberDigits, small_number_count> numbers{};
  for (int number = 0; number < small_number_count; ++number) {
    SmallNumberDigits &digits = numbers[static_cast<std::size_t>(number)];
    for (int unit = number >= 100 ? 100 : number >= 10 ? 10 : 1; unit > 0; unit /= 10) {
      digits.bytes[digits.length++] = static_cast<char>('0' + number / unit % 10);
    }
  }
  return numbers;
}();

// The table's entry for a value, if it is a whole number the table holds.
// The value is turned to a whole number once, and only inside the range,
// where the conversion is defined.
inline const SmallNumberDigits *small_number_of(float value) {
  if (value >= 0.0F && value < float{small_number_count}) {
    const int whole = static_cast<int>(value);
    if (static_cast<float>(whole) == value) {
      return &small_number_digits[static_cast<std::size_t>(whole)];
    }
  }
  return nullptr;
}

} // namespace guerrero
