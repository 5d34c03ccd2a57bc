/*
 * Fills the warrior's ability tables from one shared reader, which gets bare rows without their
 * table's name, so the calls must keep their order.
 */
#include "generation/ability_tables.hpp"

#include <span>

namespace guerrero {

namespace {

// Fills rows `first` to `last` of a table, lowest row first.
template <std::size_t Rows>
void read_rows(std::array<std::string_view, Rows> &table, std::size_t first, std::size_t last,
               TableReader &reader) {
  // Both ends count: 14 to 23 gives ten rows from index 14, and rows outside stay untouched.
  reader.read_texts(std::span(table).subspan(first, last - first + 1));
}

} // namespace

void read_ability_tables(Warrior &warrior, TableReader &reader) {
  WarriorTables &tables = warrior.tables;
  read_rows(tables.strength_table, 14, 23, reader);
  read_rows(tables.dexterity_table, 9, 20, reader);
  read_rows(tables.constitution_table, 12, 20, reader);
  read_rows(tables.intelligence_table, 4, 20, reader);
  read_rows(tables.wisdom_table, 4, 20, reader);
  read_rows(tables.charisma_table, 5, 20, reader);
  read_rows(tables.luck_table, 5, 20, reader);
}

} // namespace guerrero
