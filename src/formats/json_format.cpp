#include <algorithm>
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

// A piece with a quote, a backslash or a character beyond ASCII. Most hold
// neither of the first two, and go to UTF-8 in one pass; in the others,
// each quote and backslash gets its escape.
[[gnu::noinline]] char *write_escaped(char *to, std::string_view piece) {
  if (!record::holds_either(piece, '"', '\\')) {
    return cp437::write_utf8(to, piece);
  }
  std::size_t start = 0;
  for (std::size_t at = 0; at < piece.size(); ++at) {
    if (piece[at] == '"' || piece[at] == '\\') {
      to = cp437::write_utf8(to, piece.substr(start, at - start));
      *to++ = '\\';
      start = at;
    }
  }
  return cp437::write_utf8(to, piece.substr(start));
}

// Code page 437 text as a JSON string in UTF-8. The code page's every byte
// becomes a printable character, so only the quote and the backslash need
// escaping, each at most two bytes where a character's UTF-8 takes three.
// Most texts are plain ASCII with neither, and go across as they are.
GUERRERO_FORCE_INLINE inline char *write_string_piece(char *to, std::string_view piece) {
  char *end = record::copy_if_plain(to, piece, '"', '\\');
  return end != nullptr ? end : write_escaped(to, piece);
}

// The most a string's UTF-8 form with its quotes takes.
constexpr std::size_t string_room(std::string_view text) {
  return 3 * text.size() + 2;
}

// Texts up to this long are written with what comes before them in one
// piece of the block; every text the program makes is far shorter.
constexpr std::size_t longest_text_in_one_piece = 1024;

// A longer text in pieces, by a function of its own on from where the
// line's block stands, so that the line's function holds the steps of the
// texts it writes in one piece alone.
[[gnu::noinline]] char *write_long_string(const record::OutputBlock::Place &place,
                                          std::string_view cp437_text) {
  record::OutputBlock block(place);
  block.put('"');
  record::each_block_piece(cp437_text, [&](std::string_view piece) {
    block.advance(write_string_piece(block.room(3 * piece.size()), piece));
  });
  block.put('"');
  return block.at();
}

