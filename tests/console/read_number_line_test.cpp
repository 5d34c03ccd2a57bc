#include "console/text_console.hpp"

#include <gtest/gtest.h>

#include "console/screen_text.hpp"
#include "console/scripted_terminal.hpp"

namespace guerrero {
namespace {

using testing::row_text;

const std::string prompt_row = std::string(9, ' ') + std::string(40, 'P');

// The console laid out as the level prompt leaves it: a 40-character text
// from row 3, column 10, yellow on blue, then bright white for the answer.
class ReadNumberLineTest : public ::testing::Test {
protected:
  ScriptedTerminal terminal;
  TextConsole console{terminal};

  void SetUp() override {
    console.move_cursor(3, 10);
    console.set_colour(14, 1);
    console.print_text(std::string(40, 'P'), false);
    console.set_colour(15);
  }

  float read(std::string_view typed) {
    terminal.type_text(typed);
    return console.read_number_line("");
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
  for (const auto &[typed, value] : cases) {
    EXPECT_EQ(read(typed), value) << "typed '" << typed << "'";
  }
}

TEST_F(ReadNumberLineTest, NotANumberIsAnsweredWithRedoFromStartAndAskedAgain) {
  EXPECT_EQ(read("abc\r7\r"), 7.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? abc");
  EXPECT_EQ(row_text(screen(), 4), "");
  EXPECT_EQ(row_text(screen(), 5), "Redo from start");
  EXPECT_EQ(row_text(screen(), 6), "? 7");
  EXPECT_EQ(console.cursor(), (Position{7, 1}));
}

TEST_F(ReadNumberLineTest, TooLargeANumberIsAnsweredWithOverflowFirst) {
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
  terminal.type_text("x\r4\r");
  EXPECT_EQ(console.read_number_line("Nivel"), 4.0F);
  EXPECT_EQ(row_text(screen(), 10), "Nivel? x");
  EXPECT_EQ(row_text(screen(), 13), "Nivel? 4");
}

TEST_F(ReadNumberLineTest, BackspaceErasesTheCharacterBeforeTheCursor) {
  terminal.type_text("\b12\b3");
  terminal.type(Key(1, '\x7F'));
  terminal.type_text("4\b\b\b\b5\r");
  EXPECT_EQ(read(""), 5.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? 5");
  EXPECT_EQ(screen().at(3, 53).colours, (Colours{15, 1}));
}

TEST_F(ReadNumberLineTest, BackspaceReturnsAcrossAWrap) {
  console.move_cursor(5, 77);
  terminal.type_text("123\b\b5\r");
  EXPECT_EQ(console.read_number_line(""), 15.0F);
  EXPECT_EQ(row_text(screen(), 5), std::string(76, ' ') + "? 15");
  EXPECT_EQ(row_text(screen(), 6), "");
  EXPECT_EQ(console.cursor(), (Position{6, 1}));
}

TEST_F(ReadNumberLineTest, ControlAndExtendedKeysAreIgnored) {
  terminal.type(Key{'\0', 'K'});
  terminal.type_text("\x1B\t9\r");
  EXPECT_EQ(read(""), 9.0F);
  EXPECT_EQ(row_text(screen(), 3), prompt_row + "? 9");
}

TEST_F(ReadNumberLineTest, KeysBeyondTheLongestLineAreIgnored) {
  console.move_cursor(1, 1);
  EXPECT_EQ(read(std::string(300, '0') + "\r"), 0.0F);
  // "? " and 255 characters end on row 4, column 17.
  EXPECT_EQ(row_text(screen(), 4), std::string(17, '0'));
}

TEST_F(ReadNumberLineTest, CursorIsVisibleOnlyWhileTyping) {
  EXPECT_EQ(read("7\r"), 7.0F);
  // The last screen shown was the one waiting for Enter.
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_EQ(terminal.last_cursor(), (Position{3, 53}));
  console.poll_key();
  EXPECT_FALSE(terminal.cursor_visible());
}

TEST_F(ReadNumberLineTest, ScrollsLikePrintedText) {
  console.move_cursor(24, 1);
  EXPECT_EQ(read("abc\r8\r"), 8.0F);
  EXPECT_EQ(row_text(screen(), 20), "? abc");
  EXPECT_EQ(row_text(screen(), 22), "Redo from start");
  EXPECT_EQ(row_text(screen(), 23), "? 8");
  EXPECT_EQ(console.cursor(), (Position{24, 1}));
}

} // namespace
} // namespace guerrero
