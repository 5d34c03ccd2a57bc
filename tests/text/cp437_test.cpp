#include "text/cp437.hpp"

#include <gtest/gtest.h>

namespace guerrero {
namespace {

TEST(Cp437, SpanishLettersRoundTripThroughUtf8) {
  const std::string bytes = cp437::from_utf8("áóúñ");
  EXPECT_EQ(bytes, "\xA0\xA2\xA3\xA4");
  EXPECT_EQ(bytes, "áóúñ"_cp);
  EXPECT_EQ(cp437::to_utf8(bytes), "áóúñ");
}

} // namespace
} // namespace guerrero
