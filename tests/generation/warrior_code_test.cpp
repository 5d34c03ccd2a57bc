#include "generation/warrior_code.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guerrero {
namespace {

constexpr std::string_view symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Origins at the edges of what the code holds: every state bit, readings
// at midnight, across it and in a leap second, steps of every length, and
// chosen answers with every kind of key and level.
std::vector<WarriorOrigin> edge_origins() {
  return {
      {0, {0, 0, 0}, std::nullopt},
      {0xFFFFFF, {8'639'999, 8'639'999, 8'639'999}, std::nullopt},
      {0x050000, {3'600'537, 3'600'538, 3'600'538}, std::nullopt},
      {0x123456, {100, 100, 115}, std::nullopt},
      {0xABCDEF, {8'639'999, 0, 1}, std::nullopt},
      {0x000001, {8'640'099, 8'640'099, 12}, std::nullopt},
      {0x7F7F7F, {0, 8'000'000, 8'000'016}, std::nullopt},
      {0x050000, {5, 5, 5}, ChosenAnswers{0, 0, 0}},
      {0xFEDCBA, {5, 6, 6}, ChosenAnswers{18, 5, 2}},
      {0x00FF00, {42, 42, 42}, ChosenAnswers{2.5F, 3, 1}},
      {0x0F0F0F, {42, 43, 44}, ChosenAnswers{1e-45F, 1, 0}},
      {0x010203, {7, 7, 7}, ChosenAnswers{17.999998F, 0, 2}},
  };
}

std::string code_of(const WarriorOrigin &origin) {
  return std::string(WarriorCode(origin).text());
}

TEST(WarriorCode, ReadsBackEveryOriginItWrites) {
  for (const WarriorOrigin &origin : edge_origins()) {
    const std::string code = code_of(origin);
    SCOPED_TRACE(code);
    const CodeReading reading = read_warrior_code(code);
    ASSERT_TRUE(reading.origin) << reading.error;
    EXPECT_EQ(*reading.origin, origin);
  }
}

TEST(WarriorCode, IsShortInGroupsOfFourForABatchWarrior) {
  const std::string code = code_of({0x050000, {3'600'537, 3'600'537, 3'600'537}, std::nullopt});
  EXPECT_EQ(code.size(), 18U);
  EXPECT_EQ(code[4], '-');
  EXPECT_EQ(code[9], '-');
  EXPECT_EQ(code[14], '-');
}

TEST(WarriorCode, ReadsLowerCaseBlanksAndLookAlikeLetters) {
  const WarriorOrigin origin = {0x101010, {1'000, 1'001, 1'001}, ChosenAnswers{9, 1, 1}};
  std::string typed;
  for (const char symbol : code_of(origin)) {
    typed += symbol == '0' ? 'o' : symbol == '1' ? 'l' : static_cast<char>(std::tolower(symbol));
    typed += symbol == '-' ? "\t" : " ";
  }
  const CodeReading reading = read_warrior_code("  " + typed + "\n");
  ASSERT_TRUE(reading.origin) << reading.error;
  EXPECT_EQ(*reading.origin, origin);
}

constexpr std::string_view changed_letter =
    "el código no es válido: alguna letra está cambiada; cópialo otra vez tal como salió";

void expect_told_a_letter_changed(const std::string &code) {
  const CodeReading reading = read_warrior_code(code);
  EXPECT_FALSE(reading.origin) << code;
  EXPECT_EQ(reading.error, changed_letter) << code;
}

// Every code with one symbol changed, two neighbours swapped or its end cut
// off is refused: none of them stands for another warrior. A changed or
// swapped symbol is told as such, also where it changes how long the code
// says it is.
TEST(WarriorCode, RefusesEveryWrongSymbolSwapAndCut) {
  for (const WarriorOrigin &origin : edge_origins()) {
    std::string code = code_of(origin);
    std::erase(code, '-');
    SCOPED_TRACE(code);
    for (std::size_t at = 0; at < code.size(); ++at) {
      for (const char other : symbols) {
        if (other != code[at]) {
          std::string changed = code;
          changed[at] = other;
          expect_told_a_letter_changed(changed);
        }
      }
      if (at + 1 < code.size() && code[at] != code[at + 1]) {
        std::string swapped = code;
        std::swap(swapped[at], swapped[at + 1]);
        expect_told_a_letter_changed(swapped);
      }
      EXPECT_EQ(read_warrior_code(code.substr(0, at)).origin, std::nullopt) << at;
    }
  }
}

TEST(WarriorCode, SaysWhatIsWrongInSpanish) {
  const std::string code = code_of({0x123456, {100, 100, 100}, std::nullopt});
  std::string changed = code;
  changed[2] = changed[2] == '7' ? '8' : '7';
  const struct {
    std::string typed;
    std::string_view says;
  } cases[] = {
      {"", "falta el código"},
      {" - ", "falta el código"},
      {code.substr(0, code.size() - 2), "incompleto"},
      {code + "0", "de más"},
      {code + std::string(40, '0'), "de más"},
      {std::string("U").append(code, 1), "nunca lleva la letra U"},
      {code.substr(0, 5) + "u" + code.substr(6), "nunca lleva la letra U"},
      // A random warrior's kind changed to a chosen one's, which would
      // carry a level: a letter changed, not letters missing.
      {"10M0-010Y-NYRK-K64", "alguna letra está cambiada"},
      {code + "!", "no es suyo"},
      {changed, "no es válido"},
  };
  for (const auto &c : cases) {
    const CodeReading reading = read_warrior_code(c.typed);
    EXPECT_FALSE(reading.origin) << c.typed;
    EXPECT_NE(reading.error.find(c.says), std::string_view::npos)
        << c.typed << ": " << reading.error;
  }
}

TEST(WarriorCode, RefusesAWellFormedCodeOfNoWarrior) {
  // A level out of the dialog's range, behind a check that fits it.
  const WarriorOrigin out_of_range = {1, {1, 1, 1}, ChosenAnswers{19, 1, 1}};
  const CodeReading reading = read_warrior_code(code_of(out_of_range));
  EXPECT_FALSE(reading.origin);
  EXPECT_NE(reading.error.find("ningún guerrero"), std::string_view::npos) << reading.error;
}

TEST(WarriorCode, GivesNoneForValuesWithoutRoomInACode) {
  const WarriorOrigin origins[] = {
      {1U << 24, {1, 1, 1}, std::nullopt},     {1, {1, 1U << 24, 1}, std::nullopt},
      {1, {99 * 360'000, 1, 1}, std::nullopt}, {1, {1, 1, 1}, ChosenAnswers{3, 6, 0}},
      {1, {1, 1, 1}, ChosenAnswers{3, 0, -1}},
  };
  for (const WarriorOrigin &origin : origins) {
    EXPECT_EQ(code_of(origin), "") << origin.readings[0];
  }
}

} // namespace
} // namespace guerrero
