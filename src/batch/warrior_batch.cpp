#include "batch/warrior_batch.hpp"

#include "catalogue/tables.hpp"
#include "console/palette.hpp"
#include "presentation/character_sheet.hpp"

namespace guerrero {

TimeOfDay VirtualClock::time_of_day() const {
  const auto hundredths = static_cast<int>(now_ % 100);
  const auto seconds = static_cast<int>(now_ / 100);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60, hundredths};
}

std::uint64_t hundredths_since_midnight(const Clock &clock) {
  const TimeOfDay t = clock.time_of_day();
  const auto seconds = static_cast<std::uint64_t>((t.hours * 60 + t.minutes) * 60 + t.seconds);
  return seconds * 100 + static_cast<std::uint64_t>(t.hundredths);
}

std::uint32_t initial_dice_state(std::uint64_t seed) {
  constexpr std::uint64_t states = 1U << 24;
  const auto day = static_cast<std::uint32_t>(seed / hundredths_per_day % states);
  return Dice::initial_state ^ day;
}

WarriorBatch::WarriorBatch(std::uint64_t seed, std::optional<ChosenAnswers> answers,
                           SheetOnScreen sheets)
    : seed_(seed), answers_(answers), sheets_(sheets), clock_(seed),
      dice_(clock_, initial_dice_state(seed)) {}

// As the dialog does, the reset comes before the answers, and the race is
// drawn before the sex, each only when left to chance.
void WarriorBatch::make_next_warrior() {
  if (index_ > 0) {
    clock_.advance_one_hundredth();
  }
  ++index_;
  reset_warrior(warrior_);
  if (answers_) {
    apply_chosen_answers(warrior_, dice_, *answers_);
  }
  console_.set_colour(palette::bright_white, palette::black);
  figures_ = generate_warrior(warrior_, dice_, built_in_tables());
  if (sheets_ == SheetOnScreen::printed) {
    print_character_sheet(console_, warrior_, figures_);
  }
}

} // namespace guerrero
