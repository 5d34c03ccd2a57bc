#include "generation/race_and_origin.hpp"

#include <array>
#include <span>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

struct Die {
  int low;
  int high;
};

float roll(Dice &dice, Die die) {
  return static_cast<float>(dice.uniform(die.low, die.high));
}

struct RaceMeasures {
  std::string_view race;
  Die age;
  Die weight;
  Die height;
  Die heavy_weight;
  Die tall_height;
};

// In the order the races are tested.
constexpr std::array<RaceMeasures, 5> race_measures = {{
    {"Humano"_cp, {16, 45}, {60, 84}, {145, 202}, {100, 119}, {190, 213}},
    {"Elfo"_cp, {100, 169}, {50, 69}, {140, 173}, {70, 84}, {160, 183}},
    {"Semielfo"_cp, {16, 45}, {55, 79}, {150, 202}, {85, 104}, {190, 213}},
    {"Enano"_cp, {40, 79}, {60, 89}, {90, 131}, {75, 84}, {110, 153}},
    {"Halfling"_cp, {18, 52}, {35, 54}, {76, 107}, {45, 62}, {95, 123}},
}};

struct FurtherLanguage {
  std::string_view text;
  int one_in;
};

constexpr std::array<FurtherLanguage, 19> further_languages = {{
    {"/Orco"_cp, 25},      {"/Goblin"_cp, 25},          {"/Suboscuridad"_cp, 30},
    {"/Gigantes"_cp, 35},  {"/Dragones buenos"_cp, 35}, {"/Dragones malos"_cp, 35},
    {"/Hobgoblin"_cp, 25}, {"/Duendes"_cp, 35},         {"/Troll"_cp, 25},
    {"/Tren"_cp, 25},      {"/Tasloi"_cp, 30},          {"/Drow"_cp, 30},
    {"/Wemic"_cp, 30},     {"/Jermlain"_cp, 45},        {"/Quaggoth"_cp, 30},
    {"/Tlincalli"_cp, 35}, {"/Gaund"_cp, 30},           {"/Sligs"_cp, 35},
    {"/Semi-orco"_cp, 30},
}};

struct FemaleName {
  std::string_view race;
  std::string_view female;
};

// A Halfling woman keeps "Halfling", so it has no entry.
constexpr std::array<FemaleName, 4> female_names = {{
    {"Humano"_cp, "Humana"_cp},
    {"Elfo"_cp, "Elfa"_cp},
    {"Enano"_cp, "Enana"_cp},
    {"Semielfo"_cp, "Semielfa"_cp},
}};

// A 1-in-10 variant replaces the ordinary value whatever it was.
void roll_measures(Warrior &warrior, Dice &dice, const RaceMeasures &measures) {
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

void give_elf_language_and_traits(Warrior &warrior) {
  warrior.languages += "/Elfo"_cp;
  warrior.racial_trait_1 = "90% Resistencia sueño y hechizar, +1 Arco y E.corta y larga"_cp;
  warrior.racial_trait_2 = "20m Infravision, A 3m 1(d6) detecta puertas secretas y ocultas"_cp;
}

void give_half_elf_language_and_traits(Warrior &warrior, Dice &dice) {
  if (dice.uniform(0, 2) == 1) {
    warrior.languages += "/Elfo"_cp;
  }
  warrior.racial_trait_1 = "30% Resistencia sueño y hechizar, 20m Infravision"_cp;
  warrior.racial_trait_2 =
      "A 3m 1(d6) detecta puertas oculta y 1 o 2 (d6) detecta puertas secretas"_cp;
}

void give_dwarf_language_and_traits(Warrior &warrior) {
  warrior.languages += "/Enano"_cp;
  warrior.racial_trait_1 = "+1 atacar Orcos y Goblins, Infravision 20m"_cp;
  warrior.racial_trait_2 = "Enemigos gigantes le atacan con -4"_cp;
}

// The second infravision chance is drawn only when the first one failed.
void give_halfling_language_and_traits(Warrior &warrior, Dice &dice) {
  warrior.languages += "/Halfling"_cp;
  warrior.racial_trait_1 = "+1 con armas arrojadizas y hondas, -4 sorprender sin armadura"_cp;
  if (dice.uniform(0, 99) < 16) {
    warrior.racial_trait_2 = "20m infravision"_cp;
  } else if (dice.uniform(0, 99) < 26) {
    warrior.racial_trait_2 = "10m infravision"_cp;
  }
}

void give_racial_language_and_traits(Warrior &warrior, Dice &dice) {
  if (warrior.race == "Elfo"_cp) {
    give_elf_language_and_traits(warrior);
  } else if (warrior.race == "Semielfo"_cp) {
    give_half_elf_language_and_traits(warrior, dice);
  } else if (warrior.race == "Enano"_cp) {
    give_dwarf_language_and_traits(warrior);
  } else if (warrior.race == "Halfling"_cp) {
    give_halfling_language_and_traits(warrior, dice);
  }
}

void learn_further_languages(Warrior &warrior, Dice &dice) {
  for (const FurtherLanguage &language : further_languages) {
    if (dice.uniform(0, language.one_in - 1) == 1) {
      warrior.languages += language.text;
    }
  }
}

} // namespace

void read_race_list(Warrior &warrior, TableReader &reader) {
  reader.read_texts(std::span(warrior.tables.race_weights).subspan(1));
}

// Humans fill three of the seven entries, so they are three times as likely
// as each other race.
void draw_race_and_sex(Warrior &warrior, Dice &dice) {
  if (warrior.level_chosen != 0) {
    return;
  }
  warrior.race = warrior.tables.race_weights[static_cast<std::size_t>(dice.uniform(1, 7))];
  warrior.sex = dice.uniform(1, 10) > 3 ? "Varon"_cp : "Mujer"_cp;
}

void generate_origin(Warrior &warrior, Dice &dice) {
  warrior.languages = "Comun"_cp;
  for (const RaceMeasures &measures : race_measures) {
    if (warrior.race == measures.race) {
      roll_measures(warrior, dice, measures);
      give_racial_language_and_traits(warrior, dice);
      break;
    }
  }
  learn_further_languages(warrior, dice);
}

void apply_female_race_name(Warrior &warrior) {
  if (warrior.sex != "Mujer"_cp) {
    return;
  }
  for (const FemaleName &name : female_names) {
    if (warrior.race == name.race) {
      warrior.race = name.female;
      return;
    }
  }
}

} // namespace guerrero
