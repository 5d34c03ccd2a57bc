#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/tables.hpp"
#include "dice/clock.hpp"
#include "generation/choices.hpp"
#include "generation/warrior.hpp"

namespace guerrero {

// Everything a warrior comes from: the dice's state before its first draw,
// the clock's readings for its reseeds (hundredths of a second after
// midnight) and, for a warrior of the choice dialog, the answers given.
struct WarriorOrigin {
  std::uint32_t dice_state = 0;
  WarriorReadings readings{};
  std::optional<ChosenAnswers> chosen;
  friend bool operator==(const WarriorOrigin &, const WarriorOrigin &) = default;
};

// A warrior's origin written for people: letters and digits of Crockford's
// base 32 in groups of four joined by "-", such as "0AB3-H7KM-0ZT1-4Q9C".
// It ends in a check of 20 bits, so that a letter typed wrong, two letters
// swapped or a code cut short is refused rather than read as another
// warrior; letter case, blanks and dashes do not matter when it is read.
// An origin whose values have no room in a code (a clock reading or a dice
// state beyond 24 bits, a menu key beyond its menu) has none: its text is
// empty.
class WarriorCode {
public:
  static constexpr std::size_t longest = 42;

  explicit WarriorCode(const WarriorOrigin &origin);
  std::string_view text() const { return {text_.data(), length_}; }

private:
  std::array<char, longest> text_{};
  std::size_t length_ = 0;
};

// What a typed or pasted code stands for: the origin, or a Spanish
// sentence that says what is wrong with it.
struct CodeReading {
  std::optional<WarriorOrigin> origin;
  std::string_view error;
};
CodeReading read_warrior_code(std::string_view text);

// The warrior of that origin, made again exactly as it was made first,
// and the dice's state after it, where the next warrior would start.
struct RemadeWarrior {
  SheetFigures figures;
  std::uint32_t dice_state_after = 0;
};
RemadeWarrior remake_warrior(const WarriorOrigin &origin, Warrior &warrior,
                             const CatalogueTables &tables);

} // namespace guerrero
