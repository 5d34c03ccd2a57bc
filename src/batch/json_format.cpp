#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "batch/sheet_formats.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// Keys keep the record's order, and numbers stay single precision so that
// a typed level of 2.3 reads 2.3 and not its double expansion.
using SheetJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

constexpr float largest_whole_exactly_held = 16777216.0F;

// The record's numbers hold whole numbers, which read best as integers; a
// level typed with a fraction keeps it.
void set_number(SheetJson &slot, float value) {
  if (value == std::floor(value) && std::fabs(value) <= largest_whole_exactly_held) {
    slot = static_cast<std::int64_t>(value);
  } else {
    slot = value;
  }
}

// Code page 437 text in UTF-8, written over the slot's string so that its
// storage is reused.
void set_text(SheetJson &slot, std::string_view cp437_text) {
  if (!slot.is_string()) {
    slot = std::string();
  }
  auto &utf8 = slot.get_ref<std::string &>();
  utf8.clear();
  cp437::append_utf8(utf8, cp437_text);
}

// Entries 1 to `count`, as the sheet shows them.
void set_entries(SheetJson &slot, const TextList &list, float count) {
  if (!slot.is_array()) {
    slot = SheetJson::array();
  }
  auto &array = slot.get_ref<SheetJson::array_t &>();
  array.resize(static_cast<std::size_t>(std::clamp(count, 0.0F, float{list_room})));
  for (std::size_t entry = 0; entry < array.size(); ++entry) {
    set_text(array[entry], list[entry + 1]);
  }
}

constexpr std::array<const char *, 7> ability_names = {
    "strength", "dexterity", "constitution", "intelligence", "wisdom", "charisma", "luck"};

// Every value of the line in its order, handed to `fields` under its key.
// Building the document and refilling it both walk this one list, so the
// two cannot disagree.
template <typename Fields> void visit_line(Fields &fields, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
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

// Puts every key in place, in order, with its first value.
class Builder {
public:
  explicit Builder(SheetJson &root) : objects_{&root} {}

  void count(const char *key, std::uint64_t value) { slot(key) = value; }
  void number(const char *key, float value) { set_number(slot(key), value); }
  void text(const char *key, std::string_view value) { set_text(slot(key), value); }
  void entries(const char *key, const TextList &list, float count) {
    set_entries(slot(key), list, count);
  }
  void open(const char *key) {
    SheetJson &object = slot(key);
    object = SheetJson::object();
    objects_.push_back(&object);
  }
  void close() { objects_.pop_back(); }

private:
  SheetJson &slot(const char *key) { return (*objects_.back())[key]; }
  std::vector<SheetJson *> objects_;
};

// Overwrites the values in the order the builder put the keys, so no key
// is ever looked up.
class Refiller {
public:
  explicit Refiller(SheetJson &root) : places_{root.begin()} {}

  void count(const char *, std::uint64_t value) { next() = value; }
  void number(const char *, float value) { set_number(next(), value); }
  void text(const char *, std::string_view value) { set_text(next(), value); }
  void entries(const char *, const TextList &list, float count) {
    set_entries(next(), list, count);
  }
  void open(const char *) { places_.push_back(next().begin()); }
  void close() { places_.pop_back(); }

private:
  SheetJson &next() { return *places_.back()++; }
  std::vector<SheetJson::iterator> places_;
};

} // namespace

struct JsonLines::Document {
  SheetJson root;
  bool built = false;
};

JsonLines::JsonLines() : document_(std::make_unique<Document>()) {}
JsonLines::~JsonLines() = default;
JsonLines::JsonLines(JsonLines &&) noexcept = default;
JsonLines &JsonLines::operator=(JsonLines &&) noexcept = default;

void JsonLines::append(std::string &out, const FinishedWarrior &finished) {
  if (document_->built) {
    Refiller refiller(document_->root);
    visit_line(refiller, finished);
  } else {
    Builder builder(document_->root);
    visit_line(builder, finished);
    document_->built = true;
  }
  out += document_->root.dump();
  out += '\n';
}

} // namespace guerrero
