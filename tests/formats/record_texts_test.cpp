#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "formats/sheet_formats.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

// Texts of every length around the pieces of 4, 8 and 16 bytes the
// writers look at and the pieces of their output block, each with a byte
// that asks for more than a copy (a quote, a backslash, a comma, a letter
// beyond ASCII, a byte below the blank, the delete character's glyph) first,
// last or in the middle, or none at all.
struct Text {
  std::size_t length;
  std::size_t at;
  char byte;
};

constexpr std::size_t none = std::string_view::npos;

std::vector<Text> texts_to_write() {
  std::vector<Text> texts;
  for (const std::size_t length :
       {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 1023, 1024, 1025, 1366, 4097, 9000}) {
    texts.push_back({length, none, 'a'});
    for (const char byte : {'"', '\\', ',', '\xA5', '\x01', '\x7F'}) {
      for (const std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
        texts.push_back({length, at, byte});
      }
    }
  }
  return texts;
}

std::string text_of(const Text &text) {
  std::string made;
  for (std::size_t at = 0; at < text.length; ++at) {
    made += static_cast<char>('a' + at % 26);
  }
  if (text.at != none) {
    made[text.at] = text.byte;
  }
  return made;
}

std::string describe(const Text &text) {
  return std::to_string(text.length) + " bytes, " +
         (text.at == none ? "plain"
                          : "byte " + std::to_string(static_cast<unsigned char>(text.byte)) +
                                " at " + std::to_string(text.at));
}

// A warrior whose name, armour and one proficiency hold the text.
struct Holder {
  explicit Holder(const std::string &text) : text_(text) {
    warrior.name = text_;
    warrior.armour = text_;
    warrior.proficiency_slots = 2;
    warrior.proficiencies[1] = "Nadar"_cp;
    warrior.proficiencies[2] = text_;
  }
  FinishedWarrior finished() const { return {warrior, figures, screen, origin, BatchPlace{5, 2}}; }

  std::string text_;
  Warrior warrior;
  SheetFigures figures;
  Screen screen;
  WarriorOrigin origin;
};

TEST(RecordTexts, JsonStringsReadBackAsTheTextsInTheirCompactForm) {
  for (const Text &text : texts_to_write()) {
    SCOPED_TRACE(describe(text));
    const std::string made = text_of(text);
    const Holder holder(made);
    std::string out = "before";
    append_json_line(out, holder.finished());
    ASSERT_TRUE(out.starts_with("before{")) << out.substr(0, 40);
    ASSERT_TRUE(out.ends_with("}\n"));
    const std::string line = out.substr(6, out.size() - 7);
    const auto parsed = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(parsed.dump(), line);
    const std::string utf8 = cp437::to_utf8(made);
    EXPECT_EQ(parsed.at("name"), utf8);
    EXPECT_EQ(parsed.at("armour"), utf8);
    EXPECT_EQ(parsed.at("proficiencies"), nlohmann::ordered_json::array({"Nadar", utf8}));
  }
}

// Keys, numbers and marks go into a line's block with no look at its room
// between two texts: a line of numbers all in their longest form, with no
// text or list that would look, still reads back whole.
TEST(RecordTexts, JsonLineOfLongestNumbersAndNoTextsReadsBack) {
  constexpr float longest = -1.2345679e-38F;
  Warrior w;
  for (float *number : {&w.level_chosen, &w.chosen_level, &w.age_years,
                        &w.weight_kg,    &w.height_cm,    &w.level,
                        &w.experience,   &w.hit_points,   &w.dexterity,
                        &w.constitution, &w.intelligence, &w.wisdom,
                        &w.charisma,     &w.luck,         &w.appearance,
                        &w.thac0,        &w.armour_class, &w.quirk_roll,
                        &w.quirk_count,  &w.weapon_slots, &w.proficient_weapon_count,
                        &w.armour_pick,  &w.item_count,   &w.proficiency_slots}) {
    *number = longest;
  }
  w.strength = 18;
  w.strength_percentile = longest;
  w.saving_throws = "-12345 -12345 -12345 -12345 -12345";
  SheetFigures figures;
  figures.thac0_before_sheet = longest;
  figures.armour_class_before_sheet = longest;
  WarriorOrigin origin;
  origin.chosen = ChosenAnswers{longest, 0, 0};
  const Screen screen;
  constexpr std::uint64_t largest_seed = std::numeric_limits<std::uint64_t>::max();
  constexpr long largest_index = std::numeric_limits<long>::max();
  std::string out;
  append_json_line(out, {w, figures, screen, origin, BatchPlace{largest_seed, largest_index}});
  ASSERT_TRUE(out.ends_with("}}\n"));
  const auto line = nlohmann::ordered_json::parse(out);
  for (const auto &[key, value] : line.at("working").items()) {
    EXPECT_EQ(value.get<float>(), key == "strength_row" ? 0.0F : longest) << key;
  }
  EXPECT_EQ(line.at("chosen").at("level").get<float>(), longest);
  EXPECT_EQ(line.at("seed"), largest_seed);
  EXPECT_EQ(line.at("index"), largest_index);
}

// A CSV cell as any reader takes it: quoted, its quotes doubled, when it
// holds a comma or a quote.
std::string csv_cell(const std::string &text) {
  const std::string utf8 = cp437::to_utf8(text);
  if (utf8.find_first_of(",\"") == std::string::npos) {
    return utf8;
  }
  std::string quoted = "\"";
  for (const char byte : utf8) {
    quoted += byte == '"' ? std::string("\"\"") : std::string(1, byte);
  }
  return quoted + "\"";
}

TEST(RecordTexts, CsvCellsHoldTheTextsQuotedWhereTheyMustBe) {
  for (const Text &text : texts_to_write()) {
    SCOPED_TRACE(describe(text));
    const std::string made = text_of(text);
    const Holder holder(made);
    std::string out = "before";
    append_csv_row(out, holder.finished());
    const std::string cell = csv_cell(made);
    ASSERT_TRUE(out.starts_with("before" + cell + ",")) << out.substr(0, 40);
    EXPECT_NE(out.find("," + cell + ","), std::string::npos);
    const std::string list = csv_cell("Nadar | " + made);
    EXPECT_NE(out.find("," + list + ","), std::string::npos);
    EXPECT_TRUE(out.ends_with(",5,2,,,\r\n")) << out.substr(out.size() - 20);
  }
}

// A list cell is first written as if all its texts were plain; one that
// is not, met after the block was emptied into the output mid-cell, has
// the whole cell written again from its start.
TEST(RecordTexts, CsvListCellWrittenAgainWholeAfterTheBlockWasEmptied) {
  const std::string plain(3000, 'a');
  for (const std::string &other : {std::string(2000, 'b') + ",", std::string(2000, 'b') + "\xA5"}) {
    SCOPED_TRACE(other.substr(other.size() - 1));
    Holder holder("Nombre");
    holder.warrior.proficiencies[1] = plain;
    holder.warrior.proficiencies[2] = other;
    std::string out;
    append_csv_row(out, holder.finished());
    const std::string cell = csv_cell(plain + " | " + other);
    EXPECT_NE(out.find("," + cell + ","), std::string::npos);
    EXPECT_TRUE(out.ends_with(",5,2,,,\r\n")) << out.substr(out.size() - 20);
  }
}

} // namespace
} // namespace guerrero
