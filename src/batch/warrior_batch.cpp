#include "batch/warrior_batch.hpp"

#include "catalogue/table_catalogue.hpp"
#include "console/cp437.hpp"
#include "console/palette.hpp"
#include "presentation/character_sheet.hpp"
#include "presentation/sheet_adjustments.hpp"

namespace guerrero {

namespace {

constexpr std::array<std::string_view, 5> races = {"Humano"_cp, "Elfo"_cp, "Semielfo"_cp,
                                                   "Enano"_cp, "Halfling"_cp};
constexpr std::array<std::string_view, 2> sexes = {"Varon"_cp, "Mujer"_cp};

// A menu key as the dialog takes it: "0" draws U(1, options) from the
// running sequence, any other key is the option itself.
template <std::size_t N>
std::string_view answer(Dice &dice, const std::array<std::string_view, N> &names, int key) {
  const int option = key == 0 ? dice.uniform(1, static_cast<int>(N)) : key;
  return names[static_cast<std::size_t>(option - 1)];
}

} // namespace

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
  warrior_.race = answer(dice_, races, answers.race_key);
  warrior_.sex = answer(dice_, sexes, answers.sex_key);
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
