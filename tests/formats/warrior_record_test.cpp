#include "formats/warrior_record.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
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
      {-1000, "-1000"},
      {100'020, "100020"},
      {-1'000'007, "-1000007"},
      {-16777216, "-16777216"},
      {-0.5F, "-0.5"},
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

// Counts, such as seeds, in groups of three digits after the first, their
// zeros kept, up to the largest.
TEST(RecordNumbers, CountsAreTheirDigits) {
  for (const std::uint64_t count :
       {std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{999}, std::uint64_t{1000},
        std::uint64_t{1001}, std::uint64_t{10'010}, std::uint64_t{999'999},
        std::uint64_t{1'000'000}, std::uint64_t{3'600'537}, std::uint64_t{100'000'001},
        std::uint64_t{999'999'999}, std::uint64_t{1'000'000'000},
        std::numeric_limits<std::uint64_t>::max()}) {
    std::array<char, record::number_room> room{};
    EXPECT_EQ(std::string(room.data(), record::write_count(room.data(), count)),
              std::to_string(count));
  }
}

// The sheet's text parts its five figures by blanks; a figure reads as a
// number does (a sign, its digits, nothing past them), and a text of any
// other count of figures has none.
TEST(RecordSavingThrows, FiveFiguresPartedByBlanksOrNone) {
  using Figures = std::optional<record::SavingThrows>;
  const struct {
    std::string_view text;
    Figures figures;
  } cases[] = {
      {"3  5  4  4  6", record::SavingThrows{3, 5, 4, 4, 6}},
      {"8  10 9  9  11", record::SavingThrows{8, 10, 9, 9, 11}},
      {" 14 16 15 17 17 ", record::SavingThrows{14, 16, 15, 17, 17}},
      {"1 2 3 4 5", record::SavingThrows{1, 2, 3, 4, 5}},
      {"100 2 3 4 99", record::SavingThrows{100, 2, 3, 4, 99}},
      {"-1 +2 12345 1a 007", record::SavingThrows{-1, 0, 12345, 1, 7}},
      {"99999999999 x 0 0 0", record::SavingThrows{0, 0, 0, 0, 0}},
      {"13 15", std::nullopt},
      {"1 2 3 4 5 6", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto &c : cases) {
    Warrior warrior;
    warrior.saving_throws = c.text;
    EXPECT_EQ(record::saving_throws(warrior), c.figures) << c.text;
  }
}

// The quirks are parted by " /// " alone: a slash or a blank on its own,
// or slashes without their blanks, belong to a quirk.
TEST(RecordQuirks, PartedByTheWholeSeparatorEmptyPartsLeftOut) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> quirks;
  } cases[] = {
      {"  Comilon /// Dice no", {"Comilon", "Dice no"}},
      {"  Uno /// Dos /// Tres", {"Uno", "Dos", "Tres"}},
      {"  a/b c //// d", {"a/b c //// d"}},
      {"  a ///b /// c", {"a ///b", "c"}},
      {"  a  ///  b", {"a ", " b"}},
      {"   ///  /// a /// ", {"/// ", "a"}},
      {"  / // /// ///", {"/ //", "///"}},
      {"", {}},
  };
  for (const auto &c : cases) {
    Warrior warrior;
    warrior.quirks = c.text;
    std::vector<std::string_view> quirks;
    record::each_quirk(warrior, [&](std::string_view quirk) { quirks.push_back(quirk); });
    EXPECT_EQ(quirks, c.quirks) << c.text;
  }
}

} // namespace
} // namespace guerrero
