#include "formats/sheet_text.hpp"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console/text_console.hpp"
#include "text/cp437.hpp"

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

// Escapes '&' and writes every byte beyond printable ASCII in its UTF-8
// form, as the documents do.
struct AmpersandEscapes {
  static constexpr ByteForms forms{{'&', "&amp;"}};
  static constexpr std::uint64_t marked(std::uint64_t word) {
    return text_words::unprintable_bytes(word) | text_words::bytes_like(word, '&');
  }
};

std::string written_text(std::string_view cp437_text) {
  std::string appended = "x";
  SheetBuffer::Room room;
  SheetBuffer buffer(appended, room);
  buffer.add_text<AmpersandEscapes>(cp437_text);
  buffer += '|';
  buffer.flush();
  return appended;
}

// A text goes across as it is, eight bytes at a time or in two pieces when
// shorter, unless a byte in it needs another form: then wherever that byte
// stands, among the first bytes, the last, or in the overlap of two pieces,
// every byte is written in its form.
TEST(SheetBuffer, WritesEveryByteOfATextInItsFormWhereverItStands) {
  const char odd_bytes[] = {'&', '\x00', '\x1F', '\x7F', '\x80', '\xA4', '\xFF'};
  for (std::size_t length = 0; length <= 19; ++length) {
    const std::string plain(length, 'a');
    EXPECT_EQ(written_text(plain), "x" + plain + "|");
    for (std::size_t at = 0; at < length; ++at) {
      for (const char odd : odd_bytes) {
        std::string text = plain;
        text[at] = odd;
        SCOPED_TRACE(testing::Message() << length << " bytes, 0x" << std::hex
                                        << int{static_cast<unsigned char>(odd)} << " at " << at);
        const std::string form = odd == '&' ? "&amp;" : cp437::to_utf8(std::string(1, odd));
        EXPECT_EQ(written_text(text),
                  "x" + plain.substr(0, at) + form + plain.substr(at + 1) + "|");
      }
    }
  }
}

} // namespace
} // namespace guerrero
