/*
 * Flattens a warrior into one string, so that a test can compare two records with a single string
 * comparison. Numbers, texts and lists go out in a fixed order with blanks, bars and line ends
 * between them.
 */
#pragma once

#include <sstream>
#include <string>

#include "generation/warrior.hpp"

namespace guerrero::testing {

// Every field of the warrior as one text, for comparing whole records.
inline std::string warrior_text(const Warrior &w) {
  std::ostringstream out;
  // Nine significant digits tell any two different float values apart; the stream's default of six
  // could print two of them alike.
  out.precision(9);
  // A bar follows each entry, so the entries "a" and "b" give `a|b|` and an empty list gives a
  // bare line end.
  const auto list = [&out](const TextList &entries) {
    for (const auto &entry : entries) {
      out << entry << '|';
    }
    out << '\n';
  };
  out << w.level_chosen << ' ' << w.chosen_level << '\n'
      << w.race << '|' << w.sex << '|' << w.languages << '|' << w.age_years << ' ' << w.weight_kg
      << ' ' << w.height_cm << '\n'
      << w.racial_trait_1 << '|' << w.racial_trait_2 << '|' << w.alignment << '\n'
      << w.strength << ' ' << w.strength_percentile << ' ' << w.dexterity << ' ' << w.constitution
      << ' ' << w.intelligence << ' ' << w.wisdom << ' ' << w.charisma << ' ' << w.luck << ' '
      << w.appearance << '\n'
      << w.level << ' ' << w.thac0 << ' ' << w.saving_throws << '|' << w.experience << '\n'
      << w.quirk_roll << ' ' << w.quirk_count << ' ' << w.quirks << '\n'
      << w.weapon_slots << ' ' << w.specialization << '|' << w.second_specialization << '|'
      << w.fighting_style << '|' << w.proficient_weapon_count << '\n';
  list(w.proficient_weapons);
  out << w.armour_pick << ' ' << w.armour << '|' << w.armour_class << ' ' << w.item_count << '\n';
  list(w.magic_items);
  out << w.hit_points << ' ' << w.name << '|' << w.proficiency_slots << '\n';
  list(w.proficiencies);
  return out.str();
}

} // namespace guerrero::testing
