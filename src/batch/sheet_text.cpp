#include "batch/sheet_text.hpp"

#include "console/text_console.hpp"

namespace guerrero {

void append_sheet_number(std::string &out, float value) {
  const std::string shown = format_number(value);
  out.append(shown, shown.front() == ' ' ? 1 : 0);
}

void append_strength(std::string &out, const Warrior &warrior) {
  append_sheet_number(out, warrior.strength);
  if (warrior.strength == 18) {
    out += '/';
    if (warrior.strength_percentile == 100) {
      out += "00";
    } else {
      append_sheet_number(out, warrior.strength_percentile);
    }
  }
}

} // namespace guerrero
