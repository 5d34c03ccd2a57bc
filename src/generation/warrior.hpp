#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/tables.hpp"
#include "dice/dice.hpp"

namespace guerrero {

// Lists are numbered from 1 with room for 10 entries; entry 0 stays empty.
inline constexpr std::size_t list_room = 10;
using TextList = std::array<std::string_view, list_room + 1>;

// The one warrior being made or shown. Numbers are single precision and
// hold whole numbers (a level typed in the dialog may hold a fraction);
// texts are code page 437. Fixed texts are views of program constants or
// of catalogue items; texts built by appending are owned strings.
struct Warrior {
  // Set by the choice dialog.
  float level_chosen = 0;
  float chosen_level = 0;

  // Race, sex and origin.
  std::string_view race;
  std::string_view sex;
  std::string languages;
  float age_years = 0;
  float weight_kg = 0;
  float height_cm = 0;
  std::string_view racial_trait_1;
  std::string_view racial_trait_2;

  // Alignment and ability scores.
  std::string_view alignment;
  float strength = 0;
  float strength_percentile = 0;
  float dexterity = 0;
  float constitution = 0;
  float intelligence = 0;
  float wisdom = 0;
  float charisma = 0;
  float luck = 0;
  float appearance = 0;

  // Level, experience, THAC0 and saving throws.
  float level = 0;
  float thac0 = 0;
  std::string_view saving_throws;
  float experience = 0;

  // Quirks.
  float quirk_roll = 0;
  float quirk_count = 0;
  std::string quirks;

  // Weapons, specialization and fighting style.
  float weapon_slots = 0;
  std::string_view specialization;
  std::string_view second_specialization;
  std::string_view fighting_style;
  TextList proficient_weapons{};
  float proficient_weapon_count = 0;

  // Armour and magic items.
  float armour_pick = 0;
  std::string_view armour;
  float armour_class = 0;
  float item_count = 0;
  TextList magic_items{};

  float hit_points = 0;
  std::string name;

  // Non-weapon proficiencies.
  float proficiency_slots = 0;
  TextList proficiencies{};
};

// What the sheet shows beside the record, worked out when the warrior is
// finished.
struct SheetFigures {
  int strength_row = 0;
  // Strength, dexterity, constitution, intelligence, wisdom, charisma, luck.
  std::array<std::string_view, 7> ability_texts{};
  // The values the stages left, before the sheet-time adjustments lowered them.
  float thac0_before_sheet = 0;
  float armour_class_before_sheet = 0;
};

// Empties every field; the random source and the screen are left alone.
void reset_warrior(Warrior &warrior);

// Runs every generation stage in its fixed order, reseeding the dice three
// times, then finishes the warrior for its sheet: the experience draw, the
// last of every warrior, and the sheet-time adjustments.
SheetFigures generate_warrior(Warrior &warrior, Dice &dice, const CatalogueTables &tables);

} // namespace guerrero
