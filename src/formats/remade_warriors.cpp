/*
 * Remakes each warrior from its origin and writes them all, in the order given, through one
 * SheetWriter for the chosen format.
 */
#include <string>

#include "catalogue/tables.hpp"
#include "console/palette.hpp"
#include "console/text_console.hpp"
#include "formats/sheet_formats.hpp"
#include "presentation/character_sheet.hpp"

namespace guerrero {

void append_remade_warriors(std::string &out, std::span<const WarriorOrigin> origins,
                            const OutputFormat &format) {
  SheetWriter writer(format);
  for (const WarriorOrigin &origin : origins) {
    Warrior warrior;
    const RemadeWarrior remade = remake_warrior(origin, warrior, built_in_tables());
    TextConsole console;
    console.keep_colours(colour_keeping(format.sheet));
    // Drawing is spared for formats marked as skipping the screen.
    if (format.sheet != SheetOnScreen::skipped) {
      console.set_colour(palette::bright_white, palette::black);
      print_character_sheet(console, warrior, remade.figures);
    }
    writer.append(out, {warrior, remade.figures, console.screen(), origin, std::nullopt,
                        colour_runs_of(console, format.sheet)});
  }
  // Needed even with no origins: finish then writes the format's opening, if it has one, before
  // its ending.
  writer.finish(out);
}

} // namespace guerrero
