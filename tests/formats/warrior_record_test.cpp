#include "formats/warrior_record.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace guerrero {
namespace {

std::string written_number(float value) {
  std::array<char, record::number_room> room{};
  return {room.data(), record::write_number(room.data(), value)};
}

// Whole numbers below 1000 come from a table made at build time; they must
// read as their plain digits, and the numbers around the table's edges as
// the general rule writes them.
TEST(RecordNumbers, WholeNumbersAreTheirDigitsAndOthersTheGeneralForm) {
  for (int number = 0; number <= 1001; ++number) {
    EXPECT_EQ(written_number(static_cast<float>(number)), std::to_string(number));
  }
  const struct {
    float value;
    std::string_view text;
  } cases[] = {
      {-0.0F, "0"},
      {-1, "-1"},
      {-999, "-999"},
      {0.5F, "0.5"},
      {999.5F, "999.5"},
      {2.3F, "2.3"},
      {16777216, "16777216"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(written_number(c.value), c.text) << c.value;
  }
}

} // namespace
} // namespace guerrero
