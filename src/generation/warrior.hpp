#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/table_reader.hpp"
#include "dice/dice.hpp"

namespace guerrero {

// Lists are numbered from 1 with room for 10 entries; entry 0 stays empty.
inline constexpr std::size_t list_room = 10;
using TextList = std::array<std::string_view, list_room + 1>;

// An ability text table, indexed by the score itself.
using AbilityTable = std::array<std::string_view, 21>;

// The tables every warrior reads afresh from the catalogue. Texts are
// views into the catalogue; numbered entries start at 1.
struct WarriorTables {
  std::array<std::string_view, 8> race_weights{};
  std::array<float, 19> xp_base{};
  std::array<float, 19> xp_span{};
  std::array<std::string_view, 24> strength_table{};
  AbilityTable dexterity_table{};
  AbilityTable constitution_table{};
  AbilityTable intelligence_table{};
  AbilityTable wisdom_table{};
  AbilityTable charisma_table{};
  AbilityTable luck_table{};
  std::array<std::string_view, 66> quirk_list{};
  std::array<std::string_view, 10> melee_weapons{};
  std::array<std::string_view, 12> other_weapons{};
  std::array<std::string_view, 7> armour_list{};
  std::array<std::string_view, 214> item_names{};
  std::array<std::string_view, 214> item_codes{};
  std::array<std::string_view, 280> syllables{};
  std::array<std::string_view, 33> proficiency_list{};
};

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

  WarriorTables tables;
};

// Empties every field and table and rewinds the reader; the random source
// and the screen are left alone.
void reset_warrior(Warrior &warrior, TableReader &reader);

// Runs every generation stage in its fixed order, reading catalogue items
// 1 to 968 and reseeding the dice three times.
void generate_warrior(Warrior &warrior, Dice &dice, TableReader &reader);

} // namespace guerrero
