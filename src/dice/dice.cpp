#include "dice/dice.hpp"

#include <cmath>
#include <cstring>

namespace guerrero {

int Dice::floored_product(float fraction, int faces) {
  return static_cast<int>(std::floor(static_cast<double>(fraction) * static_cast<double>(faces)));
}

void Dice::reseed(double x) {
  // memcpy rather than std::bit_cast, which the browser build's library lacks.
  std::uint64_t pattern = 0;
  static_assert(sizeof pattern == sizeof x);
  std::memcpy(&pattern, &x, sizeof pattern);
  const auto word2 = static_cast<std::uint32_t>((pattern >> 32) & 0xFFFF);
  const auto word3 = static_cast<std::uint32_t>((pattern >> 48) & 0xFFFF);
  state_ = ((word2 ^ word3) << 8) | (state_ & 0xFF);
}

float Dice::clock_seconds() const {
  const TimeOfDay t = clock_->time_of_day();
  const long hundredths = ((60L * t.hours + t.minutes) * 60L + t.seconds) * 100L + t.hundredths;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

void Dice::generated_reseed(double factor) {
  // Both factors are single precision, so their product is exact in double.
  const double x =
      static_cast<double>(clock_seconds()) * static_cast<double>(static_cast<float>(factor));
  reseed(x);
}

} // namespace guerrero
