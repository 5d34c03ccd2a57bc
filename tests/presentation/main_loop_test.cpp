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

// Real dice that note the state at the start of every warrior, the
// moment generation first reseeds.
class RecordingDice final : public Dice {
public:
  using Dice::Dice;
  void reseed_from_clock(double factor) override {
    if (factor == 4.3) {
      warrior_starts.push_back(state());
    }
    Dice::reseed_from_clock(factor);
  }
  std::vector<std::uint32_t> warrior_starts;
};

// The whole program on scripted keys. The run ends when the program ends
// or, like a closed terminal, when the keys run out.
struct ProgramRun {
  ScriptedTerminal terminal;
  TextConsole console{terminal};
  FixedClock clock{TimeOfDay{10, 0, 5, 37}};
  RecordingDice dice{clock};
  Session session{console,   dice,           built_in_tables(), TitleSettings{},
                  Warrior{}, SheetFigures{}, std::string{}};
  std::optional<int> exit_status;

  explicit ProgramRun(std::string_view typed) { terminal.type_text(typed); }

  void run() {
    try {
      run_main_loop(session);
    } catch (const ProgramEnded &ended) {
      exit_status = ended.status();
    } catch (const InputClosed &) {
    }
  }
  const Screen &screen() const { return console.screen(); }
  int warriors() const { return static_cast<int>(dice.warrior_starts.size()); }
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
  EXPECT_EQ(program.session.warrior.level_chosen, 0);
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
  const Warrior &warrior = program.session.warrior;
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
  EXPECT_TRUE(program.session.warrior.name.empty());
  EXPECT_TRUE(program.session.warrior.race.empty());
}

TEST(MainLoop, ARandomWarriorAfterADialogWarriorDrawsItsOwnLevelRaceAndSex) {
  ProgramRun program("\r0\r52 ");
  program.run();
  ASSERT_EQ(program.warriors(), 2);
  const Warrior &shown = program.session.warrior;
  EXPECT_EQ(shown.level_chosen, 0);

  // The same warrior made at random from the same state of the dice.
  RecordingDice dice(program.clock, program.dice.warrior_starts[1]);
  Warrior expected;
  reset_warrior(expected);
  generate_warrior(expected, dice, built_in_tables());
  EXPECT_EQ(shown.level, expected.level);
  EXPECT_EQ(shown.race, expected.race);
  EXPECT_EQ(shown.sex, expected.sex);
  EXPECT_EQ(shown.name, expected.name);
  EXPECT_NE(shown.level, 0);
}

} // namespace
} // namespace guerrero
