#include "presentation/choice_dialog.hpp"

#include <span>
#include <string_view>

#include "console/palette.hpp"
#include "generation/choices.hpp"
#include "text/cp437.hpp"

namespace guerrero {

using namespace palette;

namespace {

bool level_in_range(float level) {
  return level >= 0 && level <= 18;
}

// Every attempt starts from a cleared screen and a fresh warrior, so a
// rejected level leaves nothing behind.
void ask_level(TextConsole &console, Warrior &warrior, std::string &pressed_key) {
  console.set_colour(yellow, black);
  console.clear_screen();
  reset_warrior(warrior);
  pressed_key.clear();
  console.move_cursor(3, 10);
  console.set_colour(yellow, blue);
  console.print_text("Introduce el nivel de tu guerrero(0-18):"_cp, false);
  console.set_colour(bright_white);
  choose_level(warrior, console.read_number_line(""_cp));
}

// Waits for one of the digits "0" to the number of options and returns
// it; every other key is taken and ignored.
int read_menu_key(TextConsole &console, std::size_t options) {
  const auto offered = [options](const Key &key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '0' + static_cast<int>(options);
  };
  Key choice_key;
  while (!offered(choice_key)) {
    choice_key = console.wait_key();
  }
  return choice_key[0] - '0';
}

// "(RAZA) 1.Humano 2.Elfo ... 0.Azar": each option after its key.
std::string menu_text(std::string_view label, std::span<const std::string_view> options) {
  std::string text(label);
  for (std::size_t i = 0; i < options.size(); ++i) {
    text += ' ';
    text += static_cast<char>('1' + i);
    text += '.';
    text += options[i];
  }
  return text + " 0.Azar";
}

} // namespace

void run_choice_dialog(TextConsole &console, Warrior &warrior, Dice &dice,
                       std::string &pressed_key) {
  warrior.chosen_level = 20;
  while (!level_in_range(warrior.chosen_level)) {
    ask_level(console, warrior, pressed_key);
  }
  console.move_cursor(5, 10);
  console.print_text(menu_text("(RAZA)", race_names), true);
  choose_race(warrior, dice, read_menu_key(console, race_names.size()));
  console.move_cursor(7, 10);
  console.print_text(menu_text("(SEXO)", sex_names), true);
  choose_sex(warrior, dice, read_menu_key(console, sex_names.size()));
}

} // namespace guerrero
