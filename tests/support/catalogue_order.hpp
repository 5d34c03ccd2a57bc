#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "catalogue/tables.hpp"

namespace guerrero::testing {

namespace catalogue_order {

// Every table is filled from `first` to its last row.
template <std::size_t Size>
void append_rows(std::vector<std::string_view> &texts,
                 const std::array<std::string_view, Size> &table, std::size_t first) {
  texts.insert(texts.end(), table.begin() + static_cast<std::ptrdiff_t>(first), table.end());
}

} // namespace catalogue_order

// The text entries the tables were given, in the order the catalogue holds
// them: a test can compare them with the catalogue's items one by one.
inline std::vector<std::string_view> texts_in_catalogue_order(const CatalogueTables &tables) {
  using catalogue_order::append_rows;
  std::vector<std::string_view> texts;
  append_rows(texts, tables.races, 1);
  const AbilityTables &abilities = tables.abilities;
  append_rows(texts, abilities.strength, 14);
  append_rows(texts, abilities.dexterity, 9);
  append_rows(texts, abilities.constitution, 12);
  append_rows(texts, abilities.intelligence, 4);
  append_rows(texts, abilities.wisdom, 4);
  append_rows(texts, abilities.charisma, 5);
  append_rows(texts, abilities.luck, 5);
  append_rows(texts, tables.quirks, 1);
  append_rows(texts, tables.weapons.melee, 1);
  append_rows(texts, tables.weapons.other, 1);
  append_rows(texts, tables.armours, 1);
  for (std::size_t row = 1; row < tables.items.names.size(); ++row) {
    texts.push_back(tables.items.names[row]);
    texts.push_back(tables.items.codes[row]);
  }
  append_rows(texts, tables.syllables, 1);
  append_rows(texts, tables.proficiencies, 1);
  return texts;
}

// The experience table's numbers in the catalogue's order: base and span of
// levels 1 to 18.
inline std::vector<float> numbers_in_catalogue_order(const ExperienceTable &experience) {
  std::vector<float> numbers;
  for (std::size_t level = 1; level < experience.base.size(); ++level) {
    numbers.push_back(experience.base[level]);
    numbers.push_back(experience.span[level]);
  }
  return numbers;
}

} // namespace guerrero::testing
