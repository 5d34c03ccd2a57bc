#pragma once

#include "console/text_console.hpp"
#include "generation/choices.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

// Asks for the level (0 to 18, again until it is in range), the race and
// the sex, one key at a time, resetting the warrior before every attempt
// at the level.
class ChoiceDialog {
public:
  // What the next key is for.
  enum class Step { level, race, sex };

  void start(TextConsole &console, Warrior &warrior);
  // Takes one key; true once the sex was chosen and the warrior can be made.
  bool press(TextConsole &console, Warrior &warrior, Dice &dice, const Key &key);
  Step step() const { return step_; }
  // The answers taken so far: all three once `press` said so.
  const ChosenAnswers &answers() const { return answers_; }

private:
  void ask_level(TextConsole &console, Warrior &warrior);
  void take_level_key(TextConsole &console, Warrior &warrior, const Key &key);

  Step step_ = Step::level;
  ChosenAnswers answers_;
};

} // namespace guerrero
