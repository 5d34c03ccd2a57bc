/*
 * Drives a TextConsole in memory and reads back what its screen, cursor and colours hold after
 * prints, cursor moves, colour changes and clears. Rows and columns count from 1, and a cursor
 * column of 81 means the row is full and the wrap is still pending. Prints change only the
 * console; refresh or present then hands its screen to a Terminal, and refresh also passes on the
 * tones queued by play_tone. A scripted terminal counts presents and bell rings, while another one
 * records the tones themselves.
 */
#include "console/text_console.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "console/screen_text.hpp"
#include "console/scripted_terminal.hpp"

namespace guerrero {
namespace {

using testing::row_text;

// GoogleTest builds a new fixture object for every TEST_F, so nothing printed in one test reaches
// the next. Tests that print without moving the cursor rely on a new console starting at row 1,
// column 1.
class TextConsoleTest : public ::testing::Test {
protected:
  ScriptedTerminal terminal;
  TextConsole console;

  const Screen &screen() const { return console.screen(); }
};

// An item is moved whole, not split at the edge. After "12345" fills columns 70 to 74, six cells
// are left, one too few for the seven letters. The five dots in columns 75 to 79 must survive, so
// the early wrap may not blank the rest of the row.
TEST_F(TextConsoleTest, ItemLongerThanTheRoomLeftStartsOnTheNextRow) {
  console.move_cursor(2, 1);
  console.print_text(std::string(79, '.'), false);
  console.move_cursor(2, 70);
  console.print_text("12345", false);
  console.print_text("abcdefg", false);

  EXPECT_EQ(row_text(screen(), 2), std::string(69, '.') + "12345" + ".....");
  EXPECT_EQ(row_text(screen(), 3), "abcdefg");
  EXPECT_EQ(console.cursor(), (Position{3, 8}));
}

// Columns 75 to 80 are six cells, just enough for six letters. The cursor then rests at column 81
// instead of moving to row 3, which would waste a row if a line end came next.
TEST_F(TextConsoleTest, ItemFillingTheRoomExactlyStaysOnTheRow) {
  console.move_cursor(2, 75);
  console.print_text("abcdef", false);
  EXPECT_EQ(row_text(screen(), 2), std::string(74, ' ') + "abcdef");
  EXPECT_EQ(console.cursor(), (Position{2, 81}));

  // An empty item fits even with no room left.
  console.print_text("", false);
  EXPECT_EQ(console.cursor(), (Position{2, 81}));
}

// An item longer than a whole row would gain no room from a new one, so from column 1 it is
// written at once and splits at the edge: 80 characters on row 5 and 20 on row 6.
TEST_F(TextConsoleTest, ItemAtColumnOneWrapsWithoutALineEndFirst) {
  console.move_cursor(5, 1);
  console.print_text(std::string(100, 'x'), false);
  EXPECT_EQ(row_text(screen(), 4), "");
  EXPECT_EQ(row_text(screen(), 5), std::string(80, 'x'));
  EXPECT_EQ(row_text(screen(), 6), std::string(20, 'x'));
}

// The line end uses up the pending wrap instead of adding to it: from (1, 81) the cursor goes to
// (2, 1), not (3, 1).
TEST_F(TextConsoleTest, FullRowThenLineEndMovesDownOneRowOnly) {
  console.print_text(std::string(80, 'a'), true);
  EXPECT_EQ(console.cursor(), (Position{2, 1}));
  console.print_text("b", false);
  EXPECT_EQ(row_text(screen(), 2), "b");
}

TEST_F(TextConsoleTest, CharacterAfterColumnEightyGoesToTheNextRow) {
  console.print_text(std::string(80, 'a'), false);
  EXPECT_EQ(console.cursor(), (Position{1, 81}));
  console.print_text("b", false);
  EXPECT_EQ(row_text(screen(), 2), "b");
  EXPECT_EQ(console.cursor(), (Position{2, 2}));
}

// The 80 letters leave the cursor at (1, 81). Moving it must drop the pending wrap, or the next
// character would land on row 2 or below row 5.
TEST_F(TextConsoleTest, MoveCursorEndsAPendingWrap) {
  console.print_text(std::string(80, 'a'), false);
  console.move_cursor(5, 10);
  console.print_text("z", false);
  EXPECT_EQ(screen().at(5, 10).character, 'z');
  EXPECT_EQ(row_text(screen(), 2), "");
}

TEST_F(TextConsoleTest, LineEndOnRowTwentyFourScrollsTheTextAreaOnly) {
  console.print_text("first", true);
  console.print_text("second", false);
  console.move_cursor(25, 1);
  console.print_text("status", false);
  console.move_cursor(24, 1);
  console.print_text("last", false);
  // The colour changes after the last text is written, so (7, 1) in row 24 can only come from the
  // scroll, which fills the new row in the current colours.
  console.set_colour(7, 1);
  console.print_text("", true);

  EXPECT_EQ(row_text(screen(), 1), "second");
  EXPECT_EQ(row_text(screen(), 23), "last");
  EXPECT_EQ(row_text(screen(), 24), "");
  EXPECT_EQ(screen().at(24, 80).colours, (Colours{7, 1}));
  EXPECT_EQ(row_text(screen(), 25), "status");
  EXPECT_EQ(console.cursor(), (Position{24, 1}));
}

// The 80 characters fill row 25 without wrapping; only "t" forces the move down. As there is no
// row 26, rows 1 to 24 scroll up by one, dropping "first", and "t" goes on row 24 while row 25
// stays as it was.
TEST_F(TextConsoleTest, MovingDownFromRowTwentyFiveLandsOnRowTwentyFourAndScrolls) {
  console.print_text("first", true);
  console.print_text("second", false);
  console.move_cursor(25, 1);
  console.print_text(std::string(80, 's'), false);
  console.print_text("t", false);

  EXPECT_EQ(row_text(screen(), 1), "second");
  EXPECT_EQ(row_text(screen(), 24), "t");
  EXPECT_EQ(row_text(screen(), 25), std::string(80, 's'));
  EXPECT_EQ(console.cursor(), (Position{24, 2}));
}

TEST_F(TextConsoleTest, EveryCellKeepsTheColoursItWasWrittenIn) {
  console.set_colour(14, 1);
  console.print_text("a", false);
  // With one argument only the foreground changes, so the background stays 1 for "b".
  console.set_colour(4);
  console.print_text("b", false);
  console.set_colour(15, 0);

  EXPECT_EQ(screen().at(1, 1).colours, (Colours{14, 1}));
  EXPECT_EQ(screen().at(1, 2).colours, (Colours{4, 1}));
  EXPECT_EQ(screen().at(1, 3).colours, (Colours{7, 0}));
  EXPECT_EQ(console.colours(), (Colours{15, 0}));
}

TEST_F(TextConsoleTest, ClearBlanksEveryCellInTheCurrentColours) {
  console.move_cursor(25, 1);
  console.print_text("status", false);
  console.set_colour(15, 1);
  console.clear_screen();

  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      // Whole cells are compared, row 25 included, since a clear covers the row that scrolling
      // spares. ASSERT stops at the first wrong cell instead of reporting up to 2000.
      ASSERT_EQ(screen().at(row, column), (Cell{' ', {15, 1}})) << row << "," << column;
    }
  }
  EXPECT_EQ(console.cursor(), (Position{1, 1}));
}

