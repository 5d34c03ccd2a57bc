#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generation/warrior.hpp"

namespace guerrero {

// A number as the sheet shows it, without the blank that stands before a
// number that is not negative. Nearly every figure on a sheet is a whole
// number of up to seven digits, whose text is held here without a string.
class SheetNumber {
public:
  explicit SheetNumber(float value);
  // The text may lie inside the object, which is therefore not copied.
  SheetNumber(const SheetNumber &) = delete;
  SheetNumber &operator=(const SheetNumber &) = delete;

  std::string_view text() const { return text_; }

private:
  // A blank or a minus sign, and up to eight digits.
  std::array<char, 9> whole_digits_{};
  std::string other_;
  std::string_view text_;
};

// Appends the text of a SheetNumber.
void append_sheet_number(std::string &out, float value);

// Strength as the sheet shows it: "17", "18/76", and "18/00" for a
// percentile of 100, in the manner of percentile dice.
void append_strength(std::string &out, const Warrior &warrior);

} // namespace guerrero
