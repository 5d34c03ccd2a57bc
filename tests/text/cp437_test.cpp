#include "text/cp437.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace guerrero {
namespace {

TEST(Cp437, SpanishLettersRoundTripThroughUtf8) {
  const std::string bytes = cp437::from_utf8("áóúñ");
  EXPECT_EQ(bytes, "\xA0\xA2\xA3\xA4");
  EXPECT_EQ(bytes, "áóúñ"_cp);
  EXPECT_EQ(cp437::to_utf8(bytes), "áóúñ");
}

// Every byte next to the edges of 0x20-0x7E, at every place of texts
// shorter than, as long as and longer than the eight bytes looked at
// together: one byte outside makes the whole text not plain, and the UTF-8
// written is the same as byte by byte.
TEST(Cp437, TellsPlainAsciiAndWritesUtf8AtEveryPlaceInAText) {
  const unsigned char edges[] = {0x00, 0x1F, 0x20, 0x41, 0x7E, 0x7F, 0x80, 0xA4, 0xFF};
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const unsigned char byte : edges) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(byte);
        const bool plain = byte >= 0x20 && byte <= 0x7E;
        EXPECT_EQ(cp437::is_plain_ascii(text), plain) << length << " " << at << " " << +byte;
        std::string expected;
        for (const char each : text) {
          cp437::append_utf8(expected, static_cast<unsigned char>(each));
        }
        std::array<char, 3 * 40> written{};
        char *end = cp437::write_utf8(written.data(), text);
        EXPECT_EQ(std::string(written.data(), end), expected) << length << " " << at;
      }
    }
  }
  EXPECT_TRUE(cp437::is_plain_ascii(""));
}

} // namespace
} // namespace guerrero
