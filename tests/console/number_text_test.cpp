/*
 * Checks the two directions between single-precision numbers and their text on the console.
 * Formatting is compared character by character, with the leading blank that stands in for a plus
 * sign. Parsing gives a verdict along with the value: a number, one too large for single
 * precision, or a line that must be typed again. The two are tested apart, as the parser accepts
 * far more spellings than the formatter writes.
 */
#include "console/text_console.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace guerrero {
namespace {

struct FormatCase {
  float value;
  const char *text;
};

TEST(FormatNumber, FollowsTheScreenNumberFormat) {
  // At most seven digits are shown, and the exponent form is used where plain digits would need
  // more. So 0.0000001 stays plain with seven decimals, while 0.01234567 would need eight and
  // becomes 1.234567E-02. The literal 9999999.5F is already 1e7 as a float, since floats of that
  // size are whole numbers.
  const FormatCase cases[] = {
      {0.0F, " 0"},
      {-0.0F, " 0"},
      {15.0F, " 15"},
      {-2.0F, "-2"},
      {-1.0F, "-1"},
      {100.0F, " 100"},
      {2500000.0F, " 2500000"},
      {9999999.0F, " 9999999"},
      {5.5F, " 5.5"},
      {15.5F, " 15.5"},
      {16.5F, " 16.5"},
      {123.456F, " 123.456"},
      {0.25F, " .25"},
      {-0.5F, "-.5"},
      {0.1F, " .1"},
      {1.0F / 3.0F, " .3333333"},
      {2.0F / 3.0F, " .6666667"},
      {0.000001F, " .000001"},
      {0.0000001F, " .0000001"},
      {0.00000015F, " 1.5E-07"},
      {0.01234567F, " 1.234567E-02"},
      {1e7F, " 1E+07"},
      {9999999.5F, " 1E+07"},
      {1e-8F, " 1E-08"},
      {12345678.0F, " 1.234568E+07"},
      {-12345678.0F, "-1.234568E+07"},
      // Exact ties at the eighth digit round up, not to even.
      {1234566.5F, " 1234567"},
      {12345665.0F, " 1.234567E+07"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const auto &[value, text] : cases) {
    EXPECT_EQ(format_number(value), text) << "value " << value;
  }
}

struct ParseCase {
  const char *line;
  NumberLine::Verdict verdict;
  float value;
};

constexpr auto number = NumberLine::Verdict::number;
constexpr auto overflow = NumberLine::Verdict::overflow;
constexpr auto redo = NumberLine::Verdict::redo;

TEST(ParseNumberLine, AcceptsOneNumberBetweenBlanks) {
  // A blank line counts as 0. 16777217 is 2 to the 24th plus 1, which a float can't hold, so it
  // becomes 16777216. Too small a number turns into 0 without an overflow, and a zero stays 0
  // however large its exponent.
  const ParseCase cases[] = {
      {"", number, 0.0F},
      {" \t  ", number, 0.0F},
      {"7", number, 7.0F},
      {" 7 ", number, 7.0F},
      {"\t-3\t", number, -3.0F},
      {"+7", number, 7.0F},
      {"2.5", number, 2.5F},
      {"5.", number, 5.0F},
      {".5", number, 0.5F},
      {"-.5", number, -0.5F},
      {"0.1", number, 0.1F},
      {"18", number, 18.0F},
      {"1e1", number, 10.0F},
      {"1E+5", number, 100000.0F},
      {"25e-2", number, 0.25F},
      {"16777217", number, 16777216.0F},
      {"3.4028235e38", number, std::numeric_limits<float>::max()},
      {"1e-50", number, 0.0F},
      {"0e99999999999999999999", number, 0.0F},
  };
  for (const auto &[line, verdict, value] : cases) {
    const NumberLine parsed = parse_number_line(line);
    EXPECT_EQ(parsed.verdict, verdict) << "line '" << line << "'";
    // An exact comparison: the parsed value must be the very float the compiler makes of the
    // literal.
    EXPECT_EQ(parsed.value, value) << "line '" << line << "'";
  }
}

TEST(ParseNumberLine, MinusZeroIsPlainZero) {
  const NumberLine parsed = parse_number_line("-0");
  EXPECT_EQ(parsed.verdict, number);
  // Minus zero compares equal to zero, so only the sign bit can tell them apart.
  EXPECT_FALSE(std::signbit(parsed.value));
}

TEST(ParseNumberLine, TooLargeForSinglePrecisionOverflows) {
  // 1e39 and 3.5e38 would fit a double, so the limit must be that of a float. The last exponent is
  // too long for an integer and must still count as overflow.
  const char *lines[] = {
      "1e39",
      "-1e39",
      "3.5e38",
      "1000000000000000000000000000000000000000",
      "1e99999999999999999999",
  };
  for (const char *line : lines) {
    EXPECT_EQ(parse_number_line(line).verdict, overflow) << "line '" << line << "'";
  }
}

TEST(ParseNumberLine, AnythingButOneNumberMustBeTypedAgain) {
  // Among these are spellings that C's strtod takes, such as "inf", "nan" and "0x10", and numbers
  // followed by something else, which must not pass for their first part.
  const char *lines[] = {
      "abc", "5x",  "5,6",  "1 2",   "1e",  "1e+", "e5",  ".",    "+",    "-",
      "--1", "- 5", "1..2", "1.2.3", "1d1", "inf", "nan", "0x10", "\xA4", "5\r",
  };
  for (const char *line : lines) {
    EXPECT_EQ(parse_number_line(line).verdict, redo) << "line '" << line << "'";
  }
}

TEST(ParseNumberLine, LongLinesAreParsedWhole) {
  EXPECT_EQ(parse_number_line(std::string(10000, '9')).verdict, overflow);
  // The stray character at the end outweighs the overflow, so the form of the whole line decides
  // first.
  EXPECT_EQ(parse_number_line(std::string(10000, '9') + "x").verdict, redo);
  // The 9990 zeros after the point and the exponent 9990 cancel out and leave 0.25. Cutting the
  // digits short or limiting the exponent early would give 0 or an overflow.
  const NumberLine tiny = parse_number_line("." + std::string(9990, '0') + "25e9990");
  EXPECT_EQ(tiny.verdict, number);
  EXPECT_EQ(tiny.value, 0.25F);
  EXPECT_EQ(parse_number_line(std::string(10000, ' ')).verdict, number);
}

} // namespace
} // namespace guerrero
