#pragma once

namespace guerrero {

// A reading of the time of day, to the hundredth of a second.
struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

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

} // namespace guerrero
