#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace guerrero {

// A reading of the time of day, to the hundredth of a second.
struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

inline constexpr std::uint64_t hundredths_per_day = 8'640'000;

// A reading as hundredths of a second since midnight, and back.
constexpr std::uint32_t hundredths_since_midnight(TimeOfDay t) {
  const auto seconds = static_cast<std::uint32_t>((t.hours * 60 + t.minutes) * 60 + t.seconds);
  return seconds * 100 + static_cast<std::uint32_t>(t.hundredths);
}
constexpr TimeOfDay time_of_day_at(std::uint32_t hundredths) {
  const auto seconds = static_cast<int>(hundredths / 100);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60, static_cast<int>(hundredths % 100)};
}

// Where the random source learns the time of day. Production reads the
// system's local time; tests use a fixed reading.
class Clock {
public:
  virtual ~Clock() = default;
  virtual TimeOfDay time_of_day() const = 0;
};

class SystemClock final : public Clock {
public:
  TimeOfDay time_of_day() const override;
};

class FixedClock final : public Clock {
public:
  explicit FixedClock(TimeOfDay reading) : reading_(reading) {}
  TimeOfDay time_of_day() const override { return reading_; }
  void set(TimeOfDay reading) { reading_ = reading; }

private:
  TimeOfDay reading_;
};

// Every warrior reseeds the dice from the clock this many times.
inline constexpr std::size_t reseeds_per_warrior = 3;
using WarriorReadings = std::array<std::uint32_t, reseeds_per_warrior>;

// Reads another clock and notes, in hundredths since midnight, what it
// read for the warrior being made, so that the warrior can be made again.
class NotingClock final : public Clock {
public:
  explicit NotingClock(const Clock &clock) : clock_(&clock) {}
  TimeOfDay time_of_day() const override;
  // A new warrior begins: what was noted before is forgotten.
  void start_warrior() { noted_ = 0; }
  const WarriorReadings &readings() const { return readings_; }

private:
  const Clock *clock_;
  mutable WarriorReadings readings_{};
  mutable std::size_t noted_ = 0;
};

// Gives back one warrior's readings, one for each reading asked for.
class ReplayClock final : public Clock {
public:
  explicit ReplayClock(const WarriorReadings &readings) : readings_(readings) {}
  TimeOfDay time_of_day() const override;

private:
  WarriorReadings readings_;
  mutable std::size_t given_ = 0;
};

} // namespace guerrero