// The trailing blank counts towards the fit. "-2 " takes three cells and just fills columns 78 to
// 80, but " 15 ", with a blank in place of the sign, needs four and moves whole to row 3.
TEST_F(TextConsoleTest, NumberIsPrintedWithItsTrailingBlankAsOneItem) {
  console.move_cursor(1, 78);
  console.print_number(-2, false);
  EXPECT_EQ(row_text(screen(), 1), std::string(77, ' ') + "-2");
  EXPECT_EQ(console.cursor(), (Position{1, 81}));

  console.move_cursor(2, 78);
  console.print_number(15, true);
  EXPECT_EQ(row_text(screen(), 2), "");
  EXPECT_EQ(row_text(screen(), 3), " 15");
  EXPECT_EQ(screen().at(3, 4).character, ' ');
  EXPECT_EQ(console.cursor(), (Position{4, 1}));
}

// Whole numbers of up to seven digits are printed from their digits made
// in registers, those below 1000 from a table made at build time; their
// texts, and the edges of each range, must be those of the general rule.
TEST_F(TextConsoleTest, WholeNumbersPrintAsTheGeneralRuleWritesThem) {
  // A float holds these whole numbers exactly, being below 2^24, so the edges are the intended
  // ones: 999 and 1000, 9999999 and 1e7. Fractions, negative zero and NaN must not be taken for
  // plain whole numbers.
  std::vector<float> values = {
      -0.0F,    -1,    -999,   999.5F,  0.5F,     1000,
      1001,     99999, 999999, 1000000, 1002003,  9999999,
      -9999999, -1000, 1e7F,   -1e7F,   12345.5F, std::numeric_limits<float>::quiet_NaN()};
  for (int number = 0; number < 1000; ++number) {
    values.push_back(static_cast<float>(number));
  }
  for (const float value : values) {
    console.move_cursor(1, 1);
    console.print_number(value, false);
    const std::string expected = format_number(value) + " ";
    // The row is not cleared between values, so a longer earlier number may still show to the
    // right. Only the expected length is compared, and the cursor check proves that no more was
    // written.
    EXPECT_EQ(screen().characters(1).substr(0, expected.size()), expected) << value;
    EXPECT_EQ(console.cursor(), (Position{1, 1 + static_cast<int>(expected.size())})) << value;
  }
}

