/*
 * Checks the draw of race and sex, then the origin built on the race: age, weight, height,
 * languages and racial lines. A planned draw holds the low end, the high end and the face to
 * return, so a plan has to follow the order in which the code draws: measures, heavy and tall
 * checks, racial extras, then the 19 language dice. Small helpers build that plan piece by piece,
 * and draws_left at 0 shows that no planned draw was skipped. One test uses real dice instead and
 * compares shares over many warriors.
 */
#include "generation/race_and_origin.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "catalogue/tables.hpp"
#include "support/forced_dice.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::Draw;
using testing::ForcedDice;

const RaceList &race_list = built_in_tables().races;

// Both ends of the human faces are tried: 1 and 3 give Humano, 4 is the first face that gives
// Elfo. On the ten-faced sex die 3 still gives Mujer and 4 already gives Varon, so a limit moved
// by one fails here.
TEST(DrawRaceAndSex, RaceIsTheDrawnEntryAndSexSplitsAtThree) {
  struct Case {
    int race_face;
    int sex_face;
    std::string_view race;
    std::string_view sex;
  };
  const Case cases[] = {
      {1, 1, "Humano", "Mujer"},    {3, 3, "Humano", "Mujer"},   {4, 4, "Elfo", "Varon"},
      {5, 10, "Semielfo", "Varon"}, {6, 3, "Halfling", "Mujer"}, {7, 4, "Enano", "Varon"},
  };
  for (const Case &c : cases) {
    Warrior warrior;
    ForcedDice dice{{1, 7, c.race_face}, {1, 10, c.sex_face}};
    draw_race_and_sex(warrior, dice, race_list);
    EXPECT_EQ(warrior.race, c.race) << c.race_face;
    EXPECT_EQ(warrior.sex, c.sex) << c.sex_face;
    EXPECT_EQ(dice.draws_left(), 0U);
  }
}

TEST(DrawRaceAndSex, ChosenModeDrawsNothingAndKeepsTheDialogsChoice) {
  Warrior warrior;
  warrior.level_chosen = 1;
  warrior.race = "Enano";
  warrior.sex = "Mujer";
  // Nothing is planned, and draws_made must stay at 0: a draw made and thrown away would leave
  // race and sex right but shift the draws that follow.
  ForcedDice dice;
  draw_race_and_sex(warrior, dice, race_list);
  EXPECT_EQ(warrior.race, "Enano");
  EXPECT_EQ(warrior.sex, "Mujer");
  EXPECT_EQ(dice.draws_made(), 0);
}

// Number of faces of each language die, in drawing order. One face in each teaches the language,
// so 25 means a chance of 1 in 25, and the 45 of Jermlain is the rarest. Entry i belongs to entry
// i of the texts below.
constexpr std::array<int, 19> further_language_odds = {25, 25, 30, 35, 35, 35, 25, 35, 25, 25,
                                                       30, 30, 30, 45, 30, 35, 30, 35, 30};
// Each text brings its own slash, so the languages can be appended as they are. The order is that
// of the dice, and so that of the finished line.
constexpr std::array<std::string_view, 19> further_language_texts = {
    "/Orco",           "/Goblin",    "/Suboscuridad", "/Gigantes", "/Dragones buenos",
    "/Dragones malos", "/Hobgoblin", "/Duendes",      "/Troll",    "/Tren",
    "/Tasloi",         "/Drow",      "/Wemic",        "/Jermlain", "/Quaggoth",
    "/Tlincalli",      "/Gaund",     "/Sligs",        "/Semi-orco"};

// Plans the 19 further-language tests with the given faces.
void plan_further_languages(ForcedDice &dice, const std::array<int, 19> &faces) {
  for (std::size_t i = 0; i < further_language_odds.size(); ++i) {
    // The dice count from 0, so odds of 25 give the range 0 to 24.
    dice.plan({0, further_language_odds[i] - 1, faces[i]});
  }
}

// The empty braces fill all 19 faces with 0, which teaches nothing. The draws must still be
// planned, because the language dice are rolled whether or not they succeed.
void plan_no_further_languages(ForcedDice &dice) {
  plan_further_languages(dice, {});
}

// Both ends belong to the range: the tests plan low and high themselves as faces.
struct Range {
  int low;
  int high;
};

