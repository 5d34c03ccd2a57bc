/*
 * Stores the dialog's answers in the warrior, turning race and sex keys into menu words, by a dice
 * draw where a key is 0.
 */
#include "generation/choices.hpp"

namespace guerrero {

std::string_view menu_answer(Dice &dice, std::span<const std::string_view> options, int key) {
  // Only key 0 takes a draw; a fixed key leaves the dice sequence where it was.
  const int option = key == 0 ? dice.uniform(1, static_cast<int>(options.size())) : key;
  // Keys count from 1, so key 2 reads index 1.
  return options[static_cast<std::size_t>(option - 1)];
}

void choose_level(Warrior &warrior, float level) {
  warrior.chosen_level = level;
  warrior.level_chosen = 1;
}

void choose_race(Warrior &warrior, Dice &dice, int key) {
  warrior.race = menu_answer(dice, race_names, key);
}

void choose_sex(Warrior &warrior, Dice &dice, int key) {
  warrior.sex = menu_answer(dice, sex_names, key);
}

void apply_chosen_answers(Warrior &warrior, Dice &dice, const ChosenAnswers &answers) {
  choose_level(warrior, answers.level);
  choose_race(warrior, dice, answers.race_key);
  choose_sex(warrior, dice, answers.sex_key);
}

} // namespace guerrero