// The values only the program works with: the rolls and picks of the
// stages, and the figures the sheet starts from.
template <typename Fields>
GUERRERO_FORCE_INLINE inline void visit_working(Fields &fields, const FinishedWarrior &finished) {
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

// Writes the line as it goes, without blanks between its tokens. Keys,
// numbers and marks, of lengths with a bound known while compiling, go
// into the block unchecked: every text, every item of a list and the
// line's start leave `markup_room` bytes of room after them, and no line
// writes that much between two such steps: the longest stretch, from the
// alignment to the code, is some forty keys and marks and twenty numbers of
// at most sixteen characters, under 1,300 bytes. Every step is inlined into
// the one function that writes a line, which keeps the block's end in a
// register.
class LineWriter {
public:
  static constexpr std::size_t markup_room = record::OutputBlock::size / 2;
  // A text in one piece as a string, its key of far fewer than a hundred
  // bytes and the room after them fit the block.
  static_assert(3 * longest_text_in_one_piece + 2 + 100 + markup_room <= record::OutputBlock::size);

  LineWriter(std::string &out, record::OutputBlock::Bytes &bytes) : block_(out, bytes) {}

  GUERRERO_FORCE_INLINE void count_or_null(std::string_view key,
                                           std::optional<std::uint64_t> value) {
    if (!value) {
      null(key);
      return;
    }
    block_.advance(record::write_count(start_value(block_.at(), key), *value));
  }
  GUERRERO_FORCE_INLINE void number(std::string_view key, float value) {
    block_.advance(record::write_number(start_value(block_.at(), key), value));
  }
  GUERRERO_FORCE_INLINE void number_or_null(std::string_view key, float value, bool present) {
    if (present) {
      number(key, value);
    } else {
      null(key);
    }
  }
  GUERRERO_FORCE_INLINE void text(std::string_view key, std::string_view value) {
    if (value.size() > longest_text_in_one_piece) {
      block_.advance(start_value(block_.at(), key));
      put_long_string(value);
      return;
    }
    char *to = start_value(room(key.size() + 4 + string_room(value)), key);
    *to++ = '"';
    to = write_string_piece(to, value);
    *to++ = '"';
    block_.advance(to);
  }
  GUERRERO_FORCE_INLINE void text_or_null(std::string_view key, std::string_view value) {
    if (value.empty()) {
      null(key);
    } else {
      text(key, value);
    }
  }
  GUERRERO_FORCE_INLINE void null(std::string_view key) {
    block_.advance(write_null(start_value(block_.at(), key)));
  }
  GUERRERO_FORCE_INLINE void chosen(std::string_view key, const record::ChosenWords *chosen) {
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
  GUERRERO_FORCE_INLINE void saving_throws(std::string_view key,
                                           const std::optional<record::SavingThrows> &figures) {
    if (!figures) {
      null(key);
      return;
    }
    char *to = start_value(block_.at(), key);
    *to++ = '[';
    for (std::size_t figure = 0; figure < figures->size(); ++figure) {
      if (figure > 0) {
        *to++ = ',';
      }
      to = record::write_number(to, static_cast<float>((*figures)[figure]));
    }
    *to++ = ']';
    block_.advance(to);
  }
  GUERRERO_FORCE_INLINE void entries(std::string_view key,
                                     std::span<const std::string_view> texts) {
    list(key, [&](auto each) GUERRERO_FORCE_INLINE {
      for (const std::string_view text : texts) {
        each(text);
      }
    });
  }
  // An array of the texts `each_text` hands to the function it is given.
  template <typename EachText>
  GUERRERO_FORCE_INLINE void list(std::string_view key, EachText each_text) {
    char *to = start_value(block_.at(), key);
    *to++ = '[';
    block_.advance(to);
    bool first = true;
    each_text([&](std::string_view text) GUERRERO_FORCE_INLINE {
      put_item(text, first);
      first = false;
    });
    put_mark(']');
  }
  GUERRERO_FORCE_INLINE void open(std::string_view key) {
    char *to = start_value(block_.at(), key);
    *to++ = '{';
    block_.advance(to);
    first_in_object_ = true;
  }
  GUERRERO_FORCE_INLINE void close() {
    put_mark('}');
    first_in_object_ = false;
  }

  GUERRERO_FORCE_INLINE void start_line() {
    room(0);
    put_mark('{');
    first_in_object_ = true;
  }
  GUERRERO_FORCE_INLINE void end_line() {
    put_mark('}');
    put_mark('\n');
    block_.flush();
  }

private:
  static constexpr std::string_view null_text = "null";

  GUERRERO_FORCE_INLINE static char *write_null(char *to) {
    return std::copy(null_text.begin(), null_text.end(), to);
  }

  // Where `length` bytes go, with markup_room after them.
  GUERRERO_FORCE_INLINE char *room(std::size_t length) { return block_.room(length + markup_room); }

  GUERRERO_FORCE_INLINE void put_mark(char mark) {
    char *to = block_.at();
    *to++ = mark;
    block_.advance(to);
  }

  // A text too long to go with what comes before it, and the room after
  // it that the next keys and marks take.
  GUERRERO_FORCE_INLINE void put_long_string(std::string_view text) {
    block_.advance(write_long_string(block_.place(), text));
    room(0);
  }

  // The key between its quotes, after the comma that parts it from the
  // value before, and its colon.
  GUERRERO_FORCE_INLINE char *start_value(char *to, std::string_view key) {
    if (!first_in_object_) {
      *to++ = ',';
    }
    first_in_object_ = false;
    *to++ = '"';
    to = copy_short_text(to, key);
    *to++ = '"';
    *to++ = ':';
    return to;
  }

  GUERRERO_FORCE_INLINE void put_item(std::string_view text, bool first) {
    if (text.size() > longest_text_in_one_piece) {
      if (!first) {
        put_mark(',');
      }
      put_long_string(text);
      return;
    }
    char *to = room(1 + string_room(text));
    if (!first) {
      *to++ = ',';
    }
    *to++ = '"';
    to = write_string_piece(to, text);
    *to++ = '"';
    block_.advance(to);
  }

  record::OutputBlock block_;
  bool first_in_object_ = true;
};

} // namespace

void append_json_line(std::string &out, const FinishedWarrior &finished) {
  record::OutputBlock::Bytes bytes;
  LineWriter writer(out, bytes);
  writer.start_line();
  record::visit(writer, finished);
  visit_working(writer, finished);
  writer.end_line();
}

} // namespace guerrero
