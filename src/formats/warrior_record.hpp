#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/finished_warrior.hpp"
#include "formats/plain_sixteen.hpp"
#include "generation/choices.hpp"
#include "generation/warrior.hpp"
#include "generation/warrior_code.hpp"
#include "text/force_inline.hpp"
#include "text/short_copy.hpp"
#include "text/small_numbers.hpp"

namespace guerrero::record {

// The sheet shows some lists as one text; the formats for other programs
// take them apart again. The helpers that do are always inlined: a sheet
// writer's buffer goes to them inside the callback, and a call it went
// through would keep the buffer's write position out of a register.

// Where `separator` first stands in `text`, if anywhere. One that starts
// with blanks, as the quirks' " /// " does, is looked for by its first
// other byte: the texts hold blanks between all their words.
GUERRERO_FORCE_INLINE inline std::size_t find_separator(std::string_view text,
                                                        std::string_view separator) {
  const std::size_t lead = separator.find_first_not_of(' ');
  if (lead == std::string_view::npos) {
    return text.find(separator);
  }
  for (std::size_t at = text.find(separator[lead], lead); at != std::string_view::npos;
       at = text.find(separator[lead], at + 1)) {
    if (text.substr(at - lead).starts_with(separator)) {
      return at - lead;
    }
  }
  return std::string_view::npos;
}

// Each part of `text` between separators, empty parts left out.
template <typename Each>
GUERRERO_FORCE_INLINE inline void each_part(std::string_view text, std::string_view separator,
                                            Each each) {
  while (!text.empty()) {
    const std::size_t end = find_separator(text, separator);
    const std::string_view part = text.substr(0, end);
    if (!part.empty()) {
      each(part);
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + separator.size());
  }
}

// "Comun/Elfo/Orco": the first language, then each one learnt after it.
template <typename Each>
GUERRERO_FORCE_INLINE inline void each_language(const Warrior &warrior, Each each) {
  each_part(warrior.languages, "/", each);
}

// The quirks text leads with two blanks and joins its quirks by " /// ".
template <typename Each>
GUERRERO_FORCE_INLINE inline void each_quirk(const Warrior &warrior, Each each) {
  std::string_view quirks = warrior.quirks;
  quirks.remove_prefix(std::min(quirks.find_first_not_of(' '), quirks.size()));
  each_part(quirks, " /// ", each);
}

template <typename Each>
GUERRERO_FORCE_INLINE inline void each_racial_ability(const Warrior &warrior, Each each) {
  for (const std::string_view trait : {warrior.racial_trait_1, warrior.racial_trait_2}) {
    if (!trait.empty()) {
      each(trait);
    }
  }
}

// Entries 1 to `count` of a list, as the sheet shows them.
inline std::span<const std::string_view> entries(const TextList &list, float count) {
  const auto used = static_cast<std::size_t>(std::clamp(count, 0.0F, float{list_room}));
  return std::span<const std::string_view>(list).subspan(1, used);
}

// Paralysation, poison or death magic; rod, staff or wand; petrification
// or polymorph; breath weapon; spells: the order of the sheet's five figures.
inline constexpr std::size_t saving_throw_count = 5;
using SavingThrows = std::array<int, saving_throw_count>;

// The five figures of the sheet's text, or none when it holds fewer.
std::optional<SavingThrows> saving_throws(const Warrior &warrior);
// The same for a text of saving throws held anywhere.
std::optional<SavingThrows> saving_throws(std::string_view text);

// What remakes a warrior of chosen mode: the words --level, --race and
// --sex take, "azar" for a choice left to chance.
struct ChosenWords {
  float level;
  std::string_view race;
  std::string_view sex;
};
ChosenWords chosen_words(const ChosenAnswers &answers);

// Room for any number or count written.
inline constexpr std::size_t number_room = 64;

// A count in its digits.
char *write_count(char *to, std::uint64_t value);

// A small number's four bytes are copied whole into the room every number
// has.
static_assert(number_room >= 4);

// write_number for a number beyond the table of small numbers.
char *write_number_beyond_table(char *to, float value);

// The record's numbers hold whole numbers, which read best as integers. A
// level typed with a fraction keeps it in the shortest form that reads back
// as the same single-precision number, so 2.3 stays 2.3. Nearly all are
// small whole numbers, copied from a table where they are written.
GUERRERO_FORCE_INLINE inline char *write_number(char *to, float value) {
  if (const SmallNumberDigits *digits = small_number_of(value)) {
    std::memcpy(to, digits->bytes.data(), digits->bytes.size());
    return to + digits->length;
  }
  return write_number_beyond_table(to, value);
}

// Whether the text holds either byte, many bytes looked at a time.
bool holds_either(std::string_view text, char first, char second);

// The same as copy_if_plain, for a text of any length.
char *copy_any_if_plain(char *to, std::string_view text, char first, char second);

// Copies a text that is plain ASCII, its own UTF-8, and holds neither byte
// as it is, and returns the end of the copy; returns null for any other
// text, having written over as many bytes as the text has. Most of a
// record's texts are such, and are looked at and copied in one pass, many
// bytes at a time; most are also short enough to be so where they are
// written.
GUERRERO_FORCE_INLINE inline char *copy_if_plain(char *to, std::string_view text, char first,
                                                 char second) {
#ifdef __SSE2__
  if (text.size() <= sixteen::size) {
    return sixteen::copy_short_if_plain(to, text, first, second);
  }
  if (text.size() <= 2 * sixteen::size) {
    return sixteen::copy_two_if_plain(to, text, first, second);
  }
#endif
  return copy_any_if_plain(to, text, first, second);
}

// A record's bytes gathered in a block on the stack and appended to the
// output a block at a time: a record is some hundred pieces of a few bytes,
// and an append for each costs more than writing it. The writer calls
// `flush` once the record is done. The block's bytes are kept apart from
// it: a writer whose block goes to no function that is not inlined keeps
// the write position in a register, where each value's end is the next
// one's start.
class OutputBlock {
public:
  static constexpr std::size_t size = 8192;
  using Bytes = std::array<char, size>;

