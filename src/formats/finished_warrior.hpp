#pragma once

#include <cstdint>
#include <optional>

#include "console/screen.hpp"
#include "generation/warrior.hpp"
#include "generation/warrior_code.hpp"

namespace guerrero {

// Whether each warrior's sheet is printed on an in-memory screen before it
// is written, and whether with its colours. Only the formats that copy the
// screen need it; the others write the warrior. A sheet printed as
// `characters` shows the same characters as one `printed`, and the colours
// a clear left.
enum class SheetOnScreen { printed, characters, skipped };

// Where a warrior stands in a batch: the batch's seed and its index, from 1.
struct BatchPlace {
  std::uint64_t seed = 0;
  long index = 0;
};

// One warrior finished for its sheet. The screen holds the sheet when it
// was printed and stays blank otherwise.
struct FinishedWarrior {
  const Warrior &warrior;
  const SheetFigures &figures;
  const Screen &screen;
  // Where it comes from, the dialog's answers of chosen mode included.
  const WarriorOrigin &origin;
  // None for a warrior made again from its code.
  std::optional<BatchPlace> place;
};

} // namespace guerrero
