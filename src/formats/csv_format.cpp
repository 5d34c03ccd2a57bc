#include <algorithm>
#include <array>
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

// Joins the entries of a list in one cell. No text of the program holds it.
constexpr std::string_view list_separator = " | ";

// Spreadsheets read a file that starts with the byte order mark as UTF-8,
// which keeps the accents right.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// One pass over the text: find_first_of would look up every character in
// the set of two.
bool needs_quotes(std::string_view cp437_text) {
  return std::any_of(cp437_text.begin(), cp437_text.end(),
                     [](char character) { return character == ',' || character == '"'; });
}

// A quoted cell's text with its quotes doubled.
void append_quoted_text(std::string &out, std::string_view cp437_text) {
  std::size_t start = 0;
  for (std::size_t at = cp437_text.find('"'); at != std::string_view::npos;
       at = cp437_text.find('"', at + 1)) {
    cp437::append_utf8(out, cp437_text.substr(start, at + 1 - start));
    start = at;
  }
  cp437::append_utf8(out, cp437_text.substr(start));
}

// A cell is quoted when it holds a comma or a quote, its quotes doubled.
// Code page 437 has no line break: its every byte is a glyph.
void append_cell_text(std::string &out, std::string_view cp437_text) {
  if (!needs_quotes(cp437_text)) {
    cp437::append_utf8(out, cp437_text);
    return;
  }
  out += '"';
  append_quoted_text(out, cp437_text);
  out += '"';
}

// The list's texts in one cell, quoted as a whole when any of them needs
// it: one pass to know, one to write, so that no joined copy is made.
template <typename EachText> void append_list_cell(std::string &out, EachText each_text) {
  bool quoted = false;
  each_text([&](std::string_view text) { quoted = quoted || needs_quotes(text); });
  if (quoted) {
    out += '"';
  }
  bool first = true;
  each_text([&](std::string_view text) {
    if (!first) {
      out += list_separator;
    }
    first = false;
    if (quoted) {
      append_quoted_text(out, text);
    } else {
      cp437::append_utf8(out, text);
    }
  });
  if (quoted) {
    out += '"';
  }
}

// Writes the record's values as the cells of one row, an absent value as
// an empty cell.
class RowWriter {
public:
  explicit RowWriter(std::string &out) : out_(&out) {}

  void count_or_null(std::string_view, std::optional<std::uint64_t> value) {
    std::string &out = next_cell();
    if (value) {
      record::append_count(out, *value);
    }
  }
  void number(std::string_view, float value) { record::append_number(next_cell(), value); }
  void number_or_null(std::string_view, float value, bool present) {
    std::string &out = next_cell();
    if (present) {
      record::append_number(out, value);
    }
  }
  void text(std::string_view, std::string_view value) { append_cell_text(next_cell(), value); }
  void text_or_null(std::string_view key, std::string_view value) { text(key, value); }
  template <typename EachText> void list(std::string_view, EachText each_text) {
    append_list_cell(next_cell(), each_text);
  }
  void entries(std::string_view key, std::span<const std::string_view> texts) {
    list(key, [&](auto each) {
      for (const std::string_view text : texts) {
        each(text);
      }
    });
  }
  void saving_throws(std::string_view, const std::optional<record::SavingThrows> &figures) {
    for (std::size_t figure = 0; figure < record::saving_throw_count; ++figure) {
      std::string &out = next_cell();
      if (figures) {
        record::append_number(out, static_cast<float>((*figures)[figure]));
      }
    }
  }
  void chosen(std::string_view, const record::ChosenWords *chosen) {
    if (chosen == nullptr) {
      next_cell();
      next_cell();
      next_cell();
      return;
    }
    record::append_number(next_cell(), chosen->level);
    append_cell_text(next_cell(), chosen->race);
    append_cell_text(next_cell(), chosen->sex);
  }
  void open(std::string_view) {}
  void close() {}

private:
  std::string &next_cell() {
    if (!first_cell_) {
      *out_ += ',';
    }
    first_cell_ = false;
    return *out_;
  }

  std::string *out_;
  bool first_cell_ = true;
};

// Names the columns the rows fill: the record's keys, a key inside an
// object after the object's key and a dot.
class HeaderWriter {
public:
  explicit HeaderWriter(std::string &out) : out_(&out) {}

  void count_or_null(std::string_view key, std::optional<std::uint64_t>) { name(key); }
  void number(std::string_view key, float) { name(key); }
  void number_or_null(std::string_view key, float, bool) { name(key); }
  void text(std::string_view key, std::string_view) { name(key); }
  void text_or_null(std::string_view key, std::string_view) { name(key); }
  template <typename EachText> void list(std::string_view key, EachText) { name(key); }
  void entries(std::string_view key, std::span<const std::string_view>) { name(key); }
  void saving_throws(std::string_view key, const std::optional<record::SavingThrows> &) {
    for (std::size_t figure = 1; figure <= record::saving_throw_count; ++figure) {
      name(std::string(key) + '.' + std::to_string(figure));
    }
  }
  void chosen(std::string_view key, const record::ChosenWords *) {
    open(key);
    name("level");
    name("race");
    name("sex");
    close();
  }
  void open(std::string_view key) { object_ = key; }
  void close() { object_ = {}; }

private:
  void name(std::string_view key) {
    if (!first_name_) {
      *out_ += ',';
    }
    first_name_ = false;
    if (!object_.empty()) {
      out_->append(object_);
      *out_ += '.';
    }
    out_->append(key);
  }

  std::string *out_;
  std::string_view object_;
  bool first_name_ = true;
};

} // namespace

void append_csv_header(std::string &out) {
  out += byte_order_mark;
  const Warrior warrior;
  const SheetFigures figures;
  const Screen screen;
  const WarriorOrigin origin;
  HeaderWriter header(out);
  record::visit(header, {warrior, figures, screen, origin, std::nullopt});
  out += "\r\n";
}

void append_csv_row(std::string &out, const FinishedWarrior &finished) {
  RowWriter row(out);
  record::visit(row, finished);
  out += "\r\n";
}

} // namespace guerrero
