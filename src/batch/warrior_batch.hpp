#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/text_console.hpp"
#include "dice/clock.hpp"
#include "dice/dice.hpp"
#include "formats/finished_warrior.hpp"
#include "generation/choices.hpp"
#include "generation/warrior.hpp"
#include "generation/warrior_code.hpp"

namespace guerrero {

// A clock that reads whatever time it was set to and moves only when told,
// so that a batch gives the same reseeds on every machine. It counts
// hundredths of a second from midnight and wraps at the end of the day.
class VirtualClock final : public Clock {
public:
  explicit VirtualClock(std::uint64_t start) : now_(start % hundredths_per_day) {}
  TimeOfDay time_of_day() const override;
  void advance_one_hundredth() { now_ = (now_ + 1) % hundredths_per_day; }

private:
  std::uint64_t now_;
};

// A clock's reading as hundredths of a second since midnight.
std::uint64_t hundredths_since_midnight(const Clock &clock);

// The dice's state at the start of a batch. A seed below one day starts
// where the program starts; each further whole day of the seed selects
// another state, so that seeds a day apart still give other warriors.
std::uint32_t initial_dice_state(std::uint64_t seed);

// Makes warriors one after another exactly as the interactive program does
// for a run of key presses: the same reset, dialog answers, generation and,
// unless skipped, sheet, on an in-memory screen. The random source starts from
// `initial_dice_state(seed)` and runs on from warrior to warrior; the clock
// starts at `seed` hundredths after midnight (modulo a day) and moves on
// by one hundredth before each further warrior, as if each key were pressed
// a hundredth of a second after the last sheet.
class WarriorBatch {
public:
  WarriorBatch(std::uint64_t seed, std::optional<ChosenAnswers> answers,
               SheetOnScreen sheets = SheetOnScreen::printed);
  WarriorBatch(const WarriorBatch &) = delete;
  WarriorBatch &operator=(const WarriorBatch &) = delete;

  void make_next_warrior();

  // The last warrior made; its index counts from 1.
  FinishedWarrior current() const {
    return {warrior_,
            figures_,
            console_.screen(),
            origin_,
            BatchPlace{seed_, index_},
            colour_runs_of(console_, sheets_)};
  }

private:
  std::uint64_t seed_;
  SheetOnScreen sheets_;
  VirtualClock clock_;
  NotingClock noting_clock_;
  Dice dice_;
  TextConsole console_;
  Warrior warrior_;
  SheetFigures figures_;
  WarriorOrigin origin_;
  long index_ = 0;
};

} // namespace guerrero
