#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/tables.hpp"
#include "console/scripted_terminal.hpp"
#include "presentation/main_loop.hpp"
#include "presentation/screen_probe.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::expect_rows;
using testing::expect_spans;
using testing::row_text;
using testing::screen_holds;

// A fixed time of day that counts its readings: every warrior reseeds
// three times.
class CountingClock final : public Clock {
public:
  TimeOfDay time_of_day() const override {
    ++readings;
    return {10, 0, 5, 37};
  }
  mutable int readings = 0;
};

// The whole program on scripted keys. The run ends when the program ends
// or, like a closed terminal, when the keys run out.
struct ProgramRun {
  ScriptedTerminal terminal;
  CountingClock clock;
  Program program{clock};
  std::optional<int> exit_status;

  explicit ProgramRun(std::string_view typed) { terminal.type_text(typed); }

  void run() {
    try {
      exit_status = run_main_loop(program, terminal);
    } catch (const InputClosed &) {
    }
  }
  const Screen &screen() const { return program.console().screen(); }
  const Warrior &warrior() const { return program.warrior(); }
  int warriors() const { return clock.readings / 3; }
};

bool shows_a_sheet(const Screen &screen) {
  return screen_holds(screen, " Categoria: Guerrero") &&
         row_text(screen, 3).substr(39, 7) == "Fuerza:" &&
         row_text(screen, 12).substr(39, 5) == "GAC0:";
}

TEST(MainLoop, MakesARandomWarriorFromTheTitleScreen) {
  ProgramRun program(" ");
  program.run();
  EXPECT_FALSE(program.exit_status);
  EXPECT_EQ(program.warriors(), 1);
  EXPECT_TRUE(shows_a_sheet(program.screen()));
  EXPECT_EQ(program.warrior().level_chosen, 0);
}

TEST(MainLoop, EndsOnTheTitleScreenLeavingItShown) {
  for (const std::string_view key : {"E", "e"}) {
    SCOPED_TRACE(key);
    ProgramRun program(key);
    program.run();
    EXPECT_EQ(program.exit_status, 0);
    EXPECT_EQ(program.warriors(), 0);
    expect_spans(program.screen(), {{3, 5, "Korvandel", 14, 0}});
  }
}

TEST(MainLoop, ClearsTheSheetBeforeEnding) {
  for (const std::string_view keys : {" E", " e"}) {
    SCOPED_TRACE(keys);
    ProgramRun program(keys);
    program.run();
    EXPECT_EQ(program.exit_status, 0);
    EXPECT_EQ(program.warriors(), 1);
    for (int row = 1; row <= screen_rows; ++row) {
      EXPECT_EQ(row_text(program.screen(), row), "") << "row " << row;
    }
  }
}

TEST(MainLoop, ShowsOneWarriorPerWaitingKey) {
  ProgramRun program("  ");
  program.run();
  EXPECT_EQ(program.warriors(), 2);
  EXPECT_EQ(program.terminal.keys_left(), 0U);
  EXPECT_TRUE(shows_a_sheet(program.screen()));
}

TEST(MainLoop, ShowsTheDialogWarriorWithItsFractionalLevel) {
  ProgramRun program("\r2.5\r32");
  program.run();
  const Warrior &warrior = program.warrior();
  EXPECT_EQ(warrior.level, 2.5F);
  EXPECT_EQ(warrior.race, "Semielfa"_cp);
  EXPECT_EQ(warrior.sex, "Mujer"_cp);
  EXPECT_GE(warrior.experience, 2000);
  EXPECT_LE(warrior.experience, 3400);
  EXPECT_TRUE(shows_a_sheet(program.screen()));
  EXPECT_TRUE(screen_holds(program.screen(), " Semielfa Mujer"));
  EXPECT_TRUE(screen_holds(program.screen(), " Nivel: 2.5 ("));
}

TEST(MainLoop, OpensTheDialogOnAClearedScreenAfterASheet) {
  ProgramRun program(" \r");
  program.run();
  EXPECT_EQ(program.warriors(), 1);
  for (int row = 1; row <= screen_rows; ++row) {
    EXPECT_EQ(row_text(program.screen(), row),
              row == 3 ? "         Introduce el nivel de tu guerrero(0-18):?" : "")
        << "row " << row;
  }
  EXPECT_TRUE(program.warrior().name.empty());
  EXPECT_TRUE(program.warrior().race.empty());
}

