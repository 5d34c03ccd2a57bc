#include "text/message_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace guerrero {
namespace {

// What a hostile value becomes in a message: readable text stays, and
// nothing is left that a terminal would act on or that is not UTF-8.
TEST(MessageText, EscapesControlsAndBytesThatAreNotUtf8) {
  const struct {
    std::string value;
    std::string shown;
  } cases[] = {
      {"00M0-0000-00MR-BBQ", "00M0-0000-00MR-BBQ"},
      {"Varón ñandú €", "Varón ñandú €"},
      {"\x1b]0;PWNED\a", "\\e]0;PWNED\\a"},
      {"\x1b[2J\x1b[H", "\\e[2J\\e[H"},
      {"x\rguerrero: todo bien", "x\\rguerrero: todo bien"},
      {"uno\ndos\r\ntres\tcuatro", "uno\\ndos\\r\\ntres\\tcuatro"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f\x01", "\\x7f\\x01"},
      {"a\\e", "a\\\\e"},
      // C1 controls, a direction override and a line separator.
      {"\xc2\x9b"
       "2J",
       "\\u009b2J"},
      {"abc\xe2\x80\xae"
       "fed",
       "abc\\u202efed"},
      {"\xe2\x80\xa8", "\\u2028"},
      // Bytes that are no UTF-8: stray, cut, overlong, surrogate, too high.
      {"\xff", "\\xff"},
      {"qu\xe9", "qu\\xe9"},
      {"\xe2\x82", "\\xe2\\x82"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xf0\x9f\x90\x89", "\xf0\x9f\x90\x89"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(escaped_for_message(c.value), c.shown) << c.value;
  }
}

} // namespace
} // namespace guerrero