  OutputBlock(std::string &out, Bytes &bytes) : out_(&out), start_(bytes.data()), at_(start_) {}
  OutputBlock(const OutputBlock &) = delete;
  OutputBlock &operator=(const OutputBlock &) = delete;

  // Where a block stands: a function that is not inlined goes on writing
  // there with a block of its own, which it makes from it, and gives back
  // where it ended, for `advance`. The block itself goes to no function.
  struct Place {
    std::string *out;
    char *start;
    char *at;
  };
  explicit OutputBlock(const Place &place) : out_(place.out), start_(place.start), at_(place.at) {}
  GUERRERO_FORCE_INLINE Place place() const { return {out_, start_, at_}; }
  GUERRERO_FORCE_INLINE char *at() const { return at_; }

  // Where the next `length` bytes, at most a block, are to be written;
  // `advance` takes the end of what was written there.
  GUERRERO_FORCE_INLINE char *room(std::size_t length) {
    if (static_cast<std::size_t>(start_ + size - at_) < length) [[unlikely]] {
      flush();
    }
    return at_;
  }
  GUERRERO_FORCE_INLINE void advance(char *end) { at_ = end; }

  GUERRERO_FORCE_INLINE void put(char character) { *room(1) = character, ++at_; }
  // Text that is its own UTF-8, such as a key, at most a block.
  GUERRERO_FORCE_INLINE void put(std::string_view ascii) {
    advance(copy_short_text(room(ascii.size()), ascii));
  }
  // Code page 437 text as UTF-8, of any length.
  void put_utf8(std::string_view cp437_text);

  GUERRERO_FORCE_INLINE void flush() { at_ = emptied(*out_, start_, at_); }

  // Where the output stands, to come back to when what followed is to be
  // written again another way; the bytes since may have been flushed.
  GUERRERO_FORCE_INLINE std::size_t mark() const {
    return out_->size() + static_cast<std::size_t>(at_ - start_);
  }
  GUERRERO_FORCE_INLINE void rewind(std::size_t mark) {
    if (mark >= out_->size()) {
      at_ = start_ + (mark - out_->size());
    } else {
      out_->resize(mark);
      at_ = start_;
    }
  }

private:
  // Appends the bytes from `start` to `end` and gives where the block starts
  // again; it sees only the bytes, so that the block stays the writer's own.
  static char *emptied(std::string &out, char *start, char *end);

