/*
 * Types scripted keys into a dialog that asks for a level, a race and a sex, then checks the
 * warrior it filled in and the screen it left. Most tests build a DialogBench, which queues keys
 * and passes them to run_dialog together with its own console, dice and warrior. Chance answers
 * are tested twice: with dice planned in advance, and with a seeded generator whose copy predicts
 * the draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "catalogue/tables.hpp"
#include "presentation/choice_dialog.hpp"
#include "presentation/screen_probe.hpp"
#include "support/forced_dice.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::expect_rows;
using testing::expect_spans;
using testing::ForcedDice;
using testing::screen_holds;

const Key enter = Key(1, '\r');

// Makes one key per byte, so keys of two bytes cannot be written this way and have to be built by
// hand.
std::vector<Key> keys_of(std::string_view typed) {
  std::vector<Key> keys;
  for (const char byte : typed) {
    keys.emplace_back(1, byte);
  }
  return keys;
}

// Starts the dialog and hands it the keys one by one: the last key typed
// must be the one that finishes it.
void run_dialog(TextConsole &console, Warrior &warrior, Dice &dice, const std::vector<Key> &keys) {
  ChoiceDialog dialog;
  dialog.start(console, warrior);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (dialog.press(console, warrior, dice, keys[i])) {
      // i + 1 is the number of keys used: "5\r42" has to finish at i = 3, having used all 4.
      EXPECT_EQ(i + 1, keys.size()) << "keys left after the dialog";
      return;
    }
  }
  ADD_FAILURE() << "the dialog did not finish";
}

struct DialogBench {
  TextConsole console;
  ForcedDice dice;
  Warrior warrior;
  std::vector<Key> keys;

  // Adds to the keys already queued instead of replacing them, so a test can put special keys in
  // front. A second run on the same bench would type the earlier keys again.
  void run(std::string_view typed) {
    for (const Key &key : keys_of(typed)) {
      keys.push_back(key);
    }
    run_dialog(console, warrior, dice, keys);
  }
  const Screen &screen() const { return console.screen(); }
};

TEST(ChoiceDialog, AcceptsEveryLevelFromZeroToEighteen) {
  struct LevelCase {
    std::string_view typed;
    float level;
  };
  // An empty line counts as level 0, and blanks around the number are ignored.
  for (const LevelCase &level :
       std::vector<LevelCase>{{"0\r", 0}, {"18\r", 18}, {"2.5\r", 2.5F}, {"\r", 0}, {" 7 \r", 7}}) {
    SCOPED_TRACE(level.typed);
    DialogBench bench;
    bench.run(std::string(level.typed) + "11");
    EXPECT_EQ(bench.warrior.chosen_level, level.level);
    EXPECT_EQ(bench.warrior.level_chosen, 1);
    EXPECT_EQ(bench.warrior.race, "Humano"_cp);
    EXPECT_EQ(bench.warrior.sex, "Varon"_cp);
  }
}

TEST(ChoiceDialog, ShowsThePromptAndBothMenus) {
  DialogBench bench;
  bench.run("5\r42");
  // Whole rows are compared, so an empty list demands a blank row.
  expect_rows(bench.screen(),
              {{1, {}},
               {2, {}},
               {3, {{10, "Introduce el nivel de tu guerrero(0-18):? 5"}}},
               {4, {}},
               {5, {{10, "(RAZA) 1.Humano 2.Elfo 3.Semielfo 4.Enano 5.Halfling 0.Azar"}}},
               {6, {}},
               {7, {{10, "(SEXO) 1.Varon 2.Mujer 0.Azar"}}},
               {8, {}}});
  // The prompt's 40 characters fill columns 10 to 49, which puts the question mark at column 50.
  expect_spans(bench.screen(), {{3, 1, "         ", 14, 0},
                                {3, 10, "Introduce el nivel de tu guerrero(0-18):", 14, 1},
                                {3, 50, "? 5", 15, 1},
                                {5, 10, "(RAZA)", 15, 1},
                                {7, 10, "(SEXO)", 15, 1}});
  EXPECT_EQ(bench.warrior.race, "Enano"_cp);
  EXPECT_EQ(bench.warrior.sex, "Mujer"_cp);
}

TEST(ChoiceDialog, AsksAgainOnAClearedScreenForALevelOutOfRange) {
  // 18.5 shows that the limit applies to the fraction too: cut to 18 it would pass.
  for (const std::string_view rejected : {"19", "-1", "18.5"}) {
    SCOPED_TRACE(rejected);
    DialogBench bench;
    bench.run(std::string(rejected) + "\r7\r11");
    EXPECT_EQ(bench.warrior.chosen_level, 7);
    EXPECT_FALSE(screen_holds(bench.screen(), std::string("? ") + std::string(rejected)));
    expect_rows(bench.screen(),
                {{3, {{10, "Introduce el nivel de tu guerrero(0-18):? 7"}}}, {4, {}}});
  }
}

TEST(ChoiceDialog, LeavesTheConsoleToAnswerALineThatIsNoNumber) {
  DialogBench bench;
  bench.run("abc\r7\r11");
  EXPECT_EQ(bench.warrior.chosen_level, 7);
  // The rejected answer stays on row 3. The race menu is written over the message from column 10,
  // so only "Redo from" remains readable on row 5.
  expect_rows(bench.screen(),
              {{3, {{10, "Introduce el nivel de tu guerrero(0-18):? abc"}}},
               {4, {}},
               {5,
                {{1, "Redo from start"},
                 {10, "(RAZA) 1.Humano 2.Elfo 3.Semielfo 4.Enano 5.Halfling 0.Azar"}}},
               {6, {{1, "? 7"}}}});
}

TEST(ChoiceDialog, StartsFromAFreshWarrior) {
  DialogBench bench;
  bench.warrior.name = "Viejo"_cp;
  bench.warrior.strength = 18;
  bench.run("19\r3\r11");
  EXPECT_TRUE(bench.warrior.name.empty());
  EXPECT_EQ(bench.warrior.strength, 0);
}

TEST(ChoiceDialog, IgnoresEveryKeyTheMenusDoNotOffer) {
  DialogBench bench;
  bench.keys = keys_of("1\r");
  // The explicit length keeps the zero byte, which would otherwise end the string. The last
  // literal is split because "\01" would be read as a single octal escape; its second byte is a
  // valid menu digit that must not count as an answer.
  for (const Key &key : {Key("6"), Key("9"), enter, Key("E"), Key("\0;", 2),
                         Key("\0"
                             "1",
                             2)}) {
    bench.keys.push_back(key);
  }
  bench.keys.emplace_back("3");
  // 3, 4 and 5 are good answers to the race menu just left, but not to the sex menu.
  for (const Key &key : {Key("3"), Key("4"), Key("5"), enter, Key("\0H", 2)}) {
    bench.keys.push_back(key);
  }
  bench.run("2");
  EXPECT_EQ(bench.warrior.race, "Semielfo"_cp);
  EXPECT_EQ(bench.warrior.sex, "Mujer"_cp);
}

TEST(ChoiceDialog, DrawsRaceAndSexWithEqualChancesWhenAskedForChance) {
  const std::array<std::string_view, 5> races = {"Humano"_cp, "Elfo"_cp, "Semielfo"_cp, "Enano"_cp,
                                                 "Halfling"_cp};
  for (int face = 1; face <= 5; ++face) {
    SCOPED_TRACE(face);
    DialogBench bench;
    bench.dice.plan({1, 5, face});
    // Odd faces plan a 2 and even ones a 1: face 3 gives Semielfo and Mujer, face 4 Enano and
    // Varon.
    bench.dice.plan({1, 2, face % 2 + 1});
    bench.run("4\r00");
    EXPECT_EQ(bench.warrior.race, races[static_cast<std::size_t>(face - 1)]);
    EXPECT_EQ(bench.warrior.sex, face % 2 == 0 ? "Varon"_cp : "Mujer"_cp);
    EXPECT_EQ(bench.dice.draws_left(), 0U);
  }
}

TEST(ChoiceDialog, TakesTheRandomChoicesFromTheRunningSequence) {
  TextConsole console;
  const FixedClock clock(TimeOfDay{});
  Dice dice(clock, 0x3A17C5);
  // The copy has to be taken before the dialog draws, so that both start from the same state. Race
  // is drawn before sex; swapping the two would change the expected values.
  Dice expected = dice;
  const int race = expected.uniform(1, 5);
  const int sex = expected.uniform(1, 2);
  Warrior warrior;
  run_dialog(console, warrior, dice, keys_of("9\r00"));
  // Equal states show that the dialog moved the sequence on exactly as these two draws did, and
  // that typing the level took nothing from it.
  EXPECT_EQ(dice.state(), expected.state());
  const std::array<std::string_view, 5> races = {"Humano"_cp, "Elfo"_cp, "Semielfo"_cp, "Enano"_cp,
                                                 "Halfling"_cp};
  EXPECT_EQ(warrior.race, races[static_cast<std::size_t>(race - 1)]);
  EXPECT_EQ(warrior.sex, sex == 1 ? "Varon"_cp : "Mujer"_cp);
}

} // namespace
} // namespace guerrero
