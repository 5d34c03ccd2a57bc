#include "generation/races.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "catalogue/tables.hpp"

namespace guerrero {
namespace {

// The random draw picks from the catalogue's list, the dialog from `races`:
// a race in one but not the other would get no measures and traits, or could
// never be drawn.
TEST(Races, TheCataloguesListAndTheTableHoldTheSameRaces) {
  const RaceList &race_list = built_in_tables().races;
  for (std::size_t entry = 1; entry < race_list.size(); ++entry) {
    EXPECT_NE(find_race(race_list[entry]), nullptr) << race_list[entry];
  }
  for (const Race &race : races) {
    EXPECT_NE(std::ranges::find(race_list, race.name), race_list.end()) << race.name;
  }
}

TEST(Races, InMenuOrderWithTheirFemaleFormsAndCommandLineWords) {
  struct Names {
    std::string_view name;
    std::string_view female_name;
    std::string_view word;
  };
  const std::array<Names, 5> expected = {{
      {"Humano", "Humana", "humano"},
      {"Elfo", "Elfa", "elfo"},
      {"Semielfo", "Semielfa", "semielfo"},
      {"Enano", "Enana", "enano"},
      {"Halfling", "Halfling", "halfling"},
  }};
  ASSERT_EQ(races.size(), expected.size());
  for (std::size_t key = 0; key < races.size(); ++key) {
    EXPECT_EQ(races[key].name, expected[key].name) << "menu key " << key + 1;
    EXPECT_EQ(race_names[key], expected[key].name) << "menu key " << key + 1;
    EXPECT_EQ(races[key].female_name, expected[key].female_name) << expected[key].name;
    EXPECT_EQ(races[key].word, expected[key].word) << expected[key].name;
  }
}

} // namespace
} // namespace guerrero
