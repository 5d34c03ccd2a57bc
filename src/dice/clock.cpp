#include "dice/clock.hpp"

#include <chrono>
#include <ctime>

namespace guerrero {

TimeOfDay SystemClock::time_of_day() const {
  const auto now = std::chrono::system_clock::now();
  const auto since_epoch = now.time_since_epoch();
  const auto whole_seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - whole_seconds).count() /
      10;
  const std::time_t seconds = static_cast<std::time_t>(whole_seconds.count());
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)};
}

} // namespace guerrero
