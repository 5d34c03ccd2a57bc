#include "formats/sheet_text.hpp"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console/text_console.hpp"

namespace guerrero {
namespace {

// The sheet writes whole numbers of up to seven digits itself and leaves
// every other number to the screen's format: on both sides of that line the
// text must be the screen's, less the blank before a number not negative.
TEST(SheetNumber, IsTheScreensNumberWithoutItsLeadingBlank) {
  const float values[] = {0.0F,
                          -0.0F,
                          7.0F,
                          -3.0F,
                          18.0F,
                          10.0F,
                          99.0F,
                          100.0F,
                          1005.0F,
                          2669200.0F,
                          9999999.0F,
                          -9999999.0F,
                          1e7F,
                          -1e7F,
                          12345678.0F,
                          9999999.5F,
                          0.5F,
                          -0.25F,
                          15.5F,
                          1e-8F,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (const float value : values) {
    SCOPED_TRACE(value);
    const std::string screen = format_number(value);
    const std::string expected = screen.substr(screen.front() == ' ' ? 1 : 0);
    EXPECT_EQ(SheetNumber(value).text(), expected);
    std::string appended = "x";
    SheetBuffer::Room room;
    SheetBuffer buffer(appended, room);
    buffer.add_number(value);
    buffer.flush();
    EXPECT_EQ(appended, "x" + expected);
  }
}

} // namespace
} // namespace guerrero
