#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/sheet_formats.hpp"
#include "formats/warrior_record.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// Code page 437 text as a JSON string in UTF-8. The code page's every byte
// becomes a printable character, so only the quote and the backslash need
// escaping.
void append_string(std::string &out, std::string_view cp437_text) {
  out += '"';
  std::size_t start = 0;
  for (std::size_t at = 0; at < cp437_text.size(); ++at) {
    if (cp437_text[at] == '"' || cp437_text[at] == '\\') {
      cp437::append_utf8(out, cp437_text.substr(start, at - start));
      out += '\\';
      start = at;
    }
  }
  cp437::append_utf8(out, cp437_text.substr(start));
  out += '"';
}

// The values only the program works with: the rolls and picks of the
// stages, and the figures the sheet starts from.
template <typename Fields> void visit_working(Fields &fields, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  const SheetFigures &figures = finished.figures;
  fields.open("working");
  fields.number("level_chosen", w.level_chosen);
  fields.number("chosen_level", w.chosen_level);
  fields.number("quirk_roll", w.quirk_roll);
  fields.number("quirk_count", w.quirk_count);
  fields.number("weapon_slots", w.weapon_slots);
  fields.number("proficient_weapon_count", w.proficient_weapon_count);
  fields.number("armour_pick", w.armour_pick);
  fields.number("item_count", w.item_count);
  fields.number("proficiency_slots", w.proficiency_slots);
  fields.number("strength_row", static_cast<float>(figures.strength_row));
  fields.number("thac0_before_sheet", figures.thac0_before_sheet);
  fields.number("armour_class_before_sheet", figures.armour_class_before_sheet);
  fields.close();
}

// Writes the line as it goes, without blanks between its tokens.
class LineWriter {
public:
  explicit LineWriter(std::string &out) : out_(&out) {}

  void count_or_null(std::string_view key, std::optional<std::uint64_t> value) {
    if (!value) {
      null(key);
      return;
    }
    append_key(key);
    record::append_count(*out_, *value);
  }
  void number(std::string_view key, float value) {
    append_key(key);
    record::append_number(*out_, value);
  }
  void number_or_null(std::string_view key, float value, bool present) {
    append_key(key);
    if (present) {
      record::append_number(*out_, value);
    } else {
      *out_ += "null";
    }
  }
  void text(std::string_view key, std::string_view value) {
    append_key(key);
    append_string(*out_, value);
  }
  void text_or_null(std::string_view key, std::string_view value) {
    if (value.empty()) {
      null(key);
    } else {
      text(key, value);
    }
  }
  void null(std::string_view key) {
    append_key(key);
    *out_ += "null";
  }
  void chosen(std::string_view key, const record::ChosenWords *chosen) {
    if (chosen == nullptr) {
      null(key);
      return;
    }
    open(key);
    number("level", chosen->level);
    text("race", chosen->race);
    text("sex", chosen->sex);
    close();
  }
  void saving_throws(std::string_view key, const std::optional<record::SavingThrows> &figures) {
    append_key(key);
    if (!figures) {
      *out_ += "null";
      return;
    }
    *out_ += '[';
    for (std::size_t figure = 0; figure < figures->size(); ++figure) {
      if (figure > 0) {
        *out_ += ',';
      }
      record::append_number(*out_, static_cast<float>((*figures)[figure]));
    }
    *out_ += ']';
  }
  void entries(std::string_view key, std::span<const std::string_view> texts) {
    list(key, [&](auto each) {
      for (const std::string_view text : texts) {
        each(text);
      }
    });
  }
  // An array of the texts `each_text` hands to the function it is given.
  template <typename EachText> void list(std::string_view key, EachText each_text) {
    append_key(key);
    *out_ += '[';
    bool first = true;
    each_text([&](std::string_view text) {
      if (!first) {
        *out_ += ',';
      }
      first = false;
      append_string(*out_, text);
    });
    *out_ += ']';
  }
  void open(std::string_view key) {
    append_key(key);
    *out_ += '{';
    first_in_object_ = true;
  }
  void close() {
    *out_ += '}';
    first_in_object_ = false;
  }

private:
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

void append_json_line(std::string &out, const FinishedWarrior &finished) {
  LineWriter writer(out);
  out += '{';
  record::visit(writer, finished);
  visit_working(writer, finished);
  out += "}\n";
}

} // namespace guerrero