// The dice of one race. Weight and height are drawn first for everybody; heavy and tall are drawn
// in addition when their checks succeed, and then replace them.
struct RaceDice {
  std::string_view race;
  Range age;
  Range weight;
  Range height;
  Range heavy;
  Range tall;
};

// The special ranges may overlap the ordinary ones: a Halfling weighs 35 to 54 ordinarily and 45
// to 62 when heavy, so a heavy one can be lighter than an ordinary one.
constexpr std::array<RaceDice, 5> race_dice = {{
    {"Humano", {16, 45}, {60, 84}, {145, 202}, {100, 119}, {190, 213}},
    {"Elfo", {100, 169}, {50, 69}, {140, 173}, {70, 84}, {160, 183}},
    {"Semielfo", {16, 45}, {55, 79}, {150, 202}, {85, 104}, {190, 213}},
    {"Enano", {40, 79}, {60, 89}, {90, 131}, {75, 84}, {110, 153}},
    {"Halfling", {18, 52}, {35, 54}, {76, 107}, {45, 62}, {95, 123}},
}};

// The draws each race makes after its measures for the language and the
// racial lines; chosen so that the Semielfo learns Elfo and the Halfling
// gets the first infravision line.
void plan_racial_extras(ForcedDice &dice, std::string_view race) {
  // Humano, Elfo and Enano make no draw at this point, so nothing is planned for them; a surplus
  // draw would be left over and fail the draws_left check.
  if (race == "Semielfo") {
    dice.plan({0, 2, 1});
  } else if (race == "Halfling") {
    dice.plan({0, 99, 0});
  }
}

Warrior warrior_of(std::string_view race) {
  Warrior warrior;
  warrior.race = race;
  return warrior;
}

TEST(GenerateOrigin, OrdinaryMeasuresComeFromTheRacesDice) {
  for (const RaceDice &r : race_dice) {
    Warrior warrior = warrior_of(r.race);
    // Age, weight and height take different places in their ranges (top, bottom, bottom plus one),
    // so a value stored in the wrong field shows. The last two draws are the heavy and tall
    // checks, which succeed on 0; 1 and 9 are the nearest and the farthest failing faces.
    ForcedDice dice{{r.age.low, r.age.high, r.age.high},
                    {r.weight.low, r.weight.high, r.weight.low},
                    {r.height.low, r.height.high, r.height.low + 1},
                    {0, 9, 1},
                    {0, 9, 9}};
    plan_racial_extras(dice, r.race);
    plan_no_further_languages(dice);
    generate_origin(warrior, dice);
    EXPECT_EQ(warrior.age_years, static_cast<float>(r.age.high)) << r.race;
    EXPECT_EQ(warrior.weight_kg, static_cast<float>(r.weight.low)) << r.race;
    EXPECT_EQ(warrior.height_cm, static_cast<float>(r.height.low + 1)) << r.race;
    EXPECT_EQ(dice.draws_left(), 0U) << r.race;
  }
}

TEST(GenerateOrigin, HeavyAndTallVariantsReplaceTheOrdinaryValueEvenWhenSmaller) {
  for (const RaceDice &r : race_dice) {
    Warrior warrior = warrior_of(r.race);
    // The ordinary weight and height are still drawn, here at their top, before the checks. Each
    // check that gives 0 is followed at once by its special draw. For an Enano the weight goes
    // from 89 to 75 and the height from 131 to 110, so keeping the larger value would fail.
    ForcedDice dice{
        {r.age.low, r.age.high, r.age.low},           {r.weight.low, r.weight.high, r.weight.high},
        {r.height.low, r.height.high, r.height.high}, {0, 9, 0},
        {r.heavy.low, r.heavy.high, r.heavy.low},     {0, 9, 0},
        {r.tall.low, r.tall.high, r.tall.low}};
    plan_racial_extras(dice, r.race);
    plan_no_further_languages(dice);
    generate_origin(warrior, dice);
    EXPECT_EQ(warrior.weight_kg, static_cast<float>(r.heavy.low)) << r.race;
    EXPECT_EQ(warrior.height_cm, static_cast<float>(r.tall.low)) << r.race;
    EXPECT_EQ(dice.draws_left(), 0U) << r.race;
  }
}

