/*
 * Splits a seed between a clock and the dice, then makes warriors one at a time from both. Each
 * call of make_next_warrior overwrites the same warrior, figures and origin, while the dice, clock
 * and console carry on from the call before. The origin is filled in around the generation: the
 * dice's state before anything is drawn, the clock's readings once the figures are done.
 */
#include "batch/warrior_batch.hpp"

#include "catalogue/tables.hpp"
#include "console/palette.hpp"
#include "presentation/character_sheet.hpp"

namespace guerrero {

TimeOfDay VirtualClock::time_of_day() const {
  return time_of_day_at(static_cast<std::uint32_t>(now_));
}

std::uint64_t hundredths_since_midnight(const Clock &clock) {
  return hundredths_since_midnight(clock.time_of_day());
}

std::uint32_t initial_dice_state(std::uint64_t seed) {
  constexpr std::uint64_t states = 1U << 24;
  // A seed of 2 * hundredths_per_day + 5 gives day 2 here and starts the clock at 5.
  const auto day = static_cast<std::uint32_t>(seed / hundredths_per_day % states);
  return Dice::initial_state ^ day;
}

WarriorBatch::WarriorBatch(std::uint64_t seed, std::optional<ChosenAnswers> answers,
                           SheetOnScreen sheets)
    : seed_(seed), sheets_(sheets), clock_(seed), noting_clock_(clock_),
      dice_(noting_clock_, initial_dice_state(seed)) {
  origin_.chosen = answers;
  console_.keep_colours(colour_keeping(sheets));
}

// As the dialog does, the reset comes before the answers, and the race is
// drawn before the sex, each only when left to chance.
void WarriorBatch::make_next_warrior() {
  // The first warrior is made at the seed's own time, so the clock stays put for it.
  if (index_ > 0) {
    clock_.advance_one_hundredth();
  }
  ++index_;
  origin_.dice_state = dice_.state();
  noting_clock_.start_warrior();
  reset_warrior(warrior_);
  if (origin_.chosen) {
    apply_chosen_answers(warrior_, dice_, *origin_.chosen);
  }
  console_.set_colour(palette::bright_white, palette::black);
  figures_ = generate_warrior(warrior_, dice_, built_in_tables());
  origin_.readings = noting_clock_.readings();
  if (sheets_ != SheetOnScreen::skipped) {
    print_character_sheet(console_, warrior_, figures_);
  }
}

} // namespace guerrero
