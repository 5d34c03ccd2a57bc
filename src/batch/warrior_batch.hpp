#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/table_reader.hpp"
#include "console/scripted_terminal.hpp"
#include "console/text_console.hpp"
#include "dice/clock.hpp"
#include "dice/dice.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

inline constexpr std::uint64_t hundredths_per_day = 8'640'000;

// A clock that reads whatever time it was set to and moves only when told,
// so that a batch gives the same reseeds on every machine. It counts
// hundredths of a second from midnight and wraps at the end of the day.
class VirtualClock final : public Clock {
public:
  explicit VirtualClock(std::uint64_t start) : now_(start % hundredths_per_day) {}
  TimeOfDay time_of_day() const override;
  void advance_one_hundredth() { now_ = (now_ + 1) % hundredths_per_day; }

private:
  std::uint64_t now_;
};

// A clock's reading as hundredths of a second since midnight.
std::uint64_t hundredths_since_midnight(const Clock &clock);

// The dice's state at the start of a batch. A seed below one day starts
// where the program starts; each further whole day of the seed selects
// another state, so that seeds a day apart still give other warriors.
std::uint32_t initial_dice_state(std::uint64_t seed);

// The answers of the choice dialog: a level from 0 to 18, and the keys of
// the race menu (1 to 5) and of the sex menu (1 or 2), where 0 leaves the
// choice to chance as the dialog's "0" does.
struct ChosenAnswers {
  float level = 0;
  int race_key = 0;
  int sex_key = 0;
};

// What the sheet works out while it prints, beside the record itself.
struct SheetFigures {
  int strength_row = 0;
  // Strength, dexterity, constitution, intelligence, wisdom, charisma, luck.
  std::array<std::string_view, 7> ability_texts{};
  // The values generation left, before the sheet lowered them.
  float thac0_before_sheet = 0;
  float armour_class_before_sheet = 0;
};

// One warrior of a batch, as its sheet left it.
struct FinishedWarrior {
  const Warrior &warrior;
  const SheetFigures &figures;
  const Screen &screen;
  std::uint64_t seed;
  long index;
};

// Makes warriors one after another exactly as the interactive program does
// for a run of key presses: the same reset, dialog answers, generation and
// sheet, on an in-memory screen. The random source starts from
// `initial_dice_state(seed)` and runs on from warrior to warrior; the clock
// starts at `seed` hundredths after midnight (modulo a day) and moves on
// by one hundredth before each further warrior, as if each key were pressed
// a hundredth of a second after the last sheet.
class WarriorBatch {
public:
  WarriorBatch(std::uint64_t seed, std::optional<ChosenAnswers> answers);
  WarriorBatch(const WarriorBatch &) = delete;
  WarriorBatch &operator=(const WarriorBatch &) = delete;

  void make_next_warrior();

  // The last warrior made; its index counts from 1.
  FinishedWarrior current() const { return {warrior_, figures_, console_.screen(), seed_, index_}; }

private:
  void answer_dialog(const ChosenAnswers &answers);
  void note_figures();

  std::uint64_t seed_;
  std::optional<ChosenAnswers> answers_;
  VirtualClock clock_;
  Dice dice_;
  TableReader reader_;
  ScriptedTerminal terminal_;
  TextConsole console_;
  Warrior warrior_;
  SheetFigures figures_;
  long index_ = 0;
};

} // namespace guerrero