  std::string *out_;
  char *start_;
  char *at_;
};

// Calls `each` on the pieces of `text` in order, each short enough that its
// UTF-8 form, or that form with every byte escaped, fits a block.
template <typename Each>
GUERRERO_FORCE_INLINE inline void each_block_piece(std::string_view text, Each each) {
  constexpr std::size_t longest_piece = OutputBlock::size / 3;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, longest_piece);
    each(piece);
    text.remove_prefix(piece.size());
  }
}

inline constexpr std::array<std::string_view, 7> ability_names = {
    "strength", "dexterity", "constitution", "intelligence", "wisdom", "charisma", "luck"};

// What the sheet shows, in its order, the name first.
template <typename Fields>
GUERRERO_FORCE_INLINE inline void visit_sheet(Fields &fields, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  fields.text("name", w.name);
  fields.list("quirks", [&](auto each) GUERRERO_FORCE_INLINE { each_quirk(w, each); });
  fields.text("race", w.race);
  fields.text("sex", w.sex);
  fields.number("age_years", w.age_years);
  fields.number("weight_kg", w.weight_kg);
  fields.number("height_cm", w.height_cm);
  fields.text("alignment", w.alignment);
  fields.number("level", w.level);
  fields.number("experience", w.experience);
  fields.number("hit_points", w.hit_points);
  fields.number("strength", w.strength);
  fields.number_or_null("strength_percentile", w.strength_percentile, w.strength == 18);
  fields.number("dexterity", w.dexterity);
  fields.number("constitution", w.constitution);
  fields.number("intelligence", w.intelligence);
  fields.number("wisdom", w.wisdom);
  fields.number("charisma", w.charisma);
  fields.number("luck", w.luck);
  fields.number("appearance", w.appearance);
  fields.open("ability_texts");
  for (std::size_t ability = 0; ability < ability_names.size(); ++ability) {
    fields.text_or_null(ability_names[ability], finished.figures.ability_texts[ability]);
  }
  fields.close();
  fields.number("thac0", w.thac0);
  fields.number("armour_class", w.armour_class);
  fields.saving_throws("saving_throws", saving_throws(w));
  fields.text_or_null("specialization", w.specialization);
  fields.text_or_null("second_specialization", w.second_specialization);
  fields.text_or_null("fighting_style", w.fighting_style);
  fields.entries("proficient_weapons", entries(w.proficient_weapons, w.proficient_weapon_count));
  fields.text_or_null("armour", w.armour);
  fields.entries("magic_items", entries(w.magic_items, w.item_count));
  fields.list("languages", [&](auto each) GUERRERO_FORCE_INLINE { each_language(w, each); });
  fields.entries("proficiencies", entries(w.proficiencies, w.proficiency_slots));
  fields.list("racial_abilities",
              [&](auto each) GUERRERO_FORCE_INLINE { each_racial_ability(w, each); });
}

// What makes the warrior again: its code for --code; --seed, --index and,
// in chosen mode, the answers --level, --race and --sex give.
template <typename Fields>
GUERRERO_FORCE_INLINE inline void visit_remaking(Fields &fields, const FinishedWarrior &finished) {
  fields.text("code", WarriorCode(finished.origin).text());
  const std::optional<BatchPlace> &place = finished.place;
  fields.count_or_null("seed", place ? std::optional(place->seed) : std::nullopt);
  fields.count_or_null("index", place ? std::optional(static_cast<std::uint64_t>(place->index))
                                      : std::nullopt);
  if (!finished.origin.chosen) {
    fields.chosen("chosen", nullptr);
  } else {
    const ChosenWords chosen = chosen_words(*finished.origin.chosen);
    fields.chosen("chosen", &chosen);
  }
}

// The record of the formats for other programs, in its order: what the
// sheet shows, the name first, then what remakes the warrior. `fields`
// takes each value under its key.
template <typename Fields>
GUERRERO_FORCE_INLINE inline void visit(Fields &fields, const FinishedWarrior &finished) {
  visit_sheet(fields, finished);
  visit_remaking(fields, finished);
}

} // namespace guerrero::record
