#pragma once

#include <cstdint>

#include "dice/clock.hpp"

namespace guerrero {

// The program's one random source: a 24-bit linear congruential generator
// whose middle 16 bits are reseeded from the time of day, and the dice
// built on it. The draws are virtual so that tests can script them.
class Dice {
public:
  static constexpr std::uint32_t initial_state = 0x050000;

  explicit Dice(const Clock &clock, std::uint32_t state = initial_state)
      : clock_(&clock), state_(state) {}
  virtual ~Dice() = default;
  Dice(const Dice &) = default;
  Dice &operator=(const Dice &) = default;

  // One raw draw r in [0,1): the next state over 2^24.
  virtual float next_fraction();

  // U(a,b): a + floor(r * (b - a + 1)) from one raw draw.
  virtual int uniform(int low, int high);

  // Replaces bits 8 to 23 of the state from the bit pattern of `x`.
  void reseed(double x);

  // The time of day in seconds since midnight, in single precision.
  float clock_seconds() const;

  // Reseeds from the clock reading times `factor` rounded to single precision.
  virtual void reseed_from_clock(double factor);

  std::uint32_t state() const { return state_; }

private:
  const Clock *clock_;
  std::uint32_t state_;
};

} // namespace guerrero
