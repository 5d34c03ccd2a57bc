#pragma once

#include <cstdint>
#include <optional>

#include "console/colour_runs.hpp"
#include "console/screen.hpp"
#include "console/text_console.hpp"
#include "generation/warrior.hpp"
#include "generation/warrior_code.hpp"

namespace guerrero {

// Whether each warrior's sheet is printed on an in-memory screen before it
// is written, and where its colours go. Only the formats that copy the
// screen need it; the others write the warrior. A sheet printed
// `with_colour_runs` or as `characters` shows the same characters as one
// `printed`; its colours are then in the console's runs, or nowhere, and
// the screen's are those a clear left.
enum class SheetOnScreen { printed, with_colour_runs, characters, skipped };

// Where the console keeps the colours of a sheet printed so.
constexpr ColourKeeping colour_keeping(SheetOnScreen sheet) {
  switch (sheet) {
  case SheetOnScreen::printed:
    return ColourKeeping::on_screen;
  case SheetOnScreen::with_colour_runs:
    return ColourKeeping::as_runs;
  default:
    return ColourKeeping::nowhere;
  }
}

// The colour runs a console printed a sheet with, when it was printed so.
inline const ColourRuns *colour_runs_of(const TextConsole &console, SheetOnScreen sheet) {
  return sheet == SheetOnScreen::with_colour_runs ? &console.colour_runs() : nullptr;
}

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
  // The sheet's colours, when it was printed with its colours as runs;
  // otherwise they are the screen's.
  const ColourRuns *colour_runs = nullptr;
};

} // namespace guerrero
