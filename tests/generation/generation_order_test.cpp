#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "catalogue/table_catalogue.hpp"
#include "catalogue/tables.hpp"
#include "generation/warrior.hpp"
#include "support/catalogue_order.hpp"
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
  Warrior warrior;
  SheetFigures figures;

  const Warrior &next() {
    reset_warrior(warrior);
    figures = generate_warrior(warrior, dice, built_in_tables());
    return warrior;
  }
};

// The warriors' tables are the catalogue's items 1 to 968, and nothing else.
TEST(GenerationOrder, EveryWarriorReadsItemsOneTo968) {
  TableReader reader(built_in_catalogue());
  std::vector<std::string_view> texts;
  std::vector<float> numbers;
  for (int item = 1; item <= 968; ++item) {
    if (item >= 8 && item <= 43) {
      numbers.push_back(reader.read_number());
    } else {
      texts.push_back(reader.read_text());
    }
  }
  EXPECT_EQ(reader.read_text(), "Comediante CAR-2"_cp);
  const CatalogueTables &tables = built_in_tables();
  EXPECT_EQ(testing::texts_in_catalogue_order(tables), texts);
  EXPECT_EQ(testing::numbers_in_catalogue_order(tables.experience), numbers);
}

TEST(GenerationOrder, ReseedsThreeTimesWithTheirFactors) {
  // Draws are answered with the lowest face, whatever the die.
  class LowestDice final : public Dice {
  public:
    explicit LowestDice(const Clock &clock) : Dice(clock, scripted) {}
    std::vector<double> factors;

  private:
    int scripted_uniform(int low, int) override { return low; }
    float scripted_fraction() override { return 0.0F; }
    void scripted_reseed(double factor) override { factors.push_back(factor); }
  };
  const FixedClock clock(TimeOfDay{});
  LowestDice dice(clock);
  Warrior warrior;
  reset_warrior(warrior);
  generate_warrior(warrior, dice, built_in_tables());
  EXPECT_EQ(dice.factors, (std::vector<double>{4.3, 1, 2}));
}

TEST(GenerationOrder, TheSameStateAndClockGiveTheSameWarrior) {
  // A warrior made after another one equals the same warrior made first.
  const FixedClock clock(TimeOfDay{21, 7, 33, 4});
  Dice fresh_dice(clock, 0x00ABCD);
  Warrior fresh;
  reset_warrior(fresh);
  generate_warrior(fresh, fresh_dice, built_in_tables());

  Generator used;
  for (int i = 0; i < 20; ++i) {
    used.next();
  }
  Dice dice(clock, 0x00ABCD);
  reset_warrior(used.warrior);
  generate_warrior(used.warrior, dice, built_in_tables());
  EXPECT_EQ(warrior_text(used.warrior), warrior_text(fresh));
  EXPECT_EQ(dice.state(), fresh_dice.state());
}

TEST(GenerationOrder, ChosenModeKeepsTheDialogsChoices) {
  Generator generator;
  for (const auto &[race, sex, shown] : {std::tuple{"Semielfo"_cp, "Mujer"_cp, "Semielfa"_cp},
                                         std::tuple{"Halfling"_cp, "Mujer"_cp, "Halfling"_cp},
                                         std::tuple{"Enano"_cp, "Varon"_cp, "Enano"_cp}}) {
    reset_warrior(generator.warrior);
    generator.warrior.level_chosen = 1;
    generator.warrior.chosen_level = 8.5F;
    generator.warrior.race = race;
    generator.warrior.sex = sex;
    generate_warrior(generator.warrior, generator.dice, built_in_tables());
    EXPECT_EQ(generator.warrior.race, shown);
    EXPECT_EQ(generator.warrior.sex, sex);
    EXPECT_EQ(generator.warrior.level, 8.5F);
  }
}

struct Digest {
  std::uint64_t value = 0xCBF29CE484222325ULL;

  // FNV-1a over the bytes of the text.
  void add(const std::string &text) {
    for (const char byte : text) {
      value = (value ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
  }
};

// The record as the stages left it, before the finishing step drew the
// experience and lowered THAC0 and the armour class.
Warrior as_the_stages_left_it(Warrior warrior, const SheetFigures &figures) {
  warrior.experience = 0;
  warrior.thac0 = figures.thac0_before_sheet;
  warrior.armour_class = figures.armour_class_before_sheet;
  return warrior;
}

// Digests of a long run of warriors, the same on every compiler and flag
// set: any change in a draw, a rule or a float rounding shows here. One
// digest covers the finished records, the other the records as the stages
// left them, so that a change shows on which side of the finishing step it
// lies. Every warrior ends with the experience draw, whose step carries
// into the next warrior: its reseed keeps the low 8 bits of the state.
TEST(GenerationOrder, LongRunIsReproducible) {
  Generator generator;
  Digest finished;
  Digest staged;
  for (int i = 0; i < 2000; ++i) {
    const Warrior &warrior = generator.next();
    finished.add(warrior_text(warrior));
    staged.add(warrior_text(as_the_stages_left_it(warrior, generator.figures)));
  }
  EXPECT_EQ(finished.value, 7633253796248171574ULL) << "digest of the finished records";
  EXPECT_EQ(staged.value, 1789375931269345157ULL) << "digest of the records before finishing";
  EXPECT_EQ(generator.dice.state(), 12541382U) << "state after the long run";
}

TEST(GenerationOrder, TheExperienceIsTheLastDrawAndTheOnlyRawOne) {
  // Draws are answered with the lowest face and logged: 'u' for a die, 'r'
  // for a raw draw.
  class LoggingDice final : public Dice {
  public:
    explicit LoggingDice(const Clock &clock) : Dice(clock, scripted) {}
    std::string log;

  private:
    int scripted_uniform(int low, int) override {
      log.push_back('u');
      return low;
    }
    float scripted_fraction() override {
      log.push_back('r');
      return 0.0F;
    }
  };
  const FixedClock clock(TimeOfDay{});
  LoggingDice dice(clock);
  Warrior warrior;
  generate_warrior(warrior, dice, built_in_tables());
  EXPECT_EQ(dice.log.find('r'), dice.log.size() - 1) << dice.log;
}

} // namespace
} // namespace guerrero