TEST(MainLoop, ARandomWarriorAfterADialogWarriorDrawsItsOwnLevelRaceAndSex) {
  ProgramRun program("\r0\r52 ");
  program.run();
  ASSERT_EQ(program.warriors(), 2);
  const Warrior &shown = program.warrior();
  EXPECT_EQ(shown.level_chosen, 0);

  // The same warrior made at random from the same state of the dice.
  ProgramRun first("\r0\r52");
  first.run();
  Dice dice = first.program.dice();
  Warrior expected;
  reset_warrior(expected);
  generate_warrior(expected, dice, built_in_tables());
  EXPECT_EQ(shown.level, expected.level);
  EXPECT_EQ(shown.race, expected.race);
  EXPECT_EQ(shown.sex, expected.sex);
  EXPECT_EQ(shown.name, expected.name);
  EXPECT_NE(shown.level, 0);
}

// A front end that cannot block feeds the program key by key and asks
// what it waits for; nothing is shown or waited for by the program itself.
TEST(Program, SaysWhatEachKeyIsForUntilItEnds) {
  using Waiting = Program::Waiting;
  const FixedClock clock(TimeOfDay{10, 0, 5, 37});
  Program program(clock);
  const std::pair<Key, Waiting> steps[] = {
      {"\r", Waiting::level_line}, {"1", Waiting::level_line}, {"\r", Waiting::race_key},
      {"9", Waiting::race_key},    {"2", Waiting::sex_key},    {"1", Waiting::command},
      {" ", Waiting::command},     {"E", Waiting::nothing},
  };
  EXPECT_EQ(program.waiting(), Waiting::command);
  for (const auto &[key, waiting] : steps) {
    program.press(key);
    EXPECT_EQ(program.waiting(), waiting) << "after key '" << key << "'";
  }
  EXPECT_TRUE(program.ended());
  EXPECT_EQ(program.exit_status(), 0);
  const Screen ended_screen = program.console().screen();
  program.press(" ");
  EXPECT_EQ(program.console().screen(), ended_screen) << "a key after the end changes nothing";
}

// A clock a hundredth later at every reading, so that a warrior's three
// reseeds read three different times, as they may on a real clock.
class TickingClock final : public Clock {
public:
  TimeOfDay time_of_day() const override { return time_of_day_at(now_++ % 8'640'000); }

private:
  mutable std::uint32_t now_ = 8'639'990;
};

// Random and chosen warriors (chance answers, a level typed again) made
// again from their origins in a program of their own show the same sheet,
// and the warrior after one shown from its origin is the one that followed.
TEST(Program, ShowsEveryWarriorAgainFromItsOrigin) {
  const TickingClock clock;
  Program program(clock);
  const std::vector<std::vector<Key>> warriors = {
      {" "},
      {"x"},
      {"\r", "2", "0", "\r", "2", ".", "5", "\r", "0", "0"},
      {"\r", "1", "8", "\r", "4", "2"},
      {" "}};
  std::vector<std::pair<WarriorOrigin, Screen>> shown;
  for (const std::vector<Key> &keys : warriors) {
    for (const Key &key : keys) {
      program.press(key);
      EXPECT_EQ(program.shown_origin().has_value(), program.waiting() == Program::Waiting::command);
    }
    ASSERT_TRUE(program.shown_origin());
    shown.emplace_back(*program.shown_origin(), program.console().screen());
  }
  EXPECT_NE(shown[0].first.readings[0], shown[0].first.readings[2]);
  const FixedClock other_time(TimeOfDay{1, 2, 3, 4});
  for (std::size_t at = 0; at < shown.size(); ++at) {
    SCOPED_TRACE(at);
    Program again(other_time);
    again.show_warrior(shown[at].first);
    EXPECT_EQ(again.console().screen(), shown[at].second);
    EXPECT_EQ(again.shown_origin(), shown[at].first);
    if (at + 1 < shown.size() && !shown[at + 1].first.chosen) {
      again.press(" ");
      EXPECT_EQ(again.shown_origin()->dice_state, shown[at + 1].first.dice_state);
    }
  }
}

} // namespace
} // namespace guerrero
