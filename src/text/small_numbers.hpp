#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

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

// A whole number's text as a screen shows it, its sign or a blank before
// its digits and a blank after them, as the bytes of two words from the
// lowest: made in registers, it goes into a row in two stores. Every whole
// number of up to seven digits, as format_number writes them, has one.
struct NumberText {
  // A sign, seven digits and a blank.
  static constexpr std::size_t longest = 9;
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::size_t length = 0;

  // The text's bytes, its first `length` of them, for whoever wants them
  // in memory rather than stored into a row.
  std::array<char, 2 * sizeof(std::uint64_t)> bytes() const {
    std::array<char, 2 * sizeof(std::uint64_t)> text{};
    std::memcpy(text.data(), &low, sizeof low);
    std::memcpy(text.data() + sizeof low, &high, sizeof high);
    return text;
  }
};
static_assert(std::endian::native == std::endian::little, "a word's lowest byte stored first");

inline constexpr std::int32_t number_text_below = 10'000'000;

namespace number_text {

// The digits of a number below 1000 in the low bytes of a word.
inline std::uint64_t digits_below_thousand(std::uint32_t number) {
  std::uint32_t four = 0;
  std::memcpy(&four, small_number_digits[number].bytes.data(), sizeof four);
  return four;
}

// Three digits of a number below 1000, with its leading zeros.
inline std::uint64_t three_digits(std::uint32_t number) {
  return std::uint64_t{'0' + number / 100} | std::uint64_t{'0' + number / 10 % 10} << 8U |
         std::uint64_t{'0' + number % 10} << 16U;
}

} // namespace number_text

// Nearly every number on a sheet is below 1000, a look-up; the rest are
// their thousands and their last three digits, and the millions before
// them for the largest experience.
inline std::optional<NumberText> number_text_of(float value) {
  if (!(std::fabs(value) < static_cast<float>(number_text_below))) {
    return std::nullopt;
  }
  const auto whole = static_cast<std::int32_t>(value);
  if (static_cast<float>(whole) != value) {
    return std::nullopt;
  }
  using namespace number_text;
  constexpr std::uint64_t blank = ' ';
  const std::uint64_t sign = value < 0 ? '-' : ' ';
  const auto magnitude = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
  constexpr std::uint32_t thousand = small_number_count;
  if (magnitude < thousand) {
    const std::size_t length = small_number_digits[magnitude].length;
    return NumberText{sign | digits_below_thousand(magnitude) << 8U | blank << (8 * (length + 1)),
                      0, length + 2};
  }
  const std::uint32_t thousands = magnitude / thousand;
  const std::uint64_t last_three = three_digits(magnitude % thousand);
  if (thousands < thousand) {
    const std::size_t length = small_number_digits[thousands].length;
    return NumberText{sign | digits_below_thousand(thousands) << 8U |
                          last_three << (8 * (length + 1)) | blank << (8 * (length + 4)),
                      0, length + 5};
  }
  const std::uint64_t millions = '0' + thousands / thousand;
  return NumberText{sign | millions << 8U | three_digits(thousands % thousand) << 16U |
                        last_three << 40U,
                    blank, NumberText::longest};
}

} // namespace guerrero
