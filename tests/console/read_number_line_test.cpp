/*
 * Checks how the console takes a typed number, key by key, and what it leaves on the screen. A
 * test starts a number line and feeds it keys; a key gives back nothing until Enter ends a line
 * that parses as a number. A refused line gets its messages and a new question within the same
 * call sequence, so one string of keys can hold several attempts. The tests then compare the rows,
 * colours and cursor position.
 */
#include "console/text_console.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/screen_text.hpp"

namespace guerrero {
namespace {

using testing::row_text;

// The nine blanks are columns 1 to 9 before the text at column 10. The text ends in column 49, so
// "? " takes columns 50 and 51 and the answer starts in column 52.
const std::string prompt_row = std::string(9, ' ') + std::string(40, 'P');

std::vector<Key> keys_of(std::string_view typed) {
  std::vector<Key> keys;
  for (const char byte : typed) {
    // One key of one character for each byte. Extended keys have two characters and are built by
    // hand in the tests.
    keys.emplace_back(1, byte);
  }
  return keys;
}

// The console laid out as the level prompt leaves it: a 40-character text
// from row 3, column 10, yellow on blue, then bright white for the answer.
class ReadNumberLineTest : public ::testing::Test {
protected:
  TextConsole console;

  void SetUp() override {
    console.move_cursor(3, 10);
    console.set_colour(14, 1);
    console.print_text(std::string(40, 'P'), false);
    // Only the foreground changes; the blue background stays, so the answer is expected in colours
    // 15 on 1.
    console.set_colour(15);
  }