// A text, a number and a text printed in one call leave the screen, its
// colours and the cursor as the three prints would, wherever they start:
// in the room of a row, at its end, past it and on the last row of the
// text area and the row after it, over a row already written, for numbers of every length and
// beyond them, with empty pieces and in every way of keeping the colours.
TEST(TextConsole, PrintsATextANumberAndATextAsThreePrintsWould) {
  struct Pieces {
    std::string_view before;
    std::string_view after;
  };
  // The hex escape ends at 'o', which is no hex digit, so the text holds one byte above 0x7F
  // followed by "os".
  const std::vector<Pieces> pieces = {{"", "a\xA4os"}, {"Destreza:", ""}, {"(", "exp.)"}, {"", ""}};
  const std::vector<float> values = {7, 42, 999, 1000, -3, 2.5F, 123456, 2669200, -1000000, 1e7F};
  // The starts make different pieces wrap. From (24, 72) "Destreza:" fills columns 72 to 80
  // exactly, so the number after it has to scroll the text area.
  const std::vector<Position> starts = {{5, 1},  {5, 60},  {5, 70}, {5, 75},
                                        {5, 80}, {24, 72}, {25, 71}};
  for (const ColourKeeping keeping :
       {ColourKeeping::on_screen, ColourKeeping::as_runs, ColourKeeping::nowhere}) {
    for (const Pieces &piece : pieces) {
      for (const float value : values) {
        for (const Position start : starts) {
          for (const bool line_end : {false, true}) {
            TextConsole at_once;
            TextConsole in_pieces;
            for (TextConsole *console : {&at_once, &in_pieces}) {
              console->keep_colours(keeping);
              console->clear_screen();
              console->move_cursor(start.row, 1);
              // The row is filled with '#' so that a cell wrongly skipped or blanked shows up. The
              // fill comes before set_colour, so new cells also differ from old ones in colour,
              // and the later move_cursor drops the wrap the fill leaves pending.
              console->print_text(std::string(screen_columns, '#'), false);
              console->set_colour(11, 1);
              console->move_cursor(start.row, start.column);
            }
            at_once.print_with_number(piece.before, value, piece.after, line_end);
            in_pieces.print_text(piece.before, false);
            in_pieces.print_number(value, false);
            in_pieces.print_text(piece.after, line_end);
            const std::string where = std::string(piece.before) + "|" + std::to_string(value) +
                                      "|" + std::string(piece.after) + " at " +
                                      std::to_string(start.row) + "," +
                                      std::to_string(start.column);
            EXPECT_EQ(at_once.screen(), in_pieces.screen()) << where;
            for (int row = 1; row <= screen_rows; ++row) {
              const auto runs = [row](const TextConsole &console) {
                const RowColours colours = console.colour_runs().row(row);
                // The runs are copied into a vector so that EXPECT_EQ can compare them element by
                // element.
                return std::vector<ColourRun>(colours.runs.begin(), colours.runs.end());
              };
              EXPECT_EQ(runs(at_once), runs(in_pieces)) << where << ", row " << row;
              EXPECT_EQ(at_once.colour_runs().row(row).blank,
                        in_pieces.colour_runs().row(row).blank)
                  << where << ", row " << row;
            }
            EXPECT_EQ(at_once.cursor(), in_pieces.cursor()) << where;
          }
        }
      }
    }
  }
}

