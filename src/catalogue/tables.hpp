#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "catalogue/table_reader.hpp"

namespace guerrero {

// The catalogue's tables, read in the catalogue's order. Entries are
// numbered from 1, as the dice that pick them count; entry 0 stays empty.
// Texts are views into the catalogue.

// Humans fill three of the seven entries, which triples their chance.
using RaceList = std::array<std::string_view, 8>;

// The start and the width of each level's experience, levels 1 to 18.
struct ExperienceTable {
  std::array<float, 19> base{};
  std::array<float, 19> span{};
};

// An ability text table, indexed by the score itself.
using AbilityTable = std::array<std::string_view, 21>;

// The figures shown beside the ability scores. Strength rows 19 to 23
// stand for 18 with an exceptional percentile.
struct AbilityTables {
  std::array<std::string_view, 24> strength{};
  AbilityTable dexterity{};
  AbilityTable constitution{};
  AbilityTable intelligence{};
  AbilityTable wisdom{};
  AbilityTable charisma{};
  AbilityTable luck{};
};

using QuirkList = std::array<std::string_view, 66>;

struct WeaponTables {
  std::array<std::string_view, 10> melee{};
  std::array<std::string_view, 12> other{};
};

using ArmourList = std::array<std::string_view, 7>;

// Each magic item's name and the code of its effect.
struct ItemTable {
  std::array<std::string_view, 214> names{};
  std::array<std::string_view, 214> codes{};
};

using SyllableList = std::array<std::string_view, 280>;
using ProficiencyList = std::array<std::string_view, 33>;

struct CatalogueTables {
  RaceList races{};
  ExperienceTable experience{};
  AbilityTables abilities{};
  QuirkList quirks{};
  WeaponTables weapons{};
  ArmourList armours{};
  ItemTable items{};
  SyllableList syllables{};
  ProficiencyList proficiencies{};
};

// The number of the last entry of a numbered list: the top face of the die
// that picks from it.
template <typename Entry, std::size_t Size>
constexpr int last_entry(const std::array<Entry, Size> &) {
  return static_cast<int>(Size) - 1;
}

namespace table_reading {

// Fills entries `first` to `last`, lowest first.
template <std::size_t Size>
constexpr void read_rows(std::array<std::string_view, Size> &table, std::size_t first,
                         std::size_t last, TableReader &reader) {
  reader.read_texts(std::span(table).subspan(first, last - first + 1));
}

template <std::size_t Size>
constexpr std::array<std::string_view, Size> read_numbered_list(TableReader &reader) {
  std::array<std::string_view, Size> list{};
  read_rows(list, 1, Size - 1, reader);
  return list;
}

} // namespace table_reading

constexpr RaceList read_race_list(TableReader &reader) {
  return table_reading::read_numbered_list<RaceList{}.size()>(reader);
}

constexpr ExperienceTable read_experience_table(TableReader &reader) {
  ExperienceTable table;
  for (std::size_t level = 1; level < table.base.size(); ++level) {
    table.base[level] = reader.read_number();
    table.span[level] = reader.read_number();
  }
  return table;
}

constexpr AbilityTables read_ability_tables(TableReader &reader) {
  using table_reading::read_rows;
  AbilityTables tables;
  read_rows(tables.strength, 14, 23, reader);
  read_rows(tables.dexterity, 9, 20, reader);
  read_rows(tables.constitution, 12, 20, reader);
  read_rows(tables.intelligence, 4, 20, reader);
  read_rows(tables.wisdom, 4, 20, reader);
  read_rows(tables.charisma, 5, 20, reader);
  read_rows(tables.luck, 5, 20, reader);
  return tables;
}

constexpr QuirkList read_quirk_list(TableReader &reader) {
  return table_reading::read_numbered_list<QuirkList{}.size()>(reader);
}

constexpr WeaponTables read_weapon_tables(TableReader &reader) {
  WeaponTables tables;
  tables.melee = table_reading::read_numbered_list<tables.melee.size()>(reader);
  tables.other = table_reading::read_numbered_list<tables.other.size()>(reader);
  return tables;
}

constexpr ArmourList read_armour_list(TableReader &reader) {
  return table_reading::read_numbered_list<ArmourList{}.size()>(reader);
}

// Names and codes alternate, one pair per item.
constexpr ItemTable read_item_table(TableReader &reader) {
  ItemTable table;
  for (std::size_t row = 1; row < table.names.size(); ++row) {
    table.names[row] = reader.read_text();
    table.codes[row] = reader.read_text();
  }
  return table;
}

constexpr SyllableList read_syllables(TableReader &reader) {
  return table_reading::read_numbered_list<SyllableList{}.size()>(reader);
}

constexpr ProficiencyList read_proficiency_list(TableReader &reader) {
  return table_reading::read_numbered_list<ProficiencyList{}.size()>(reader);
}

// Every table, items 1 to 968 of the catalogue, in their order.
constexpr CatalogueTables read_catalogue_tables(TableReader &reader) {
  CatalogueTables tables;
  tables.races = read_race_list(reader);
  tables.experience = read_experience_table(reader);
  tables.abilities = read_ability_tables(reader);
  tables.quirks = read_quirk_list(reader);
  tables.weapons = read_weapon_tables(reader);
  tables.armours = read_armour_list(reader);
  tables.items = read_item_table(reader);
  tables.syllables = read_syllables(reader);
  tables.proficiencies = read_proficiency_list(reader);
  return tables;
}

// The program's own tables, read from the built-in catalogue while the
// program was compiled.
const CatalogueTables &built_in_tables();

} // namespace guerrero
