#include "generation/hit_points.hpp"

namespace guerrero {

namespace {

// Only the constitutions 15 to 19 earn a bonus; 20, which only items
// reach, earns none.
float constitution_bonus(float constitution) {
  for (float row = 15; row <= 19; ++row) {
    if (constitution == row) {
      return row - 14;
    }
  }
  return 0;
}

} // namespace

void roll_hit_points(Warrior &warrior, Dice &dice) {
  dice.reseed_from_clock(1);
  warrior.hit_points += static_cast<float>(dice.uniform(4, 6));
  // A typed fractional level counts its whole levels only.
  for (float step = 1; step <= warrior.level; ++step) {
    if (step < 10) {
      warrior.hit_points += static_cast<float>(dice.uniform(2, 9));
      warrior.hit_points += constitution_bonus(warrior.constitution);
    } else {
      warrior.hit_points += 3;
    }
  }
}

} // namespace guerrero