// The first refresh presents even though nothing was printed, and the second finds no change.
// Unlike refresh, present draws an unchanged screen too, which makes the third count.
TEST_F(TextConsoleTest, RefreshPresentsOnlyAChangedScreen) {
  console.refresh(terminal);
  console.refresh(terminal);
  EXPECT_EQ(terminal.presents(), 1);

  console.print_text("x", false);
  console.refresh(terminal);
  EXPECT_EQ(terminal.presents(), 2);
  EXPECT_EQ(terminal.last_screen(), console.screen());
  EXPECT_FALSE(terminal.cursor_visible());

  console.present(terminal);
  EXPECT_EQ(terminal.presents(), 3);
}

// Tones wait in the console until a refresh, which empties the queue: two equal tones ring twice,
// not merged into one, and the next refresh rings none.
TEST_F(TextConsoleTest, TonesRingTheBellOnceEachAfterTheScreenIsShown) {
  console.print_text("hola", false);
  console.play_tone(50, 0.5F);
  console.play_tone(50, 0.5F);
  EXPECT_EQ(terminal.beeps(), 0);
  console.refresh(terminal);
  EXPECT_EQ(terminal.beeps(), 2);
  EXPECT_EQ(row_text(terminal.last_screen(), 1), "hola");
  console.refresh(terminal);
  EXPECT_EQ(terminal.beeps(), 2);
}

// A terminal with a speaker: it keeps every tone it is asked to sound.
class SpeakerTerminal final : public Terminal {
public:
  void present(const Screen &, Position, bool) override {}
  Key poll_key() override { return {}; }
  Key wait_key() override { throw InputClosed(); }
  // Tones must arrive through play_tone here, so a bell ring marks the test as failed but lets it
  // run on.
  void beep() override { ADD_FAILURE() << "a terminal with a speaker was rung"; }
  void play_tone(Tone tone) override { tones.push_back(tone); }

  std::vector<Tone> tones;
};

TEST(TextConsoleTones, ReachATerminalWithASpeakerWithTheirFrequencyAndLength) {
  TextConsole console;
  SpeakerTerminal speaker;
  console.play_tone(50, 0.5F);
  console.play_tone(440, 9);
  console.refresh(speaker);
  console.refresh(speaker);

  // Two refreshes must still give two tones, as the first empties the queue. ASSERT ends the test
  // on a wrong count, before the indexing below could read past the end.
  ASSERT_EQ(speaker.tones.size(), 2U);
  EXPECT_EQ(speaker.tones[0].frequency, 50);
  EXPECT_EQ(speaker.tones[0].ticks, 0.5F);
  EXPECT_EQ(speaker.tones[1].frequency, 440);
  EXPECT_EQ(speaker.tones[1].ticks, 9);
}

} // namespace
} // namespace guerrero
