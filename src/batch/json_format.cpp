/*
 * Writes one warrior as a single line of JSON, appended to the caller's string. visit_line fixes
 * the keys and their order and hands each value to a writer, which adds the commas, quotes and
 * brackets and sends the value on to the number or string routine for its type. The writer and
 * append_json_line work on the same string, so the outer braces must go in just before and just
 * after the visit.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch/sheet_formats.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// This is 2^24. Up to here a float holds every whole number; beyond it there are gaps, as 16777217
// has no float of its own.
constexpr float largest_whole_exactly_held = 16777216.0F;

// Room for any number nlohmann/json writes.
constexpr std::size_t number_room = 64;

// std::to_chars writes no terminating zero, so the text ends at the pointer it returns. A 64-bit
// integer needs at most 20 characters, so the buffer cannot run out and the error code is not
// looked at.
template <typename Integer> void append_integer(std::string &out, Integer value) {
  std::array<char, number_room> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), end);
}

// The record's numbers hold whole numbers, which read best as integers. A
// level typed with a fraction keeps it in the shortest form that reads back
// as the same single-precision number, so 2.3 stays 2.3; nlohmann/json's
// own routine writes it, as the lines have always been written.
void append_number(std::string &out, float value) {
  // The size limit also keeps infinity out, which equals its own floor, and makes the cast below
  // exact. NaN fails the first comparison. So 3.0 is written as 3, and 2.3 goes on to the last
  // branch.
  if (value == std::floor(value) && std::fabs(value) <= largest_whole_exactly_held) {
    append_integer(out, static_cast<std::int64_t>(value));
  } else if (!std::isfinite(value)) {
    // JSON has no way to write infinity or NaN.
    out += "null";
  } else {
    std::array<char, number_room> digits;
    out.append(digits.data(),
               nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value));
  }
}

// Code page 437 text as a JSON string in UTF-8. The code page's every byte
// becomes a printable character, so only the quote and the backslash need
// escaping.
void append_string(std::string &out, std::string_view cp437_text) {
  out += '"';
  // Start of the piece not yet written; unescaped text goes across in whole pieces.
  std::size_t start = 0;
  for (std::size_t at = 0; at < cp437_text.size(); ++at) {
    if (cp437_text[at] == '"' || cp437_text[at] == '\\') {
      cp437::append_utf8(out, cp437_text.substr(start, at - start));
      out += '\\';
      // `start` stays on the escaped character, so it opens the next piece, right behind its
      // backslash. For a"b the pieces are a, then the backslash, then "b.
      start = at;
    }
  }
  cp437::append_utf8(out, cp437_text.substr(start));
  out += '"';
}

// Keys for the ability texts, matched to them by index, so the order must be that of SheetFigures.
constexpr std::array<std::string_view, 7> ability_names = {
    "strength", "dexterity", "constitution", "intelligence", "wisdom", "charisma", "luck"};

// Every value of the line in its order, handed to `fields` under its key.
template <typename Fields> void visit_line(Fields &fields, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  // The seed goes through `count` as a 64-bit integer; `number` takes a float, which would round a
  // large seed so that it no longer gave back the same warrior.
  fields.count("seed", finished.seed);
  fields.count("index", static_cast<std::uint64_t>(finished.index));
  fields.number("level_chosen", w.level_chosen);
  fields.number("chosen_level", w.chosen_level);
  fields.text("race", w.race);
  fields.text("sex", w.sex);
  fields.text("languages", w.languages);
  fields.number("age_years", w.age_years);
  fields.number("weight_kg", w.weight_kg);
  fields.number("height_cm", w.height_cm);
  fields.text("racial_trait_1", w.racial_trait_1);
  fields.text("racial_trait_2", w.racial_trait_2);
  fields.text("alignment", w.alignment);
  fields.number("strength", w.strength);
  fields.number("strength_percentile", w.strength_percentile);
  fields.number("dexterity", w.dexterity);
  fields.number("constitution", w.constitution);
  fields.number("intelligence", w.intelligence);
  fields.number("wisdom", w.wisdom);
  fields.number("charisma", w.charisma);
  fields.number("luck", w.luck);
  fields.number("appearance", w.appearance);
  fields.number("level", w.level);
  fields.number("thac0", w.thac0);
  fields.text("saving_throws", w.saving_throws);
  fields.number("experience", w.experience);
  fields.number("quirk_roll", w.quirk_roll);
  fields.number("quirk_count", w.quirk_count);
  fields.text("quirks", w.quirks);
  fields.number("weapon_slots", w.weapon_slots);
  fields.text("specialization", w.specialization);
  fields.text("second_specialization", w.second_specialization);
  fields.text("fighting_style", w.fighting_style);
  fields.entries("proficient_weapons", w.proficient_weapons, w.proficient_weapon_count);
  fields.number("proficient_weapon_count", w.proficient_weapon_count);
  fields.number("armour_pick", w.armour_pick);
  fields.text("armour", w.armour);
  fields.number("armour_class", w.armour_class);
  fields.number("item_count", w.item_count);
  fields.entries("magic_items", w.magic_items, w.item_count);
  fields.number("hit_points", w.hit_points);
  fields.text("name", w.name);
  fields.number("proficiency_slots", w.proficiency_slots);
  fields.entries("proficiencies", w.proficiencies, w.proficiency_slots);

  const SheetFigures &figures = finished.figures;
  fields.number("strength_row", static_cast<float>(figures.strength_row));
  // Keys up to the matching `close` belong to a nested object. That lets "thac0" and
  // "armour_class" appear again below without clashing with those of the outer object.
  fields.open("ability_texts");
  for (std::size_t ability = 0; ability < ability_names.size(); ++ability) {
    fields.text(ability_names[ability], figures.ability_texts[ability]);
  }
  fields.close();
  fields.open("before_sheet");
  fields.number("thac0", figures.thac0_before_sheet);
  fields.number("armour_class", figures.armour_class_before_sheet);
  fields.close();
}

// Writes the line as it goes, without blanks between its tokens.
class LineWriter {
public:
  // Keeps a pointer to the string, which must outlive the writer. The caller writes the outermost
  // opening brace itself.
  explicit LineWriter(std::string &out) : out_(&out) {}

  void count(std::string_view key, std::uint64_t value) {
    append_key(key);
    append_integer(*out_, value);
  }
  void number(std::string_view key, float value) {
    append_key(key);
    append_number(*out_, value);
  }
  void text(std::string_view key, std::string_view value) {
    append_key(key);
    append_string(*out_, value);
  }
  // Entries 1 to `count`, as the sheet shows them.
  void entries(std::string_view key, const TextList &list, float count) {
    append_key(key);
    // The count is a float from the record: the clamp keeps the loop within the list whatever its
    // size, and the cast drops a fraction, so 2.5 gives two entries.
    const auto used = static_cast<std::size_t>(std::clamp(count, 0.0F, float{list_room}));
    *out_ += '[';
    for (std::size_t entry = 1; entry <= used; ++entry) {
      // Array elements have no key, so the comma is decided here and not by append_key.
      if (entry > 1) {
        *out_ += ',';
      }
      append_string(*out_, list[entry]);
    }
    *out_ += ']';
  }
  void open(std::string_view key) {
    append_key(key);
    *out_ += '{';
    // Set only after append_key has used the flag for the object's own key; the first key inside
    // then gets no comma.
    first_in_object_ = true;
  }
  void close() {
    *out_ += '}';
    // The outer object now has at least this nested one as a member, so its next key needs a
    // comma. That is why one flag is enough, without a stack for the levels.
    first_in_object_ = false;
  }

private:
  // The key is not escaped, so it must contain no quote or backslash. The first key of an object
  // gives "seed": and the next one ,"index": with its comma in front.
  void append_key(std::string_view key) {
    const std::string_view opening = first_in_object_ ? "\"" : ",\"";
    first_in_object_ = false;
    out_->append(opening);
    out_->append(key);
    out_->append("\":");
  }

  std::string *out_;
  bool first_in_object_ = true;
};

} // namespace

// The line break ends the record, so lines for several warriors can follow one another with no
// separator.
void append_json_line(std::string &out, const FinishedWarrior &finished) {
  LineWriter writer(out);
  out += '{';
  visit_line(writer, finished);
  out += "}\n";
}

} // namespace guerrero