  // Starts a number line and types the keys into it one by one; every key
  // must be taken, the last one giving the number.
  float read_keys(const std::vector<Key> &keys, std::string_view prompt = "") {
    console.start_number_line(prompt);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Enter on a refused line gives nothing either, so the loop simply goes on with the keys of
      // the next attempt.
      if (const std::optional<float> number = console.type_number_line_key(keys[i])) {
        EXPECT_EQ(i + 1, keys.size()) << "keys left after the number";
        return *number;
      }
    }
    ADD_FAILURE() << "no number was entered";
    // ADD_FAILURE doesn't leave the function, so a value is still needed; no test expects -1.
    return -1;
  }
  float read(std::string_view typed, std::string_view prompt = "") {
    return read_keys(keys_of(typed), prompt);
  }
  const Screen &screen() const { return console.screen(); }
};

TEST_F(ReadNumberLineTest, EchoesTheLineAfterTheQuestionMarkAndEndsTheRow) {
  EXPECT_EQ(read("12\r"), 12.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? 12");
  EXPECT_EQ(screen().at(3, 53).colours, (Colours{15, 1}));
  EXPECT_EQ(console.cursor(), (Position{4, 1}));
}

TEST_F(ReadNumberLineTest, ReturnsTheTypedNumber) {
  const std::pair<const char *, float> cases[] = {
      {"\r", 0.0F}, {" 7 \r", 7.0F}, {"-3\r", -3.0F}, {"2.5\r", 2.5F}, {"18\r", 18.0F},
  };
  // The console isn't reset between the cases: each starts on the row where the one before left
  // the cursor.
  for (const auto &[typed, value] : cases) {
    EXPECT_EQ(read(typed), value) << "typed '" << typed << "'";
  }
}

TEST_F(ReadNumberLineTest, NotANumberIsAnsweredWithRedoFromStartAndAskedAgain) {
  // A refused line moves the question three rows down: Enter ends row 3, row 4 stays blank, the
  // message is on row 5 and the new question on row 6.
  EXPECT_EQ(read("abc\r7\r"), 7.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? abc");
  EXPECT_EQ(row_text(screen(), 4), "");
  EXPECT_EQ(row_text(screen(), 5), "Redo from start");
  EXPECT_EQ(row_text(screen(), 6), "? 7");
  EXPECT_EQ(console.cursor(), (Position{7, 1}));
}

TEST_F(ReadNumberLineTest, TooLargeANumberIsAnsweredWithOverflowFirst) {
  // The overflow adds a message row of its own, so the second question is on row 7 and not 6. The
  // second refusal has no overflow and takes three rows again, to row 10.
  EXPECT_EQ(read("1e39\r5,6\r1\r"), 1.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? 1e39");
  EXPECT_EQ(row_text(screen(), 5), "Overflow");
  EXPECT_EQ(row_text(screen(), 6), "Redo from start");
  EXPECT_EQ(row_text(screen(), 7), "? 5,6");
  EXPECT_EQ(row_text(screen(), 9), "Redo from start");
  EXPECT_EQ(row_text(screen(), 10), "? 1");
}

TEST_F(ReadNumberLineTest, PromptOfTheCallIsRepeatedOnEveryAttempt) {
  console.move_cursor(10, 1);
  EXPECT_EQ(read("x\r4\r", "Nivel"), 4.0F);
  EXPECT_EQ(row_text(screen(), 10), "Nivel? x");
  EXPECT_EQ(row_text(screen(), 13), "Nivel? 4");
}

TEST_F(ReadNumberLineTest, BackspaceErasesTheCharacterBeforeTheCursor) {
  std::vector<Key> keys = keys_of("\b12\b3");
  // DEL is added by itself because in a string literal "\x7F4" would be read as one longer
  // hexadecimal escape.
  keys.emplace_back(1, '\x7F');
  for (const Key &key : keys_of("4\b\b\b\b5\r")) {
    keys.push_back(key);
  }
  // The line goes from empty to 12, 1, 13, 1 and 14. Of the four Backspaces that follow, two empty
  // it and two find nothing to erase, and must not eat into the "? " before it.
  EXPECT_EQ(read_keys(keys), 5.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? 5");
  // Column 53 held erased digits; its blank keeps the answer's colours.
  EXPECT_EQ(screen().at(3, 53).colours, (Colours{15, 1}));
}

TEST_F(ReadNumberLineTest, BackspaceReturnsAcrossAWrap) {
  console.move_cursor(5, 77);
  // "? " takes columns 77 and 78, 1 and 2 go in columns 79 and 80, and 3 wraps to row 6. The
  // Backspaces erase the 3 and then the 2 on the row above, and the 5 fills column 80 again. Enter
  // then leaves the cursor on row 6, with no extra row for the full one.
  EXPECT_EQ(read("123\b\b5\r"), 15.0F);
  EXPECT_EQ(row_text(screen(), 5), std::string(76, ' ') + "? 15");
  EXPECT_EQ(row_text(screen(), 6), "");
  EXPECT_EQ(console.cursor(), (Position{6, 1}));
}

TEST_F(ReadNumberLineTest, ControlAndExtendedKeysAreIgnored) {
  // The second character is the scan code of Left, 75, which is also the letter K; taken as text,
  // it would spoil the number.
  std::vector<Key> keys = {Key{'\0', 'K'}};
  for (const Key &key : keys_of("\x1B\t9\r")) {
    keys.push_back(key);
  }
  EXPECT_EQ(read_keys(keys), 9.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? 9");
}

TEST_F(ReadNumberLineTest, KeysBeyondTheLongestLineAreIgnored) {
  console.move_cursor(1, 1);
  // Enter must still be taken when the line is full. The 257 characters fill three rows of 80 and
  // 17 columns of the fourth.
  EXPECT_EQ(read(std::string(300, '0') + "\r"), 0.0F);
  // "? " and 255 characters end on row 4, column 17.
  EXPECT_EQ(row_text(screen(), 4), std::string(17, '0'));
}

TEST_F(ReadNumberLineTest, CursorIsVisibleOnlyWhileTyping) {
  EXPECT_FALSE(console.cursor_visible());
  console.start_number_line("");
  EXPECT_FALSE(console.type_number_line_key(Key("7")));
  EXPECT_TRUE(console.cursor_visible());
  // The 7 is in column 52, so the cursor waits in the column after it.
  EXPECT_EQ(console.cursor(), (Position{3, 53}));
  EXPECT_EQ(console.type_number_line_key(Key("\r")), 7.0F);
  EXPECT_FALSE(console.cursor_visible());
}

TEST_F(ReadNumberLineTest, ScrollsLikePrintedText) {
  console.move_cursor(24, 1);
  // Row 24 is the last that text reaches, so each of the four line ends scrolls by one: after the
  // first answer, the blank row, the message and the second answer. That takes "? abc" from row 24
  // to row 20.
  EXPECT_EQ(read("abc\r8\r"), 8.0F);
  EXPECT_EQ(row_text(screen(), 20), "? abc");
  EXPECT_EQ(row_text(screen(), 22), "Redo from start");
  EXPECT_EQ(row_text(screen(), 23), "? 8");
  EXPECT_EQ(console.cursor(), (Position{24, 1}));
}

} // namespace
} // namespace guerrero
