/*
 * Runs the level, race and sex questions as a small state machine that handles one key per call
 * and never waits for input itself. The caller first calls start, then passes keys to press until
 * it returns true; step_ decides what each key means. Every accepted answer goes both into the
 * warrior and into answers_, from which the same warrior can be made again.
 */
#include "presentation/choice_dialog.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/palette.hpp"
#include "generation/choices.hpp"
#include "text/cp437.hpp"

namespace guerrero {

using namespace palette;

namespace {

// Fractions are let through: 8.5 is a valid level.
bool level_in_range(float level) {
  return level >= 0 && level <= 18;
}

// "(RAZA) 1.Humano 2.Elfo ... 0.Azar": each option after its key.
std::string menu_text(std::string_view label, std::span<const std::string_view> options) {
  std::string text(label);
  for (std::size_t i = 0; i < options.size(); ++i) {
    text += ' ';
    // One digit per option, so a menu has room for nine: a tenth would get ':' as its key.
    text += static_cast<char>('1' + i);
    text += '.';
    text += options[i];
  }
  return text + " 0.Azar";
}

void show_menu(TextConsole &console, int row, std::string_view label,
               std::span<const std::string_view> options) {
  console.move_cursor(row, 10);
  console.print_text(menu_text(label, options), true);
}

// The digit of a key from "0" to the number of options; every other key is
// taken and ignored.
std::optional<int> menu_key(const Key &key, std::size_t options) {
  // With two options "0", "1" and "2" pass and "3" does not. The size test comes first so that
  // key[0] exists.
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '0' + static_cast<int>(options)) {
    return key[0] - '0';
  }
  return std::nullopt;
}

} // namespace

void ChoiceDialog::start(TextConsole &console, Warrior &warrior) {
  ask_level(console, warrior);
}

bool ChoiceDialog::press(TextConsole &console, Warrior &warrior, Dice &dice, const Key &key) {
  switch (step_) {
  case Step::level:
    take_level_key(console, warrior, key);
    return false;
  case Step::race:
    // Tests whether there is a choice, not its value, so key 0 for "Azar" counts as an answer.
    if (const auto choice = menu_key(key, race_names.size())) {
      answers_.race_key = *choice;
      choose_race(warrior, dice, *choice);
      show_menu(console, 7, "(SEXO)", sex_names);
      step_ = Step::sex;
    }
    return false;
  case Step::sex:
    if (const auto choice = menu_key(key, sex_names.size())) {
      answers_.sex_key = *choice;
      choose_sex(warrior, dice, *choice);
      // The step stays at sex, so start has to be called before the dialog is used again.
      return true;
    }
    return false;
  }
  return false;
}

// Every attempt starts from a cleared screen and a fresh warrior, so a
// rejected level leaves nothing behind.
void ChoiceDialog::ask_level(TextConsole &console, Warrior &warrior) {
  step_ = Step::level;
  console.set_colour(yellow, black);
  console.clear_screen();
  reset_warrior(warrior);
  console.move_cursor(3, 10);
  console.set_colour(yellow, blue);
  console.print_text("Introduce el nivel de tu guerrero(0-18):"_cp, false);
  console.set_colour(bright_white);
  console.start_number_line(""_cp);
}

void ChoiceDialog::take_level_key(TextConsole &console, Warrior &warrior, const Key &key) {
  const std::optional<float> level = console.type_number_line_key(key);
  if (!level) {
    return;
  }
  // Stored before it is checked: a typed 19 reaches the warrior and the answers, then ask_level
  // resets the warrior and the next level typed replaces the answer.
  choose_level(warrior, *level);
  answers_.level = *level;
  if (!level_in_range(*level)) {
    ask_level(console, warrior);
    return;
  }
  show_menu(console, 5, "(RAZA)", race_names);
  step_ = Step::race;
}

} // namespace guerrero
