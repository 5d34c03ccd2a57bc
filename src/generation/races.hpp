#pragma once

#include <array>
#include <string_view>

#include "text/cp437.hpp"

namespace guerrero {

// A die U(low, high).
struct Die {
  int low;
  int high;
};

// Age, weight and height; a 1-in-10 heavier weight and taller height
// replace the ordinary ones.
struct RaceMeasures {
  Die age;
  Die weight;
  Die height;
  Die heavy_weight;
  Die tall_height;
};

// A language that may be learnt: none when the text is empty, always when
// `one_in` is 0, otherwise when U(0, one_in - 1) gives 1.
struct Language {
  std::string_view text;
  int one_in = 0;
};

// A racial ability line given by chance: when U(0,99) falls below `below`.
struct ChanceTrait {
  int below = 0;
  std::string_view text;
};

// What the race adds to the rolled scores.
struct AbilityAdjustments {
  float strength = 0;
  float dexterity = 0;
  float constitution = 0;
  float charisma = 0;
  float luck = 0;
};

struct Race {
  // As the sheet shows it for a man, and for a woman.
  std::string_view name;
  std::string_view female_name;
  // The command line's word for it: lower case, without accents.
  std::string_view word;
  RaceMeasures measures;
  Language language;
  std::string_view trait_1;
  std::string_view trait_2;
  // Tried in order, each with its own draw, until one is given.
  std::array<ChanceTrait, 2> chance_traits_2{};
  AbilityAdjustments adjustments;
};

// In the order of the dialog's menu, where each race's key is its place.
// The random draw picks from the catalogue's race list instead.
inline constexpr std::array<Race, 5> races = {{
    {"Humano"_cp,
     "Humana"_cp,
     "humano",
     {{16, 45}, {60, 84}, {145, 202}, {100, 119}, {190, 213}},
     {},
     {},
     {},
     {},
     {.luck = 1}},
    {"Elfo"_cp,
     "Elfa"_cp,
     "elfo",
     {{100, 169}, {50, 69}, {140, 173}, {70, 84}, {160, 183}},
     {"/Elfo"_cp},
     "90% Resistencia sueño y hechizar, +1 Arco y E.corta y larga"_cp,
     "20m Infravision, A 3m 1(d6) detecta puertas secretas y ocultas"_cp,
     {},
     {.dexterity = 1, .constitution = -1, .luck = -1}},
    {"Semielfo"_cp,
     "Semielfa"_cp,
     "semielfo",
     {{16, 45}, {55, 79}, {150, 202}, {85, 104}, {190, 213}},
     {"/Elfo"_cp, 3},
     "30% Resistencia sueño y hechizar, 20m Infravision"_cp,
     "A 3m 1(d6) detecta puertas oculta y 1 o 2 (d6) detecta puertas secretas"_cp,
     {},
     {}},
    {"Enano"_cp,
     "Enana"_cp,
     "enano",
     {{40, 79}, {60, 89}, {90, 131}, {75, 84}, {110, 153}},
     {"/Enano"_cp},
     "+1 atacar Orcos y Goblins, Infravision 20m"_cp,
     "Enemigos gigantes le atacan con -4"_cp,
     {},
     {.constitution = 1, .charisma = -1, .luck = -1}},
    // A Halfling woman is still a "Halfling".
    {"Halfling"_cp,
     "Halfling"_cp,
     "halfling",
     {{18, 52}, {35, 54}, {76, 107}, {45, 62}, {95, 123}},
     {"/Halfling"_cp},
     "+1 con armas arrojadizas y hondas, -4 sorprender sin armadura"_cp,
     {},
     {{{16, "20m infravision"_cp}, {26, "10m infravision"_cp}}},
     {.strength = -1, .dexterity = 1, .luck = 1}},
}};

// The races' names in the menu's order.
inline constexpr std::array<std::string_view, races.size()> race_names = [] {
  std::array<std::string_view, races.size()> names{};
  for (std::size_t i = 0; i < races.size(); ++i) {
    names[i] = races[i].name;
  }
  return names;
}();

// The race of that name (its male form), or null.
constexpr const Race *find_race(std::string_view name) {
  for (const Race &race : races) {
    if (race.name == name) {
      return &race;
    }
  }
  return nullptr;
}

} // namespace guerrero
