#pragma once

#include <string_view>

#include "generation/warrior.hpp"

namespace guerrero {

// Up to three magic items by level, each applying its effect code.
void generate_magic_items(Warrior &warrior, Dice &dice, const ItemTable &items);
// Changes the warrior as the effect code says; unknown codes change nothing.
void apply_item_effect(Warrior &warrior, std::string_view code);

} // namespace guerrero
