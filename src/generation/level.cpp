#include "generation/level.hpp"

#include <array>
#include <cmath>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

// The brackets overlap and skip 13 on purpose: low levels are common,
// 14 to 18 come only from the top bracket.
float draw_bracket_level(Dice &dice) {
  const int roll = dice.uniform(1, 10);
  int level = 0;
  if (roll == 1 || roll == 2) {
    level = dice.uniform(1, 3);
  } else if (roll > 2 && roll < 7) {
    level = dice.uniform(2, 6);
  } else if (roll == 7 || roll == 8 || roll == 9) {
    level = dice.uniform(5, 12);
  } else if (roll == 10) {
    level = dice.uniform(14, 18);
  }
  return static_cast<float>(level);
}

struct SavingThrowLimit {
  float below;
  std::string_view text;
};

// Tested from the highest limit down, each holding test replacing the text
// before it, so the lowest limit above the level wins. Fractional levels
// from the dialog are compared as they are.
constexpr std::array<SavingThrowLimit, 9> saving_throw_limits = {{
    {20, "3  5  4  4  6"_cp},
    {17, "4  6  4  4  7"_cp},
    {15, "5  7  6  5  8"_cp},
    {13, "7  9  8  8  10"_cp},
    {11, "8  10 9  9  11"_cp},
    {9, "10 12 11 12 13"_cp},
    {7, "11 13 12 13 14"_cp},
    {5, "13 15 14 16 16"_cp},
    {3, "14 16 15 17 17"_cp},
}};

std::string_view saving_throws_for(float level) {
  std::string_view text;
  for (const SavingThrowLimit &limit : saving_throw_limits) {
    if (level < limit.below) {
      text = limit.text;
    }
  }
  return text;
}

} // namespace

// A chosen level still costs both bracket draws, so the draws that follow
// do not depend on the mode.
void generate_level(Warrior &warrior, Dice &dice) {
  warrior.level = draw_bracket_level(dice);
  if (warrior.level_chosen == 1) {
    warrior.level = warrior.chosen_level;
  }
  warrior.thac0 = 21 - warrior.level;
  warrior.age_years += std::floor(warrior.level / 3);
  warrior.saving_throws = saving_throws_for(warrior.level);
}

// A fractional chosen level picks its table row by rounding half to even
// (the default rounding mode); level 0 has base and span 0, so 0 points.
float draw_experience(Warrior &warrior, Dice &dice, const ExperienceTable &table) {
  const auto row = static_cast<std::size_t>(std::nearbyint(warrior.level));
  const double base = table.base[row];
  const double span = table.span[row];
  const double r = dice.next_fraction();
  warrior.experience = static_cast<float>(base + 100.0 * std::floor(r * span / 100.0));
  return warrior.experience;
}

} // namespace guerrero
