#include "generation/armour.hpp"

#include <array>

namespace guerrero {

namespace {

// The base armour class of each armour of the catalogue's list, in its order.
constexpr std::array<float, ArmourList{}.size()> armour_class_table = {0, 4, 7, 6, 5, 2, 4};

} // namespace

void generate_armour(Warrior &warrior, Dice &dice, const ArmourList &armour_list) {
  warrior.armour_pick = static_cast<float>(dice.uniform(1, last_entry(armour_list)));
  const auto pick = static_cast<std::size_t>(warrior.armour_pick);
  warrior.armour = armour_list[pick];
  warrior.armour_class = armour_class_table[pick];
}

} // namespace guerrero
