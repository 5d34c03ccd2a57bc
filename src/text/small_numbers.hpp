#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#ifdef __SSE__
#include <xmmintrin.h>
#endif

namespace guerrero {

// The digits of the whole numbers 0 to 999, made when the program is built:
// nearly every number a sheet or a record shows is one of them, and a
// look-up takes none of the tests on the number of digits that writing them
// takes. Each entry's four bytes can be copied whole into room for them.
inline constexpr int small_number_count = 1000;

// Eight bytes apart, so that an entry is found by one scaled index.
struct alignas(8) SmallNumberDigits {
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

// A value's whole part when the table may hold it, else a number outside
// the table. The processor's conversion is defined for every value, and
// gives the least int for one out of an int's range or not a number; the
// language's is defined only inside the range, which is looked at first.
inline int whole_part_for_table(float value) {
#ifdef __SSE__
  return _mm_cvttss_si32(_mm_set_ss(value));
#else
  return value >= 0.0F && value < float{small_number_count} ? static_cast<int>(value) : -1;
#endif
}

// The table's entry for a value, if it is a whole number the table holds.
inline const SmallNumberDigits *small_number_of(float value) {
  const int whole = whole_part_for_table(value);
  const auto place = static_cast<unsigned>(whole);
  if (place < unsigned{small_number_count} && static_cast<float>(whole) == value) {
    return &small_number_digits[place];
  }
  return nullptr;
}

} // namespace guerrero
