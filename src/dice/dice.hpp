#pragma once

#include <cstdint>

#include "dice/clock.hpp"

namespace guerrero {

// The program's one random source: a 24-bit linear congruential generator
// whose middle 16 bits are reseeded from the time of day, and the dice
// built on it. The draws are inline, so that a stage's draws run in
// registers; tests script them through a subclass made with `scripted`,
// whose every draw and reseed goes to the virtual functions below instead.
class Dice {
public:
  static constexpr std::uint32_t initial_state = 0x050000;

  explicit Dice(const Clock &clock, std::uint32_t state = initial_state)
      : clock_(&clock), state_(state) {}
  virtual ~Dice() = default;
  Dice(const Dice &) = default;
  Dice &operator=(const Dice &) = default;

  // One raw draw r in [0,1): the next state over 2^24.
  float next_fraction() {
    if (scripted_) [[unlikely]] {
      return scripted_fraction();
    }
    return generated_fraction();
  }

  // U(a,b): a + floor(r * (b - a + 1)) from one raw draw.
  int uniform(int low, int high) {
    if (scripted_) [[unlikely]] {
      return scripted_uniform(low, high);
    }
    return generated_uniform(low, high);
  }

  // Replaces bits 8 to 23 of the state from the bit pattern of `x`.
  void reseed(double x);

  // The time of day in seconds since midnight, in single precision.
  float clock_seconds() const;

  // Reseeds from the clock reading times `factor` rounded to single precision.
  void reseed_from_clock(double factor) {
    if (scripted_) [[unlikely]] {
      scripted_reseed(factor);
      return;
    }
    generated_reseed(factor);
  }

  std::uint32_t state() const { return state_; }

protected:
  struct Scripted {};
  static constexpr Scripted scripted{};
  Dice(const Clock &clock, Scripted) : clock_(&clock), state_(initial_state), scripted_(true) {}

  // What a scripted subclass answers; by default the generator's own draw.
  virtual float scripted_fraction() { return generated_fraction(); }
  virtual int scripted_uniform(int low, int high) { return generated_uniform(low, high); }
  virtual void scripted_reseed(double factor) { generated_reseed(factor); }

  float generated_fraction() { return fraction_of(step()); }

  // r * faces is state * faces / 2^24 exactly while the product has at most
  // 53 bits, and so is its floor the product shifted right by 24 (an
  // arithmetic shift, so negative faces floor too): the integer steps give
  // the same face as the double ones without leaving integer registers.
  int generated_uniform(int low, int high) {
    const int faces = high - low + 1;
    const std::uint32_t state = step();
    if (faces < exact_faces && faces > -exact_faces) [[likely]] {
      return low + static_cast<int>((static_cast<std::int64_t>(state) * faces) >> state_bits);
    }
    return low + floored_product(fraction_of(state), faces);
  }

  void generated_reseed(double factor);

private:
  static constexpr int state_bits = 24;
  static constexpr int exact_faces = 1 << (53 - state_bits);

  // Only the low 24 bits of the product matter, and unsigned arithmetic
  // wraps, so 32 bits are exact.
  std::uint32_t step() {
    state_ = (state_ * 0xFD43FDU + 0xC39EC3U) & 0xFFFFFFU;
    return state_;
  }

  // A state has at most 24 significant bits, so its fraction is exact in
  // single precision.
  static float fraction_of(std::uint32_t state) { return static_cast<float>(state) * 0x1p-24F; }

  static int floored_product(float fraction, int faces);

  const Clock *clock_;
  std::uint32_t state_;
  bool scripted_ = false;
};

} // namespace guerrero
