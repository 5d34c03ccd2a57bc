#include "formats/sheet_text.hpp"

#include <array>
#include <cstdint>
#include <cstring>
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
  template <typename Bytes> static constexpr auto marked(typename Bytes::Word bytes) {
    return Bytes::unprintable(bytes) | Bytes::like(bytes, '&');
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

// A text goes across as it is, eight or sixteen bytes at a time or in two
// pieces when shorter, unless a byte in it needs another form: then wherever that byte
// stands, among the first bytes, the last, or in the overlap of two pieces,
// every byte is written in its form.
TEST(SheetBuffer, WritesEveryByteOfATextInItsFormWhereverItStands) {
  const char odd_bytes[] = {'&', '\x00', '\x1F', '\x7F', '\x80', '\xA4', '\xFF'};
  for (std::size_t length = 0; length <= 35; ++length) {
    const std::string plain(length, 'a');
    EXPECT_EQ(written_text(plain), "x" + plain + "|");
    for (std::size_t at = 0; at < length; ++at) {
      for (const char odd : odd_bytes) {
        std::string text = plain;
        text[at] = odd;
        SCOPED_TRACE(testing::Message() << length << " bytes, 0x" << std::hex
                                        << int{static_cast<unsigned char>(odd)} << " at " << at);
        std::string expected = plain;
        expected.replace(at, 1, odd == '&' ? "&amp;" : cp437::to_utf8(std::string(1, odd)));
        EXPECT_EQ(written_text(text), "x" + expected + "|");
      }
    }
  }
}

#ifdef __SSE2__
// Sixteen bytes at a time mark the same bytes as eight at a time, for every
// byte in every place among plain ones, in each test the escapes are made
// of.
TEST(SixteenBytes, MarkWhatEightBytesMark) {
  struct Test {
    const char *name;
    std::uint64_t (*eight)(std::uint64_t);
    __m128i (*sixteen)(__m128i);
  };
  const Test tests[] = {
      {"unprintable", [](std::uint64_t word) { return EightBytes::unprintable(word); },
       [](__m128i bytes) { return SixteenBytes::unprintable(bytes); }},
      {"like &", [](std::uint64_t word) { return EightBytes::like(word, '&'); },
       [](__m128i bytes) { return SixteenBytes::like(bytes, '&'); }},
      {"like & but 0x04", [](std::uint64_t word) { return EightBytes::like(word, '&', 0x04); },
       [](__m128i bytes) { return SixteenBytes::like(bytes, '&', 0x04); }},
      {"like > but 0x02", [](std::uint64_t word) { return EightBytes::like(word, '>', 0x02); },
       [](__m128i bytes) { return SixteenBytes::like(bytes, '>', 0x02); }},
      {"[ to `", [](std::uint64_t word) { return EightBytes::between(word, '[', '`'); },
       [](__m128i bytes) { return SixteenBytes::between(bytes, '[', '`'); }},
  };
  for (const Test &test : tests) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      for (std::size_t place = 0; place < 16; ++place) {
        std::array<char, 16> bytes;
        bytes.fill('a');
        bytes[place] = static_cast<char>(byte);
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + (place < 8 ? 0 : 8), sizeof word);
        const bool eight = (test.eight(word) >> (8 * (place % 8) + 7) & 1U) != 0;
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data()));
        const int marks = _mm_movemask_epi8(test.sixteen(sixteen));
        ASSERT_EQ((marks >> place & 1) != 0, eight)
            << test.name << ", 0x" << std::hex << byte << " at " << std::dec << place;
        ASSERT_EQ(marks & ~(1 << place), 0) << test.name;
      }
    }
  }
}
#endif

} // namespace
} // namespace guerrero
