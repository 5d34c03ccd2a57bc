/*
 * Makes large seeded batches, counts races, sexes and levels, and compares the observed shares
 * with the expected chances. The seeds are fixed, so a given build gets the same counts on every
 * run. One test covers fully random warriors; the other fixes the level and leaves race and sex to
 * chance, which changes their odds.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "batch/warrior_batch.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INSTRUMENTED_BUILD
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define INSTRUMENTED_BUILD
#endif

// A seeded batch of 100,000; unoptimised and instrumented builds, several
// times slower, make fewer warriors.
#if defined(INSTRUMENTED_BUILD) || !defined(NDEBUG)
constexpr int batch_size = 20'000;
#else
constexpr int batch_size = 100'000;
#endif

// Observed shares within five standard deviations of the chance; a chance
// of 0 must never come up.
void expect_share(int observed, double chance, int total, const std::string &what) {
  // For a chance of 1/7 in 100,000 warriors the deviation is about 0.0011, so the share may be off
  // by about 0.0055. The tiny constant absorbs rounding when the chance is 0 or 1, yet a single
  // hit, a share of 0.00001, still fails.
  const double share = static_cast<double>(observed) / total;
  const double deviation = std::sqrt(chance * (1 - chance) / total);
  EXPECT_NEAR(share, chance, 5 * deviation + 1e-12) << what;
}

// Folds the feminine race names into the masculine ones so both sexes count as one race. Names not
// in the map, such as Halfling, pass unchanged.
std::string male_race(std::string_view race) {
  static const std::map<std::string, std::string> male = {
      {"Humana", "Humano"}, {"Elfa", "Elfo"}, {"Enana", "Enano"}, {"Semielfa", "Semielfo"}};
  const std::string name = cp437::to_utf8(race);
  const auto found = male.find(name);
  return found == male.end() ? name : found->second;
}

struct Tally {
  std::map<std::string, int> races;
  std::map<std::string, int> sexes;
  // Indices 0 to 18 are the levels themselves; a level outside them makes at() throw instead of
  // being miscounted.
  std::array<int, 19> levels{};
};

Tally tally_batch(std::uint64_t seed, std::optional<ChosenAnswers> answers, int warriors) {
  WarriorBatch batch(seed, answers);
  Tally tally;
  for (int index = 0; index < warriors; ++index) {
    batch.make_next_warrior();
    const Warrior &w = batch.current().warrior;
    ++tally.races[male_race(w.race)];
    ++tally.sexes[cp437::to_utf8(w.sex)];
    ++tally.levels.at(static_cast<std::size_t>(w.level));
  }
  return tally;
}

TEST(BatchStatistics, RandomWarriorsFollowTheChancesOfTheRules) {
  const Tally tally = tally_batch(3'600'000, std::nullopt, batch_size);
  // Humano fills three of the seven entries in the race list, hence 3/7 against 1/7 for the
  // others.
  expect_share(tally.races.at("Humano"), 3.0 / 7, batch_size, "Humano");
  for (const std::string race : {"Elfo", "Semielfo", "Enano", "Halfling"}) {
    expect_share(tally.races.at(race), 1.0 / 7, batch_size, race);
  }
  expect_share(tally.sexes.at("Varon"), 0.7, batch_size, "Varon");

  // Bracket roll U(1,10): 1-2 give U(1,3), 3-6 U(2,6), 7-9 U(5,12), 10 U(14,18).
  std::array<double, 19> chances{};
  // The brackets overlap, so their chances are added: level 2 gets 0.2/3 + 0.4/5, about 0.147.
  // Levels 0 and 13 lie in no bracket and keep a chance of 0.
  for (int level = 1; level <= 3; ++level) {
    chances[level] += 0.2 / 3;
  }
  for (int level = 2; level <= 6; ++level) {
    chances[level] += 0.4 / 5;
  }
  for (int level = 5; level <= 12; ++level) {
    chances[level] += 0.3 / 8;
  }
  for (int level = 14; level <= 18; ++level) {
    chances[level] += 0.1 / 5;
  }
  for (std::size_t level = 0; level < chances.size(); ++level) {
    expect_share(tally.levels[level], chances[level], batch_size, "level " + std::to_string(level));
  }
}

TEST(BatchStatistics, RaceAndSexLeftToChanceAreEvenAsInTheDialog) {
  // Here the five races are equally likely, unlike in the random batch, and every warrior must
  // have the chosen level 5.
  const int warriors = batch_size / 2;
  const Tally tally = tally_batch(12'345, ChosenAnswers{5, 0, 0}, warriors);
  for (const std::string race : {"Humano", "Elfo", "Semielfo", "Enano", "Halfling"}) {
    expect_share(tally.races.at(race), 0.2, warriors, race);
  }
  expect_share(tally.sexes.at("Mujer"), 0.5, warriors, "Mujer");
  EXPECT_EQ(tally.levels[5], warriors);
}

} // namespace
} // namespace guerrero
