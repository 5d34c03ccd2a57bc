#pragma once

#include <string>

#include "generation/warrior.hpp"

namespace guerrero {

// A number as the sheet shows it, without the blank that stands before a
// number that is not negative.
void append_sheet_number(std::string &out, float value);

// Strength as the sheet shows it: "17", "18/76", and "18/00" for a
// percentile of 100, in the manner of percentile dice.
void append_strength(std::string &out, const Warrior &warrior);

} // namespace guerrero
