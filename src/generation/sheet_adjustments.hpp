#pragma once

#include <string_view>

#include "generation/warrior.hpp"

namespace guerrero {

// The row of the strength table to show: the strength itself, or for 18 a
// row from 19 to 23 by the exceptional percentile.
int strength_row(const Warrior &warrior);

// The table's text for the score, or the empty text when it has no such row.
template <std::size_t Rows>
std::string_view ability_text(const std::array<std::string_view, Rows> &table, float score) {
  const int row = static_cast<int>(score);
  if (row < 0 || static_cast<std::size_t>(row) >= Rows) {
    return {};
  }
  return table[static_cast<std::size_t>(row)];
}

// Lowers THAC0 by the strength row, and the armour class by dexterity and
// by the one-weapon style.
void apply_sheet_adjustments(Warrior &warrior, int strength_row);

// Runs right after the stages: draws the experience, makes the sheet-time
// adjustments and returns what the sheet shows beside the record.
SheetFigures finish_warrior(Warrior &warrior, Dice &dice, const ExperienceTable &experience,
                            const AbilityTables &abilities);

} // namespace guerrero
