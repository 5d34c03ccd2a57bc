// Writes, in the format its argument names, warriors no dice would make:
// each race with the longest texts the program has for every field, the
// most entries every list reaches, and the widest figures. The printed
// sheets must still take one page each.
//
// Usage: guerrero_crafted_sheets html|json|csv

#include <algorithm>
#include <array>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/tables.hpp"
#include "formats/sheet_formats.hpp"
#include "generation/races.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

// The `count` longest texts of a table, longest first.
std::vector<std::string_view> longest(std::span<const std::string_view> texts, std::size_t count) {
  std::vector<std::string_view> sorted(texts.begin(), texts.end());
  // The sort is stable, so texts of equal length keep the table's order and the same ones are
  // picked with any standard library.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  // Without the min, a table shorter than `count` would be padded with empty views.
  sorted.resize(std::min(count, sorted.size()));
  return sorted;
}

// Copies the longest texts in from list[1], since the lists number their entries from 1 and entry
// 0 stays untouched. The count becomes the number of texts really copied, so it stays right for a
// table with fewer than `entries` texts. The list must have room for entry number `entries`.
template <std::size_t Size>
void fill_list(TextList &list, float &count, const std::array<std::string_view, Size> &table,
               std::size_t entries) {
  const std::vector<std::string_view> texts = longest(table, entries);
  std::copy(texts.begin(), texts.end(), list.begin() + 1);
  count = static_cast<float>(texts.size());
}

std::string longest_name(const CatalogueTables &tables) {
  std::string word;
  for (const std::string_view syllable : longest(tables.syllables, 3)) {
    word += syllable;
  }
  // In ASCII a capital lies 32 below its small letter ('a' is 97, 'A' is 65), so the longest
  // syllable must begin with a plain small letter.
  word[0] = static_cast<char>(word[0] - 32);
  return word + ' ' + word;
}

// Every language a warrior of the race may learn.
std::string every_language(const Race &race) {
  std::string languages = "Comun";
  languages += race.language.text;
  for (const std::string_view further :
       {"/Orco", "/Goblin", "/Suboscuridad", "/Gigantes", "/Dragones buenos", "/Dragones malos",
        "/Hobgoblin", "/Duendes", "/Troll", "/Tren", "/Tasloi", "/Drow", "/Wemic", "/Jermlain",
        "/Quaggoth", "/Tlincalli", "/Gaund", "/Sligs", "/Semi-orco"}) {
    languages += further;
  }
  return languages;
}

struct CraftedWarrior {
  Warrior warrior;
  SheetFigures figures;
};

// Sets the fields directly instead of rolling them, so they need not agree with one another.
// Fields left out here keep the defaults of Warrior and SheetFigures.
CraftedWarrior crafted(const Race &race, bool woman, const CatalogueTables &tables) {
  CraftedWarrior crafted;
  Warrior &w = crafted.warrior;
  w.name = longest_name(tables);
  const std::vector<std::string_view> quirks = longest(tables.quirks, 2);
  w.quirk_count = 2;
  // The same shape as rolled quirks: a lead of two blanks, then the texts joined by " /// ", as
  // many as quirk_count says.
  w.quirks = std::string("  ") + std::string(quirks[0]) + " /// " + std::string(quirks[1]);
  w.race = woman ? race.female_name : race.name;
  w.sex = woman ? "Mujer"_cp : "Varon"_cp;
  w.languages = every_language(race);
  w.age_years = 179;
  w.weight_kg = 213;
  w.height_cm = 213;
  w.racial_trait_1 = race.trait_1;
  // A race with no fixed second trait takes the first of those it may get by chance, so that the
  // field is filled for every race.
  w.racial_trait_2 = race.trait_2.empty() ? race.chance_traits_2[0].text : race.trait_2;
  w.alignment = "Caotico Malvado"_cp;
  w.strength = 18;
  // The percentile counts only beside a strength of 18, so the two are set together.
  w.strength_percentile = 100;
  w.dexterity = w.constitution = w.intelligence = w.wisdom = w.charisma = w.luck = 20;
  w.appearance = 20;
  w.level = w.chosen_level = 17.5F;
  w.level_chosen = 1;
  w.thac0 = -10;
  w.armour_class = -10;
  w.saving_throws = "14 16 15 17 17"_cp;
  w.experience = 2'720'000;
  w.hit_points = 199;
  const std::vector<std::string_view> melee = longest(tables.weapons.melee, 2);
  w.specialization = melee[0];
  w.second_specialization = melee[1];
  w.fighting_style = "Estilo 2 armas y Ambidiextro"_cp;
  fill_list(w.proficient_weapons, w.proficient_weapon_count, tables.weapons.other, 4);
  w.armour = longest(tables.armours, 1)[0];
  fill_list(w.magic_items, w.item_count, tables.items.names, 3);
  fill_list(w.proficiencies, w.proficiency_slots, tables.proficiencies, 7);
  const AbilityTables &abilities = tables.abilities;
  crafted.figures.strength_row = 23;
  // The order is fixed: strength, dexterity, constitution, intelligence, wisdom, charisma, luck.
  // The writers find each text by its place.
  crafted.figures.ability_texts = {
      longest(abilities.strength, 1)[0],     longest(abilities.dexterity, 1)[0],
      longest(abilities.constitution, 1)[0], longest(abilities.intelligence, 1)[0],
      longest(abilities.wisdom, 1)[0],       longest(abilities.charisma, 1)[0],
      longest(abilities.luck, 1)[0]};
  return crafted;
}

// Returns 2 and writes nothing to standard output when no format has the word, and 0 once all the
// sheets are printed. One writer serves the whole run, and its finish comes after the last
// warrior.
int write_crafted(std::string_view format_word) {
  const auto formats = output_formats();
  const auto format = std::find_if(formats.begin(), formats.end(),
                                   [&](const OutputFormat &f) { return f.word == format_word; });
  if (format == formats.end()) {
    std::cerr << "usage: guerrero_crafted_sheets html|json|csv\n";
    return 2;
  }
  const CatalogueTables &tables = built_in_tables();
  const Screen screen;
  // Crafted warriors come from no dice: the code they carry is a zero one's.
  const WarriorOrigin origin;
  SheetWriter writer(*format);
  std::string out;
  long index = 0;
  for (const Race &race : races) {
    for (const bool woman : {false, true}) {
      const CraftedWarrior warrior = crafted(race, woman, tables);
      // The index is raised before use, so the warriors are numbered from 1, the man of each race
      // before the woman.
      writer.append(out,
                    {warrior.warrior, warrior.figures, screen, origin, BatchPlace{0, ++index}});
    }
  }
  writer.finish(out);
  std::cout << out;
  return 0;
}

} // namespace
} // namespace guerrero

int main(int argc, char **argv) {
  return guerrero::write_crafted(argc == 2 ? argv[1] : "");
}
