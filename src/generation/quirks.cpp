/*
 * Rolls a count of quirks, draws that many from the catalogue and joins them into one owned
 * string, which keeps its two-space lead even when the count is zero.
 */
#include "generation/quirks.hpp"

#include <array>

#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr auto quirk_lead = "  "_cp;
constexpr auto quirk_separator = " /// "_cp;

// Rolls 0 to 2 give none, 3 to 8 one and 9 two.
float count_quirks(float roll) {
  float count = 0;
  if (roll > 2) {
    count = 1;
  }
  if (roll > 8) {
    count = 2;
  }
  return count;
}

} // namespace

void generate_quirks(Warrior &warrior, Dice &dice, const QuirkList &quirk_list) {
  warrior.quirk_roll = static_cast<float>(dice.uniform(0, 9));
  warrior.quirk_count = count_quirks(warrior.quirk_roll);

  // The quirks are drawn before the text is built so that it is sized once.
  std::array<std::string_view, 2> drawn{};
  std::size_t length = quirk_lead.size();
  // The count must not pass 2, the room in drawn; the draws are independent, so the same quirk can
  // come twice.
  for (std::size_t k = 0; k < static_cast<std::size_t>(warrior.quirk_count); ++k) {
    drawn[k] = quirk_list[static_cast<std::size_t>(dice.uniform(1, last_entry(quirk_list)))];
    length += drawn[k].size() + (k > 0 ? quirk_separator.size() : 0);
  }
  warrior.quirks.reserve(length);
  warrior.quirks.assign(quirk_lead);
  for (std::size_t k = 0; k < static_cast<std::size_t>(warrior.quirk_count); ++k) {
    if (k > 0) {
      warrior.quirks.append(quirk_separator);
    }
    warrior.quirks.append(drawn[k]);
  }
}

} // namespace guerrero
