#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "batch/warrior_batch.hpp"
#include "console/palette.hpp"
#include "console/text_console.hpp"
#include "presentation/character_sheet.hpp"
#include "presentation/screen_probe.hpp"

namespace guerrero {
namespace {

using testing::cells_text;

const std::string long_name(100, 'N');
const std::string long_entry(85, 'e');

// The warrior with texts longer than their rows and lists longer than the
// screen, so that its sheet wraps and scrolls.
Warrior overflowing(Warrior warrior) {
  warrior.name = long_name;
  warrior.quirks = std::string(130, 'q');
  warrior.proficiency_slots = list_room;
  warrior.proficient_weapon_count = list_room;
  warrior.item_count = 3;
  for (std::size_t entry = 1; entry <= list_room; ++entry) {
    warrior.proficiencies[entry] = long_entry;
    warrior.proficient_weapons[entry] = long_entry;
    warrior.magic_items[entry] = long_entry;
  }
  return warrior;
}

// The batch prints sheet after sheet on one console; each must come out as
// on a console that never showed anything else, whatever the colours the
// screen was cleared in and however far the last sheet ran.
TEST(ReusedScreen, ShowsEverySheetAsAFreshScreenWould) {
  WarriorBatch batch(86'400, std::nullopt);
  TextConsole reused;
  for (int sheet = 1; sheet <= 600; ++sheet) {
    SCOPED_TRACE("sheet " + std::to_string(sheet));
    batch.make_next_warrior();
    const bool overflows = sheet % 4 == 0;
    const Warrior warrior =
        overflows ? overflowing(batch.current().warrior) : batch.current().warrior;
    const int background = sheet % 7 == 3 ? palette::blue : palette::black;
    TextConsole fresh;
    for (TextConsole *console : {&reused, &fresh}) {
      console->set_colour(palette::bright_white, background);
      print_character_sheet(*console, warrior, batch.current().figures);
    }
    ASSERT_TRUE(reused.screen() == fresh.screen());
    if (overflows) {
      EXPECT_NE(cells_text(fresh.screen(), 1, 2, 10), long_name.substr(0, 10)) << "no scroll";
    }
  }
}

// Every warrior of level 18 asks for a tone that a batch never sounds; the
// memory in use after fifty thousand of them is that after a thousand.
TEST(ReusedScreen, KeepsNothingOfTheSheetsBefore) {
  WarriorBatch batch(1, ChosenAnswers{18, 0, 0});
  const auto make = [&batch](int count) {
    for (int made = 0; made < count; ++made) {
      batch.make_next_warrior();
    }
  };
  // Large blocks are mapped apart from the heap.
  const auto in_use = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
  make(1'000);
  const std::size_t before = in_use();
  make(50'000);
  EXPECT_LE(in_use(), before + 16 * 1024);
}

} // namespace
} // namespace guerrero