// Runs the origin of `race` with ordinary measures, the given extra draws
// and no further language.
Warrior origin_with_extras(std::string_view race, const std::vector<Draw> &extras) {
  // The race must be one of race_dice, since the entry found is read without a further check.
  const RaceDice *found = nullptr;
  for (const RaceDice &r : race_dice) {
    if (r.race == race) {
      found = &r;
    }
  }
  Warrior warrior = warrior_of(race);
  // Face 5 fails both the heavy and the tall check, so no special measure is drawn.
  ForcedDice dice{{found->age.low, found->age.high, found->age.low},
                  {found->weight.low, found->weight.high, found->weight.low},
                  {found->height.low, found->height.high, found->height.low},
                  {0, 9, 5},
                  {0, 9, 5}};
  // The extras belong between the measures and the languages; planned elsewhere they would meet
  // the wrong dice.
  for (const Draw &draw : extras) {
    dice.plan(draw);
  }
  plan_no_further_languages(dice);
  generate_origin(warrior, dice);
  EXPECT_EQ(dice.draws_left(), 0U) << race;
  return warrior;
}

// Elfo and Enano get their language without a draw. A Semielfo rolls 0 to 2 and learns Elfo on 1
// alone, so 0 and 2 are both tried; the racial lines stay the same either way.
TEST(GenerateOrigin, RacialLanguageAndLines) {
  struct Case {
    std::string_view race;
    std::vector<Draw> extras;
    std::string_view languages;
    std::string_view trait_1;
    std::string_view trait_2;
  };
  const Case cases[] = {
      {"Humano", {}, "Comun", "", ""},
      {"Elfo",
       {},
       "Comun/Elfo",
       "90% Resistencia sueño y hechizar, +1 Arco y E.corta y larga"_cp,
       "20m Infravision, A 3m 1(d6) detecta puertas secretas y ocultas"},
      {"Semielfo",
       {{0, 2, 1}},
       "Comun/Elfo",
       "30% Resistencia sueño y hechizar, 20m Infravision"_cp,
       "A 3m 1(d6) detecta puertas oculta y 1 o 2 (d6) detecta puertas secretas"},
      {"Semielfo",
       {{0, 2, 0}},
       "Comun",
       "30% Resistencia sueño y hechizar, 20m Infravision"_cp,
       "A 3m 1(d6) detecta puertas oculta y 1 o 2 (d6) detecta puertas secretas"},
      {"Semielfo",
       {{0, 2, 2}},
       "Comun",
       "30% Resistencia sueño y hechizar, 20m Infravision"_cp,
       "A 3m 1(d6) detecta puertas oculta y 1 o 2 (d6) detecta puertas secretas"},
      {"Enano",
       {},
       "Comun/Enano",
       "+1 atacar Orcos y Goblins, Infravision 20m",
       "Enemigos gigantes le atacan con -4"},
  };
  for (const Case &c : cases) {
    const Warrior warrior = origin_with_extras(c.race, c.extras);
    EXPECT_EQ(warrior.languages, c.languages) << c.race;
    EXPECT_EQ(warrior.racial_trait_1, c.trait_1) << c.race;
    EXPECT_EQ(warrior.racial_trait_2, c.trait_2) << c.race;
  }
}

TEST(GenerateOrigin, HalflingInfravisionDrawsTheSecondChanceOnlyAfterTheFirstFails) {
  struct Case {
    std::vector<Draw> extras;
    std::string_view trait_2;
  };
  // The first check succeeds up to 15 and gives 20m. From 16 on a second die is rolled, which
  // succeeds up to 25 and gives 10m; 16 followed by 26 fails both and leaves the line empty. A
  // second draw planned after a success would remain unused.
  const Case cases[] = {
      {{{0, 99, 0}}, "20m infravision"},
      {{{0, 99, 15}}, "20m infravision"},
      {{{0, 99, 16}, {0, 99, 0}}, "10m infravision"},
      {{{0, 99, 99}, {0, 99, 25}}, "10m infravision"},
      {{{0, 99, 16}, {0, 99, 26}}, ""},
  };
  for (const Case &c : cases) {
    const Warrior warrior = origin_with_extras("Halfling", c.extras);
    EXPECT_EQ(warrior.languages, "Comun/Halfling");
    EXPECT_EQ(warrior.racial_trait_1,
              "+1 con armas arrojadizas y hondas, -4 sorprender sin armadura");
    EXPECT_EQ(warrior.racial_trait_2, c.trait_2);
  }
}

