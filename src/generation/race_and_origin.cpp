/*
 * Settles race and sex, then rolls what depends on the race: measures, languages and trait lines.
 * The male race name is the key into the race table, so generate_origin must run while it still
 * stands, and the female form goes in afterwards. A race the table doesn't hold gets no measures
 * or traits, only the common language and whichever further ones the draws give.
 */
#include "generation/race_and_origin.hpp"

#include <array>

#include "generation/races.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

float roll(Dice &dice, Die die) {
  return static_cast<float>(dice.uniform(die.low, die.high));
}

constexpr std::array<Language, 19> further_languages = {{
    {"/Orco"_cp, 25},      {"/Goblin"_cp, 25},          {"/Suboscuridad"_cp, 30},
    {"/Gigantes"_cp, 35},  {"/Dragones buenos"_cp, 35}, {"/Dragones malos"_cp, 35},
    {"/Hobgoblin"_cp, 25}, {"/Duendes"_cp, 35},         {"/Troll"_cp, 25},
    {"/Tren"_cp, 25},      {"/Tasloi"_cp, 30},          {"/Drow"_cp, 30},
    {"/Wemic"_cp, 30},     {"/Jermlain"_cp, 45},        {"/Quaggoth"_cp, 30},
    {"/Tlincalli"_cp, 35}, {"/Gaund"_cp, 30},           {"/Sligs"_cp, 35},
    {"/Semi-orco"_cp, 30},
}};

// A 1-in-10 variant replaces the ordinary value whatever it was.
void roll_measures(Warrior &warrior, Dice &dice, const RaceMeasures &measures) {
  // The age is assigned, not added to, so generate_level, which adds years to it, has to run
  // later.
  warrior.age_years = roll(dice, measures.age);
  warrior.weight_kg = roll(dice, measures.weight);
  warrior.height_cm = roll(dice, measures.height);
  if (dice.uniform(0, 9) == 0) {
    warrior.weight_kg = roll(dice, measures.heavy_weight);
  }
  if (dice.uniform(0, 9) == 0) {
    warrior.height_cm = roll(dice, measures.tall_height);
  }
}

// With one_in 25 the draw is U(0,24) and only a 1 succeeds, a 4 percent chance; a one_in of 0
// succeeds without using a draw.
bool learns(Dice &dice, const Language &language) {
  return language.one_in == 0 || dice.uniform(0, language.one_in - 1) == 1;
}

void give_racial_language(Warrior &warrior, Dice &dice, const Language &language) {
  if (!language.text.empty() && learns(dice, language)) {
    warrior.languages += language.text;
  }
}

// The chance traits are drawn only while none has been given.
void give_racial_traits(Warrior &warrior, Dice &dice, const Race &race) {
  warrior.racial_trait_1 = race.trait_1;
  warrior.racial_trait_2 = race.trait_2;
  for (const ChanceTrait &trait : race.chance_traits_2) {
    // For a Halfling, 16 in 100 get the first line; the other 84 draw again against 26, so about
    // 22 in 100 get the second.
    if (!trait.text.empty() && dice.uniform(0, 99) < trait.below) {
      warrior.racial_trait_2 = trait.text;
      break;
    }
  }
}

void learn_further_languages(Warrior &warrior, Dice &dice) {
  for (const Language &language : further_languages) {
    if (learns(dice, language)) {
      warrior.languages += language.text;
    }
  }
}

} // namespace

// The race list holds humans three times, so they are three times as
// likely as each other race.
void draw_race_and_sex(Warrior &warrior, Dice &dice, const RaceList &race_list) {
  // A chosen warrior keeps the race and sex already set, and uses no draws here.
  if (warrior.level_chosen != 0) {
    return;
  }
  warrior.race = race_list[static_cast<std::size_t>(dice.uniform(1, last_entry(race_list)))];
  warrior.sex = dice.uniform(1, 10) > 3 ? "Varon"_cp : "Mujer"_cp;
}

void generate_origin(Warrior &warrior, Dice &dice) {
  // Later languages are appended with their own slash, as in Comun/Elfo/Orco.
  warrior.languages = "Comun"_cp;
  if (const Race *race = find_race(warrior.race)) {
    roll_measures(warrior, dice, race->measures);
    give_racial_language(warrior, dice, race->language);
    give_racial_traits(warrior, dice, *race);
  }
  learn_further_languages(warrior, dice);
}

void apply_female_race_name(Warrior &warrior) {
  if (warrior.sex != "Mujer"_cp) {
    return;
  }
  if (const Race *race = find_race(warrior.race)) {
    warrior.race = race->female_name;
  }
}

} // namespace guerrero
