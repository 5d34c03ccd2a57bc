/*
 * Checks that a batch makes the same warriors and sheets as a user would get from the interactive
 * main loop. A scripted terminal feeds keys to that loop, steps the shared virtual clock once for
 * each press and stores the screens; the batch then starts from the same seed and is compared with
 * them sheet by sheet. Further tests set the batch's ways of keeping a sheet against the fully
 * printed one, repeat runs with equal arguments, and check how the seed gives both the time of day
 * and the starting dice state.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "batch/batch_run.hpp"
#include "batch/command_line.hpp"
#include "batch/warrior_batch.hpp"
#include "catalogue/tables.hpp"
#include "formats/sheet_formats.hpp"
#include "presentation/main_loop.hpp"
#include "presentation/screen_probe.hpp"
#include "support/colour_cells.hpp"
#include "support/warrior_text.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::row_text;
using testing::warrior_text;

// A user at the real program: each press is the keys that start one
// warrior (a key, or Enter and the dialog's answers). The clock moves on one
// hundredth as each press starts, and the screen shown at that moment, the
// previous warrior's sheet, is kept; so is the last one when the keys run
// out.
class PressingTerminal final : public Terminal {
public:
  // Splits every press into one-character keys and marks the first. The press "\r2.5\r00" becomes
  // seven keys but moves the clock only once.
  PressingTerminal(VirtualClock &clock, const std::vector<std::string> &presses) : clock_(&clock) {
    for (const std::string &press : presses) {
      for (std::size_t at = 0; at < press.size(); ++at) {
        keys_.push_back({Key(1, press[at]), at == 0});
      }
    }
  }

  void present(const Screen &screen, Position, bool) override { last_screen_ = screen; }
  // Polling with no keys left gives an empty key and goes on; only a waiting read ends the run.
  Key poll_key() override { return keys_.empty() ? Key{} : take(); }
  Key wait_key() override {
    if (keys_.empty()) {
      // No further press will store the last sheet, so it is stored here, before the exception
      // leaves the main loop.
      shown_.push_back(last_screen_);
      throw InputClosed();
    }
    return take();
  }
  void beep() override {}

  // The title screen, then the sheet of every warrior in turn.
  const std::vector<Screen> &shown() const { return shown_; }

private:
  struct PressedKey {
    Key key;
    bool starts_press;
  };

  Key take() {
    const PressedKey pressed = keys_.front();
    keys_.pop_front();
    // The screen is stored and the clock moved before the key is handed over, so the program
    // already reads the new time when it acts on the key. The later keys of a press, such as the
    // dialog's answers, leave both alone.
    if (pressed.starts_press) {
      shown_.push_back(last_screen_);
      clock_->advance_one_hundredth();
    }
    return pressed.key;
  }

  VirtualClock *clock_;
  std::deque<PressedKey> keys_;
  Screen last_screen_;
  std::vector<Screen> shown_;
};

// The interactive program's sheets for these presses, with the clock at
// `seed` hundredths for the first warrior.
struct InteractiveRun {
  // Members are initialised in this order: the terminal keeps a pointer to the clock and the
  // program is built from it, so the clock must stay first.
  VirtualClock clock;
  PressingTerminal terminal;
  Program program{clock};

  // The clock starts one hundredth early because the first press advances it before its warrior is
  // made: seed 1 starts at 0 and reads 1. The seed must therefore be at least 1. InputClosed is
  // the normal end of the run, not a failure.
  InteractiveRun(std::uint64_t seed, const std::vector<std::string> &presses)
      : clock(seed - 1), terminal(clock, presses) {
    try {
      run_main_loop(program, terminal);
    } catch (const InputClosed &) {
    }
  }
};

// Rows are compared as UTF-8 text first, so that a failure shows readable characters and the row's
// number. The comparison of whole screens then catches what the text does not show.
void expect_same_screen(const Screen &batch, const Screen &interactive) {
  for (int row = 1; row <= screen_rows; ++row) {
    EXPECT_EQ(cp437::to_utf8(row_text(batch, row)), cp437::to_utf8(row_text(interactive, row)))
        << "row " << row;
  }
  EXPECT_TRUE(batch == interactive) << "the colours differ";
}

// The arguments go through the real command line parser, so the options are tested along with the
// batch. They must include --seed, because the parsed seed is dereferenced without a check.
void expect_batch_matches(const std::vector<std::string> &arguments, const std::string &press,
                          int warriors) {
  // These pointers refer to the strings in `arguments`, which outlive the parsing; the first entry
  // stands for the program's name.
  std::vector<const char *> argv{"guerrero"};
  for (const std::string &argument : arguments) {
    argv.push_back(argument.c_str());
  }
  const CommandLine line = parse_command_line(argv);
  ASSERT_TRUE(line.run) << line.error;
  const std::uint64_t seed = *line.options.seed;
  const InteractiveRun interactive(seed, std::vector<std::string>(warriors, press));
  // One screen more than there are warriors: index 0 is the title, so warrior n's sheet is at
  // index n.
  ASSERT_EQ(interactive.terminal.shown().size(), static_cast<std::size_t>(warriors + 1));

  WarriorBatch batch(seed, line.options.answers);
  for (int warrior = 1; warrior <= warriors; ++warrior) {
    SCOPED_TRACE("warrior " + std::to_string(warrior));
    batch.make_next_warrior();
    expect_same_screen(batch.current().screen,
                       interactive.terminal.shown()[static_cast<std::size_t>(warrior)]);
  }
  // The interactive program still holds its last warrior after the loop, so the fields behind the
  // sheet are compared for that one only.
  EXPECT_EQ(warrior_text(batch.current().warrior), warrior_text(interactive.program.warrior()));
}

TEST(SameAsScreen, RandomWarriorsAreTheSheetsOfKeysPressedAHundredthApart) {
  // A day has 8,640,000 hundredths, so from seed 8639998 the third of the six warriors is made
  // just as the clock wraps to midnight.
  for (const std::string seed : {"1", "3600000", "8639998"}) {
    SCOPED_TRACE(seed);
    expect_batch_matches({"--seed", seed}, " ", 6);
  }
}

TEST(SameAsScreen, ChosenWarriorsAreTheSheetsOfTheSameDialogAnswers) {
  struct ChosenCase {
    std::vector<std::string> arguments;
    std::string press;
  };
  // A press is Enter, the level, Enter, then one digit for the race and one for the sex, where 0
  // leaves the choice to chance. Halfling and mujer are thus "52". The first two cases share a
  // press because leaving an option out must equal "azar".
  const std::vector<ChosenCase> cases = {
      {{"--seed", "4321", "--level", "2.5"}, "\r2.5\r00"},
      {{"--seed", "4321", "--level", "2.5", "--race", "azar", "--sex", "azar"}, "\r2.5\r00"},
      {{"--seed", "77", "--level", "18", "--race", "halfling", "--sex", "mujer"}, "\r18\r52"},
      {{"--seed", "5000000", "--level", "0", "--race", "humano"}, "\r0\r10"},
      {{"--seed", "123456", "--level", "7", "--sex", "varon"}, "\r7\r01"},
      {{"--seed", "99", "--level", "17.5", "--race", "enano", "--sex", "azar"}, "\r17.5\r40"},
  };
  for (const ChosenCase &chosen : cases) {
    SCOPED_TRACE(chosen.press);
    expect_batch_matches(chosen.arguments, chosen.press, 4);
  }
}

TEST(SameAsScreen, OneWarriorMadeAgainAloneByItsIndex) {
  const auto whole = testing::run_batch({"-n", "9", "--seed", "31", "--format", "json"});
  const auto alone = testing::run_batch({"--index", "7", "--seed", "31", "--format", "json"});
  ASSERT_EQ(alone.status, 0);
  // The index counts from one, so warrior 7 is element 6 of the lines. The newline is added
  // because the split lines come without it.
  EXPECT_EQ(alone.out, testing::lines_of(whole.out)[6] + "\n");
}

TEST(SameAsScreen, TheSameSeedPrintsTheSameBatchByteForByte) {
  for (const std::string format : {"text", "ansi", "json", "markdown"}) {
    SCOPED_TRACE(format);
    const std::vector<std::string> arguments = {"-n", "50", "--seed", "86400", "--format", format};
    const auto first = testing::run_batch(arguments);
    const auto second = testing::run_batch(arguments);
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out,
              testing::run_batch({"-n", "50", "--seed", "86401", "--format", format}).out);
  }
}

// JSON and Markdown skip the sheet: the warriors must be the ones whose
// sheets the screen shows, level 18 and its tone included.
TEST(SameAsScreen, WarriorsMadeWithoutTheirSheetsAreTheSame) {
  // No answers means random warriors; the second choice fixes level 18 and leaves race and sex to
  // chance.
  for (const std::optional<ChosenAnswers> answers :
       {std::optional<ChosenAnswers>{}, std::optional<ChosenAnswers>{{18, 0, 0}}}) {
    WarriorBatch printed(8'630'000, answers, SheetOnScreen::printed);
    WarriorBatch skipped(8'630'000, answers, SheetOnScreen::skipped);
    for (int warrior = 1; warrior <= 300; ++warrior) {
      SCOPED_TRACE("warrior " + std::to_string(warrior));
      printed.make_next_warrior();
      skipped.make_next_warrior();
      ASSERT_EQ(warrior_text(skipped.current().warrior), warrior_text(printed.current().warrior));
      EXPECT_EQ(skipped.current().figures.ability_texts, printed.current().figures.ability_texts);
      // The skipped batch must leave its screen as a default one, which proves that no sheet was
      // printed on it.
      EXPECT_TRUE(skipped.current().screen == Screen{});
    }
  }
}

// The text batch prints its sheets without their colours: every character,
// and the used part of each row, must be those of the full sheet,
// level 18 among them, over screens left by sheets before.
TEST(SameAsScreen, SheetsPrintedForTheirCharactersShowTheSameCharacters) {
  for (const std::optional<ChosenAnswers> answers :
       {std::optional<ChosenAnswers>{}, std::optional<ChosenAnswers>{{18, 0, 0}}}) {
    // This seed is exactly one day, so the clock starts at midnight while the dice start from
    // another state than they would for seed 0.
    WarriorBatch printed(8'640'000, answers, SheetOnScreen::printed);
    WarriorBatch characters(8'640'000, answers, SheetOnScreen::characters);
    for (int warrior = 1; warrior <= 300; ++warrior) {
      SCOPED_TRACE("warrior " + std::to_string(warrior));
      printed.make_next_warrior();
      characters.make_next_warrior();
      const Screen &full = printed.current().screen;
      const Screen &plain = characters.current().screen;
      for (int row = 1; row <= screen_rows; ++row) {
        ASSERT_EQ(plain.characters(row), full.characters(row)) << "row " << row;
        EXPECT_EQ(plain.used_row(row).characters, full.used_row(row).characters) << "row " << row;
      }
    }
  }
}

// The ANSI batch keeps its sheets' colours as runs beside the characters:
// they must be the full sheet's colours, cell for cell, over screens left
// by sheets before.
TEST(SameAsScreen, SheetsPrintedWithColourRunsHoldTheFullSheetsColours) {
  for (const std::optional<ChosenAnswers> answers :
       {std::optional<ChosenAnswers>{}, std::optional<ChosenAnswers>{{18, 0, 0}}}) {
    WarriorBatch printed(8'650'000, answers, SheetOnScreen::printed);
    WarriorBatch with_runs(8'650'000, answers, SheetOnScreen::with_colour_runs);
    for (int warrior = 1; warrior <= 300; ++warrior) {
      SCOPED_TRACE("warrior " + std::to_string(warrior));
      printed.make_next_warrior();
      with_runs.make_next_warrior();
      // The runs are given only in the mode that asks for them; elsewhere the pointer is null and
      // must not be dereferenced.
      ASSERT_NE(with_runs.current().colour_runs, nullptr);
      EXPECT_EQ(printed.current().colour_runs, nullptr);
      const ColourRuns &runs = *with_runs.current().colour_runs;
      const Screen &full = printed.current().screen;
      for (int row = 1; row <= screen_rows; ++row) {
        ASSERT_EQ(with_runs.current().screen.characters(row), full.characters(row))
            << "row " << row;
        ASSERT_EQ(testing::cells_of(runs.row(row)), testing::cells_of(full.colours(row)))
            << "row " << row;
      }
      // The two overloads, one reading colours from the cells and one from the runs, must produce
      // identical bytes.
      std::string from_cells;
      append_ansi_sheet(from_cells, full);
      std::string from_runs;
      append_ansi_sheet(from_runs, with_runs.current().screen, runs);
      EXPECT_EQ(from_runs, from_cells);
    }
  }
}

TEST(VirtualClock, ReadsTheTimeOfDayItWasSetToAndWrapsAtMidnight) {
  // This is 13:04:59.99 written in hundredths, 4,709,999. One more step carries through seconds
  // into minutes and gives 13:05:00.00.
  VirtualClock clock(((13 * 60 + 4) * 60 + 59) * 100 + 99);
  TimeOfDay reading = clock.time_of_day();
  EXPECT_EQ(reading.hours, 13);
  EXPECT_EQ(reading.minutes, 4);
  EXPECT_EQ(reading.seconds, 59);
  EXPECT_EQ(reading.hundredths, 99);
  clock.advance_one_hundredth();
  reading = clock.time_of_day();
  EXPECT_EQ(reading.minutes, 5);
  EXPECT_EQ(reading.seconds, 0);
  EXPECT_EQ(reading.hundredths, 0);

  VirtualClock last_hundredth(hundredths_per_day - 1);
  EXPECT_EQ(last_hundredth.time_of_day().hours, 23);
  last_hundredth.advance_one_hundredth();
  EXPECT_EQ(hundredths_since_midnight(last_hundredth), 0U);
  EXPECT_EQ(hundredths_since_midnight(VirtualClock(max_seed)), max_seed % hundredths_per_day);
}

TEST(WarriorBatchSeed, WholeDaysOfTheSeedSelectTheStartingState) {
  EXPECT_EQ(initial_dice_state(0), Dice::initial_state);
  EXPECT_EQ(initial_dice_state(hundredths_per_day - 1), Dice::initial_state);
  EXPECT_NE(initial_dice_state(hundredths_per_day), Dice::initial_state);

  // The same time of day a day apart: the clock agrees, the warriors differ.
  WarriorBatch today(3'600'000, std::nullopt);
  // The seed splits in two: its remainder by a day sets the clock, and its whole days choose the
  // dice state.
  WarriorBatch tomorrow(3'600'000 + hundredths_per_day, std::nullopt);
  today.make_next_warrior();
  tomorrow.make_next_warrior();
  EXPECT_NE(today.current().screen, tomorrow.current().screen);
}

} // namespace
} // namespace guerrero
