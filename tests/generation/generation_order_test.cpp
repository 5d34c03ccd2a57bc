#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalogue/table_catalogue.hpp"
#include "generation/warrior.hpp"
#include "support/forced_dice.hpp"
#include "support/warrior_text.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::warrior_text;

// A clock that moves on by a hundredth of a second per reading, so that
// each reseed of a long run sees a new time.
class SteppingClock final : public Clock {
public:
  TimeOfDay time_of_day() const override {
    const long now = hundredths_++;
    return {static_cast<int>(now / 360000 % 24), static_cast<int>(now / 6000 % 60),
            static_cast<int>(now / 100 % 60), static_cast<int>(now % 100)};
  }

private:
  mutable long hundredths_ = 10L * 360000;
};

struct Generator {
  SteppingClock clock;
  Dice dice{clock};
  TableReader reader{built_in_catalogue()};
  Warrior warrior;

  const Warrior &next() {
    reset_warrior(warrior, reader);
    generate_warrior(warrior, dice, reader);
    return warrior;
  }
};

TEST(GenerationOrder, EveryWarriorReadsItemsOneTo968) {
  Generator generator;
  for (int i = 0; i < 500; ++i) {
    generator.next();
    TableReader &reader = generator.reader;
    ASSERT_EQ(reader.read_text(), "Comediante CAR-2"_cp) << "warrior " << i;
  }
}

TEST(GenerationOrder, ReseedsThreeTimesWithTheirFactors) {
  // Draws are answered with the lowest face, whatever the die.
  class LowestDice final : public Dice {
  public:
    explicit LowestDice(const Clock &clock) : Dice(clock) {}
    int uniform(int low, int) override { return low; }
    float next_fraction() override { return 0.0F; }
    void reseed_from_clock(double factor) override { factors.push_back(factor); }
    std::vector<double> factors;
  };
  const FixedClock clock(TimeOfDay{});
  LowestDice dice(clock);
  TableReader reader(built_in_catalogue());
  Warrior warrior;
  reset_warrior(warrior, reader);
  generate_warrior(warrior, dice, reader);
  EXPECT_EQ(dice.factors, (std::vector<double>{4.3, 1, 2}));
}

TEST(GenerationOrder, TheSameStateAndClockGiveTheSameWarrior) {
  // A warrior made after another one equals the same warrior made first.
  const FixedClock clock(TimeOfDay{21, 7, 33, 4});
  TableReader reader(built_in_catalogue());
  Dice fresh_dice(clock, 0x00ABCD);
  Warrior fresh;
  reset_warrior(fresh, reader);
  generate_warrior(fresh, fresh_dice, reader);

  Generator used;
  for (int i = 0; i < 20; ++i) {
    used.next();
  }
  Dice dice(clock, 0x00ABCD);
  reset_warrior(used.warrior, used.reader);
  generate_warrior(used.warrior, dice, used.reader);
  EXPECT_EQ(warrior_text(used.warrior), warrior_text(fresh));
  EXPECT_EQ(dice.state(), fresh_dice.state());
}

TEST(GenerationOrder, ChosenModeKeepsTheDialogsChoices) {
  Generator generator;
  for (const auto &[race, sex, shown] : {std::tuple{"Semielfo"_cp, "Mujer"_cp, "Semielfa"_cp},
                                         std::tuple{"Halfling"_cp, "Mujer"_cp, "Halfling"_cp},
                                         std::tuple{"Enano"_cp, "Varon"_cp, "Enano"_cp}}) {
    reset_warrior(generator.warrior, generator.reader);
    generator.warrior.level_chosen = 1;
    generator.warrior.chosen_level = 8.5F;
    generator.warrior.race = race;
    generator.warrior.sex = sex;
    generate_warrior(generator.warrior, generator.dice, generator.reader);
    EXPECT_EQ(generator.warrior.race, shown);
    EXPECT_EQ(generator.warrior.sex, sex);
    EXPECT_EQ(generator.warrior.level, 8.5F);
  }
}

// A digest of a long run of warriors, the same on every compiler and flag
// set: any change in a draw, a rule or a float rounding shows here. The
// digest is FNV-1a over the text of every record.
TEST(GenerationOrder, LongRunIsReproducible) {
  Generator generator;
  std::uint64_t digest = 0xCBF29CE484222325ULL;
  for (int i = 0; i < 2000; ++i) {
    for (const char byte : warrior_text(generator.next())) {
      digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
  }
  EXPECT_EQ(digest, 13188800190862440762ULL) << "digest of the long run";
  EXPECT_EQ(generator.dice.state(), 615715U) << "state after the long run";
}

} // namespace
} // namespace guerrero