TEST(GenerateOrigin, EachFurtherLanguageIsLearntOnlyOnAOne) {
  for (std::size_t learnt = 0; learnt < further_language_texts.size(); ++learnt) {
    Warrior warrior = warrior_of("Humano");
    ForcedDice dice{{16, 45, 16}, {60, 84, 60}, {145, 202, 145}, {0, 9, 5}, {0, 9, 5}};
    std::array<int, 19> faces{};
    for (std::size_t i = 0; i < faces.size(); ++i) {
      // The faces next to 1 must not count.
      faces[i] = i % 2 == 0 ? 0 : 2;
    }
    faces[learnt] = 1;
    plan_further_languages(dice, faces);
    generate_origin(warrior, dice);
    // The view is turned into a string first, because a literal and a string_view cannot be joined
    // with +.
    EXPECT_EQ(warrior.languages, "Comun" + std::string(further_language_texts[learnt]));
    EXPECT_EQ(dice.draws_left(), 0U);
  }
}

TEST(GenerateOrigin, AllLanguagesFollowTheRacialOneWithoutBlanks) {
  Warrior warrior = warrior_of("Halfling");
  // The sixth draw is the Halfling's infravision check, which comes before the languages.
  ForcedDice dice{{18, 52, 18}, {35, 54, 35}, {76, 107, 76}, {0, 9, 5}, {0, 9, 5}, {0, 99, 0}};
  std::array<int, 19> faces{};
  faces.fill(1);
  plan_further_languages(dice, faces);
  generate_origin(warrior, dice);
  std::string expected = "Comun/Halfling";
  for (std::string_view text : further_language_texts) {
    expected += text;
  }
  EXPECT_EQ(warrior.languages, expected);
  // The 14 characters of "Comun/Halfling" and the 162 of the further languages make 176, so a
  // blank slipped into both the code and the list above would still be noticed.
  EXPECT_EQ(warrior.languages.size(), 176U);
}

// "Halfling" maps to itself, so it runs through the same checks as the names that change.
TEST(ApplyFemaleRaceName, OnlyAWomansRaceChangesAndAHalflingKeepsHers) {
  const std::map<std::string_view, std::string_view> female = {{"Humano", "Humana"},
                                                               {"Elfo", "Elfa"},
                                                               {"Enano", "Enana"},
                                                               {"Semielfo", "Semielfa"},
                                                               {"Halfling", "Halfling"}};
  for (const auto &[race, female_race] : female) {
    Warrior woman = warrior_of(race);
    woman.sex = "Mujer";
    apply_female_race_name(woman);
    EXPECT_EQ(woman.race, female_race);

    Warrior man = warrior_of(race);
    man.sex = "Varon";
    apply_female_race_name(man);
    EXPECT_EQ(man.race, race);
  }
}

TEST(DrawRaceAndSex, OverManyWarriorsHumansAreThreeInSevenAndMenSevenInTen) {
  // The clock is fixed, so the outcome does not hang on the time at which the test runs.
  const FixedClock clock(TimeOfDay{12, 34, 56, 78});
  Dice dice(clock);
  constexpr int warriors = 70000;
  std::map<std::string_view, int> races;
  int men = 0;
  for (int i = 0; i < warriors; ++i) {
    Warrior warrior;
    draw_race_and_sex(warrior, dice, race_list);
    // The keys are views, so the race text they point at has to outlive the warrior of this round.
    ++races[warrior.race];
    men += warrior.sex == "Varon" ? 1 : 0;
  }
  const auto share = [&](int count) { return static_cast<double>(count) / warriors; };
  // Of 70000 warriors about 30000 should be human. The tolerance of 0.01 allows 700 either way,
  // several times the usual scatter of such a count.
  EXPECT_NEAR(share(races["Humano"]), 3.0 / 7, 0.01);
  for (std::string_view race : {"Elfo", "Semielfo", "Halfling", "Enano"}) {
    EXPECT_NEAR(share(races[race]), 1.0 / 7, 0.01) << race;
  }
  // The lookups above insert a race that never came up with a count of 0, so five entries here
  // mean that no sixth name appeared; the share checks are what catch a missing race.
  EXPECT_EQ(races.size(), 5U);
  EXPECT_NEAR(share(men), 0.7, 0.01);
}

} // namespace
} // namespace guerrero
