#include "presentation/choice_dialog.hpp"

#include <array>
#include <string_view>

#include "console/cp437.hpp"
#include "console/palette.hpp"

namespace guerrero {

using namespace palette;

namespace {

constexpr std::array<std::string_view, 5> races = {"Humano"_cp, "Elfo"_cp, "Semielfo"_cp,
                                                   "Enano"_cp, "Halfling"_cp};
constexpr std::array<std::string_view, 2> sexes = {"Varon"_cp, "Mujer"_cp};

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

// Waits for one of the digits "1" to `options`, or "0" for chance, and
// returns the option: a chosen one as typed, chance drawn U(1, options).
// Every other key is taken and ignored.
int read_choice(TextConsole &console, Dice &dice, int options) {
  const auto offered = [options](const Key &key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '0' + options;
  };
  Key choice_key;
  while (!offered(choice_key)) {
    choice_key = console.wait_key();
  }
  if (choice_key == "0") {
    return dice.uniform(1, options);
  }
  return choice_key[0] - '0';
}

template <std::size_t N>
std::string_view choose(TextConsole &console, Dice &dice,
                        const std::array<std::string_view, N> &names) {
  const int choice = read_choice(console, dice, static_cast<int>(N));
  return names[static_cast<std::size_t>(choice - 1)];
}

} // namespace

void run_choice_dialog(TextConsole &console, Warrior &warrior, Dice &dice, TableReader &reader,
                       std::string &pressed_key) {
  warrior.chosen_level = 20;
  while (!level_in_range(warrior.chosen_level)) {
    ask_level(console, warrior, reader, pressed_key);
  }
  console.move_cursor(5, 10);
  console.print_text("(RAZA) 1.Humano 2.Elfo 3.Semielfo 4.Enano 5.Halfling 0.Azar"_cp, true);
  warrior.race = choose(console, dice, races);
  console.move_cursor(7, 10);
  console.print_text("(SEXO) 1.Varon 2.Mujer 0.Azar"_cp, true);
  warrior.sex = choose(console, dice, sexes);
}

} // namespace guerrero
