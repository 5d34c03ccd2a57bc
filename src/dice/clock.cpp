/*
 * Takes local time to the hundredth, notes readings as hundredths since midnight while passing
 * them through, and replays them in the order taken.
 */
#include "dice/clock.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace guerrero {

TimeOfDay SystemClock::time_of_day() const {
  const auto now = std::chrono::system_clock::now();
  const auto since_epoch = now.time_since_epoch();
  const auto whole_seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  // The part below a whole second, cut down, not rounded: 987 ms gives 98.
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - whole_seconds).count() /
      10;
  const std::time_t seconds = static_cast<std::time_t>(whole_seconds.count());
  std::tm local{};
  // Fills the caller's own struct, where localtime would share one between threads.
  localtime_r(&seconds, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)};
}

TimeOfDay NotingClock::time_of_day() const {
  const TimeOfDay reading = clock_->time_of_day();
  // Once full, later readings still pass through unnoted until start_warrior.
  if (noted_ < readings_.size()) {
    readings_[noted_++] = hundredths_since_midnight(reading);
  }
  return reading;
}

// Generation reads the clock once for each reseed; a further reading gets
// the last one again.
TimeOfDay ReplayClock::time_of_day() const {
  const std::uint32_t reading = readings_[given_];
  // Three readings give indices 0, 1, 2, 2.
  given_ = std::min(given_ + 1, readings_.size() - 1);
  return time_of_day_at(reading);
}

} // namespace guerrero
