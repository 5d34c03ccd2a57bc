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
#include "text/short_copy.hpp"

namespace guerrero {

namespace {

// Joins the entries of a list in one cell. No text of the program holds it.
constexpr std::string_view list_separator = " | ";

// Spreadsheets read a file that starts with the byte order mark as UTF-8,
// which keeps the accents right.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool needs_quotes(std::string_view cp437_text) {
  return record::holds_either(cp437_text, ',', '"');
}

// A quoted cell's text with its quotes doubled, a quote's two bytes fewer
// than a character's UTF-8 three. Most are plain ASCII with a comma and no
// quote, and go across as they are.
void put_quoted_text(record::OutputBlock &block, std::string_view cp437_text) {
  record::each_block_piece(cp437_text, [&](std::string_view piece) {
    char *to = block.room(3 * piece.size());
    if (char *end = record::copy_if_plain(to, piece, '"', '"')) {
      block.advance(end);
      return;
    }
    std::size_t start = 0;
    for (std::size_t at = piece.find('"'); at != std::string_view::npos;
         at = piece.find('"', at + 1)) {
      to = cp437::write_utf8(to, piece.substr(start, at + 1 - start));
      start = at;
    }
    block.advance(cp437::write_utf8(to, piece.substr(start)));
  });
}

// A cell is quoted when it holds a comma or a quote, its quotes doubled.
// Code page 437 has no line break: its every byte is a glyph.
void put_other_cell_text(record::OutputBlock &block, std::string_view cp437_text) {
  if (!needs_quotes(cp437_text)) {
    block.put_utf8(cp437_text);
    return;
  }
  block.put('"');
  put_quoted_text(block, cp437_text);
  block.put('"');
}

// The list's texts in one cell, quoted as a whole when any of them needs
// it: one pass to know, one to write, so that no joined copy is made.
template <typename EachText>
void put_other_list_cell(record::OutputBlock &block, EachText each_text) {
  bool quoted = false;
  each_text([&](std::string_view text) { quoted = quoted || needs_quotes(text); });
  if (quoted) {
    block.put('"');
  }
  bool first = true;
  each_text([&](std::string_view text) {
    if (!first) {
      block.put(list_separator);
    }
    first = false;
    if (quoted) {
      put_quoted_text(block, text);
    } else {
      block.put_utf8(text);
    }
  });
  if (quoted) {
    block.put('"');
  }
}

// The few cells that are not plain ASCII without a comma or a quote are
// written by functions of their own, on from where the row's block stands:
// the row's block goes to no function, and keeps its write position in a
// register.
[[gnu::noinline]] char *write_other_cell_text(const record::OutputBlock::Place &place,
                                              std::string_view cp437_text) {
  record::OutputBlock block(place);
  put_other_cell_text(block, cp437_text);
  return block.at();
}

template <typename EachText>
[[gnu::noinline]] char *write_other_list_cell(const record::OutputBlock::Place &place,
                                              EachText each_text) {
  record::OutputBlock block(place);
  put_other_list_cell(block, each_text);
  return block.at();
}

// Texts up to this long are written with the comma before them in one
// piece of the block; every text the program makes is far shorter.
constexpr std::size_t longest_text_in_one_piece = 1024;

// Nearly every list is of plain ASCII texts without a comma or a quote,
// which are written as they are in one pass; on meeting any other text,
// the cell is written again the other way.
template <typename EachText>
GUERRERO_FORCE_INLINE inline void put_list_cell(record::OutputBlock &block, EachText each_text) {
  const std::size_t cell = block.mark();
  bool plain = true;
  bool first = true;
  each_text([&](std::string_view text) GUERRERO_FORCE_INLINE {
    plain = plain && text.size() <= longest_text_in_one_piece;
    if (!plain) {
      return;
    }
    char *to = block.room(list_separator.size() + text.size());
    if (!first) {
      to = copy_short_text(to, list_separator);
    }
    first = false;
    char *end = record::copy_if_plain(to, text, ',', '"');
    plain = end != nullptr;
    if (plain) {
      block.advance(end);
    }
  });
  if (!plain) {
    block.rewind(cell);
    block.advance(write_other_list_cell(block.place(), each_text));
  }
}

// Writes the record's values as the cells of one row, an absent value as
// an empty cell. Every step is inlined into the one function that writes a
// row, which keeps the block's end in a register.
class RowWriter {
public:
  RowWriter(std::string &out, record::OutputBlock::Bytes &bytes) : block_(out, bytes) {}

  GUERRERO_FORCE_INLINE void count_or_null(std::string_view, std::optional<std::uint64_t> value) {
    char *to = start_cell(record::number_room);
    block_.advance(value ? record::write_count(to, *value) : to);
  }
  GUERRERO_FORCE_INLINE void number(std::string_view, float value) {
    block_.advance(record::write_number(start_cell(record::number_room), value));
  }
  GUERRERO_FORCE_INLINE void number_or_null(std::string_view key, float value, bool present) {
    if (present) {
      number(key, value);
    } else {
      empty_cell();
    }
  }
  GUERRERO_FORCE_INLINE void text(std::string_view, std::string_view value) {
    const bool in_one_piece = value.size() <= longest_text_in_one_piece;
    char *to = start_cell(in_one_piece ? value.size() : 0);
    char *end = in_one_piece ? record::copy_if_plain(to, value, ',', '"') : nullptr;
    if (end == nullptr) [[unlikely]] {
      block_.advance(to);
      end = write_other_cell_text(block_.place(), value);
    }
    block_.advance(end);
  }
  GUERRERO_FORCE_INLINE void text_or_null(std::string_view key, std::string_view value) {
    text(key, value);
  }
  template <typename EachText>
  GUERRERO_FORCE_INLINE void list(std::string_view, EachText each_text) {
    empty_cell();
    put_list_cell(block_, each_text);
  }
  GUERRERO_FORCE_INLINE void entries(std::string_view key,
                                     std::span<const std::string_view> texts) {
    list(key, [&](auto each) GUERRERO_FORCE_INLINE {
      for (const std::string_view text : texts) {
        each(text);
      }
    });
  }
  GUERRERO_FORCE_INLINE void saving_throws(std::string_view key,
                                           const std::optional<record::SavingThrows> &figures) {
    for (std::size_t figure = 0; figure < record::saving_throw_count; ++figure) {
      number_or_null(key, figures ? static_cast<float>((*figures)[figure]) : 0.0F,
                     figures.has_value());
    }
  }
  GUERRERO_FORCE_INLINE void chosen(std::string_view key, const record::ChosenWords *chosen) {
    if (chosen == nullptr) {
      empty_cell();
      empty_cell();
      empty_cell();
      return;
    }
    number(key, chosen->level);
    text(key, chosen->race);
    text(key, chosen->sex);
  }
  GUERRERO_FORCE_INLINE void open(std::string_view) {}
  GUERRERO_FORCE_INLINE void close() {}

  GUERRERO_FORCE_INLINE void end_row() {
    block_.put("\r\n");
    block_.flush();
  }

private:
  // The comma that parts the cell from the one before, with room after it
  // for `value_room` bytes.
  GUERRERO_FORCE_INLINE char *start_cell(std::size_t value_room) {
    char *to = block_.room(1 + value_room);
    if (!first_cell_) {
      *to++ = ',';
    }
    first_cell_ = false;
    return to;
  }
  GUERRERO_FORCE_INLINE void empty_cell() { block_.advance(start_cell(0)); }

  record::OutputBlock block_;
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
  record::OutputBlock::Bytes bytes;
  RowWriter row(out, bytes);
  record::visit(row, finished);
  row.end_row();
}

} // namespace guerrero
