// Draws dice of any faces from any state, a few in a row, and checks every
// face and raw draw against the same draw in plain double arithmetic: the
// state stepped in 64 bits, its fraction rounded to single precision and
// the face floored in double.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "dice/dice.hpp"

namespace {

const guerrero::FixedClock clock_at_midnight{guerrero::TimeOfDay{}};

std::uint32_t reference_step(std::uint32_t state) {
  return static_cast<std::uint32_t>((std::uint64_t{state} * 0xFD43FD + 0xC39EC3) % 0x1000000);
}

float reference_fraction(std::uint32_t state) {
  return static_cast<float>(state / 16777216.0);
}

[[noreturn]] void fail(const char *what, std::uint32_t state, std::int64_t low, std::int64_t high) {
  std::fprintf(stderr, "%s: state %u, U(%lld, %lld)\n", what, state, static_cast<long long>(low),
               static_cast<long long>(high));
  std::abort();
}

bool fits_int(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::int32_t read_int(const std::uint8_t *data) {
  std::int32_t value = 0;
  std::memcpy(&value, data, sizeof value);
  return value;
}

} // namespace

// The first three bytes are the state, then each eight bytes a die's low
// and high; a die whose face count or face overflows an int, which no
// caller may ask for, is a raw draw instead.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  std::uint32_t state = data[0] | (data[1] << 8U) | (data[2] << 16U);
  guerrero::Dice dice(clock_at_midnight, state);
  for (std::size_t at = 3; at + 8 <= size; at += 8) {
    const std::int64_t low = read_int(data + at);
    const std::int64_t high = read_int(data + at + 4);
    const std::int64_t faces = high - low + 1;
    state = reference_step(state);
    const double product =
        static_cast<double>(reference_fraction(state)) * static_cast<double>(faces);
    const std::int64_t face = low + static_cast<std::int64_t>(std::floor(product));
    if (fits_int(high - low) && fits_int(faces) && fits_int(face)) {
      if (dice.uniform(static_cast<int>(low), static_cast<int>(high)) != face) {
        fail("face differs", state, low, high);
      }
    } else if (dice.next_fraction() != reference_fraction(state)) {
      fail("raw draw differs", state, low, high);
    }
    if (dice.state() != state) {
      fail("state differs", state, low, high);
    }
  }
  return 0;
}
