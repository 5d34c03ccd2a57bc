/*
 * Drives the page's functions as a user would, by starting, pressing keys and reading back codes
 * and tones. They take no handle, so their state carries over between calls and each test starts
 * afresh.
 */
#include "web/page_api.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr int enter = 13;

void start_at_ten() {
  guerrero_start(1, 10, 0, 5, 37);
}

void type(std::string_view keys) {
  for (const char key : keys) {
    guerrero_press(key == '\r' ? enter : key, 0);
  }
}

std::string shown_code() {
  return guerrero_code();
}

// The length is passed along, so bytes after a NUL count as part of the code.
std::string show_code(std::string_view code) {
  return guerrero_show_code(code.data(), static_cast<int>(code.size()));
}

TEST(PageApi, ReadsEveryByteOfAGivenCode) {
  start_at_ten();
  type("\r7\r42");
  const std::string code = shown_code();
  ASSERT_FALSE(code.empty());
  const std::string nul(1, '\0');
  for (const std::string &given :
       {code + nul + "ZZZZ", code + nul, nul + code, code.substr(0, 4) + nul + code.substr(4)}) {
    start_at_ten();
    // A text in reply means the code was refused; an empty one means it was accepted.
    EXPECT_NE(show_code(given), "") << given;
    EXPECT_EQ(shown_code(), "") << given;
  }
  start_at_ten();
  EXPECT_EQ(show_code(code), "");
  EXPECT_EQ(shown_code(), code);
}

TEST(PageApi, KeepsOnlyTheTonesOfTheLastKey) {
  start_at_ten();
  for (int warrior = 1; warrior <= 3; ++warrior) {
    type("\r18\r1");
    // The count returns to 0 in later rounds too, so tones do not pile up.
    EXPECT_EQ(guerrero_tone_count(), 0) << warrior;
    type("1");
    ASSERT_EQ(guerrero_tone_count(), 1) << warrior;
    EXPECT_EQ(guerrero_tone_frequency(0), 50.0F);
  }
  type("\r");
  EXPECT_EQ(guerrero_tone_count(), 0);
}

} // namespace
