#include "presentation/choice_dialog.hpp"

#include <array>
#include <string_view>

#include "console/palette.hpp"
#include "text/cp437.hpp"

namespace guerrero {

using namespace palette;

namespace {

bool level_in_range(float level) {
  return level >= 0 && level <= 18;
}

// Every attempt starts from a cleared screen and a fresh warrior, so a
// rejected level leaves nothing behind.
void ask_level(TextConsole &console, Warrior &warrior, TableReader &reader,
               std::string &pressed_key) {
  console.set_colour(yellow, black);
  console.clear_screen();
  reset_warrior(warrior, reader);
  pressed_key.clear();
  console.move_cursor(3, 10);
  console.set_colour(yellow, blue);
  console.print_text("Introduce el nivel de tu guerrero(0-18):"_cp, false);
  console.set_colour(bright_white);
  warrior.chosen_level = console.read_number_line(""_cp);
  warrior.level_chosen = 1;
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

std::string_view choose(TextConsole &console, Dice &dice,
                        std::span<const std::string_view> options) {
  return menu_answer(dice, options, read_menu_key(console, options.size()));
}

} // namespace

std::string_view menu_answer(Dice &dice, std::span<const std::string_view> options, int key) {
  const int option = key == 0 ? dice.uniform(1, static_cast<int>(options.size())) : key;
  return options[static_cast<std::size_t>(option - 1)];
}

void run_choice_dialog(TextConsole &console, Warrior &warrior, Dice &dice, TableReader &reader,
                       std::string &pressed_key) {
  warrior.chosen_level = 20;
  while (!level_in_range(warrior.chosen_level)) {
    ask_level(console, warrior, reader, pressed_key);
  }
  console.move_cursor(5, 10);
  console.print_text("(RAZA) 1.Humano 2.Elfo 3.Semielfo 4.Enano 5.Halfling 0.Azar"_cp, true);
  warrior.race = choose(console, dice, race_menu);
  console.move_cursor(7, 10);
  console.print_text("(SEXO) 1.Varon 2.Mujer 0.Azar"_cp, true);
  warrior.sex = choose(console, dice, sex_menu);
}

} // namespace guerrero
