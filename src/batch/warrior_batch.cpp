#include "batch/warrior_batch.hpp"

#include "catalogue/table_catalogue.hpp"
#include "console/palette.hpp"
#include "presentation/character_sheet.hpp"
#include "presentation/choice_dialog.hpp"
#include "presentation/sheet_adjustments.hpp"
#include "text/cp437.hpp"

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

WarriorBatch::WarriorBatch(std::uint64_t seed, std::optional<ChosenAnswers> answers)
    : seed_(seed), answers_(answers), clock_(seed), dice_(clock_, initial_dice_state(seed)),
      reader_(built_in_catalogue()), console_(terminal_) {}

void WarriorBatch::make_next_warrior() {
  if (index_ > 0) {
    clock_.advance_one_hundredth();
  }
  ++index_;
  if (answers_) {
    answer_dialog(*answers_);
  } else {
    reset_warrior(warrior_, reader_);
  }
  console_.set_colour(palette::bright_white, palette::black);
  generate_warrior(warrior_, dice_, reader_);
  figures_.thac0_before_sheet = warrior_.thac0;
  figures_.armour_class_before_sheet = warrior_.armour_class;
  print_character_sheet(console_, warrior_, dice_);
  note_figures();
}

// The dialog resets before its level prompt, then draws the race before
// the sex, each only when left to chance.
void WarriorBatch::answer_dialog(const ChosenAnswers &answers) {
  reset_warrior(warrior_, reader_);
  warrior_.chosen_level = answers.level;
  warrior_.level_chosen = 1;
  warrior_.race = menu_answer(dice_, race_menu, answers.race_key);
  warrior_.sex = menu_answer(dice_, sex_menu, answers.sex_key);
}

void WarriorBatch::note_figures() {
  const WarriorTables &tables = warrior_.tables;
  figures_.strength_row = strength_row(warrior_);
  figures_.ability_texts = {
      ability_text(tables.strength_table, static_cast<float>(figures_.strength_row)),
      ability_text(tables.dexterity_table, warrior_.dexterity),
      ability_text(tables.constitution_table, warrior_.constitution),
      ability_text(tables.intelligence_table, warrior_.intelligence),
      ability_text(tables.wisdom_table, warrior_.wisdom),
      ability_text(tables.charisma_table, warrior_.charisma),
      ability_text(tables.luck_table, warrior_.luck),
  };
}

} // namespace guerrero
