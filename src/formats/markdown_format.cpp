/*
 * Writes one finished warrior to the output as a Markdown sheet with Spanish labels.
 * append_markdown_sheet puts every section through one SheetBuffer in page order, so each helper
 * carries on where the one before it stopped. Program text is CP437 and goes through add_text with
 * one of the two escape types, while labels and markup are UTF-8 literals added as they are.
 * Numbers and texts come from the Warrior, ability figures from SheetFigures and the closing code
 * from the warrior's origin.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "formats/sheet_formats.hpp"
#include "formats/sheet_text.hpp"
#include "generation/warrior_code.hpp"
#include "text/cp437.hpp"
#include "text/force_inline.hpp"

namespace guerrero {

namespace {

// Every step that writes to the sheet's buffer is inlined into the one
// function that writes a sheet, which keeps the buffer's write position in
// a register (see SheetBuffer).

// Program text in UTF-8, with the characters Markdown would take for
// markup escaped.
struct MarkdownEscapes {
  static constexpr ByteForms forms{{'\\', "\\\\"}, {'`', "\\`"}, {'*', "\\*"}, {'_', "\\_"},
                                   {'[', "\\["},   {']', "\\]"}, {'<', "\\<"}, {'>', "\\>"},
                                   {'#', "\\#"},   {'|', "\\|"}, {'~', "\\~"}};
  // '[' to '`' take in '^' too, which merely has its text written byte by
  // byte; '<' and '>' differ in one bit, as do '|' and '~'.
  template <typename Bytes> static constexpr auto marked(typename Bytes::Word bytes) {
    // The range runs from 0x5B to 0x60, so one test takes in both brackets, the backslash, the
    // underscore and the backtick.
    return Bytes::unprintable(bytes) | Bytes::between(bytes, '[', '`') |
           Bytes::like(bytes, '>', 0x02) | Bytes::like(bytes, '~', 0x02) | Bytes::like(bytes, '*') |
           Bytes::like(bytes, '#');
  }
};

// Inside a code span nothing is markup.
struct CodeSpanEscapes {
  static constexpr ByteForms forms{};
  template <typename Bytes> static constexpr auto marked(typename Bytes::Word bytes) {
    return Bytes::unprintable(bytes);
  }
};

GUERRERO_FORCE_INLINE inline void append_plain(SheetBuffer &out, std::string_view cp437_text) {
  out.add_text<MarkdownEscapes>(cp437_text);
}

// The figures of the ability tables and the saving throws line up in
// columns of blanks, which only a code span keeps. A dash stands where a
// table has no row for the score.
GUERRERO_FORCE_INLINE inline void append_code(SheetBuffer &out, std::string_view cp437_text) {
  // Handled before the first backtick goes out, as two backticks with nothing between them make no
  // code span and would show as they are.
  if (cp437_text.empty()) {
    out += "—";
    return;
  }
  out += '`';
  out.add_text<CodeSpanEscapes>(cp437_text);
  out += '`';
}

// Gives a view into the same characters, so it lasts no longer than they do. A text of blanks
// alone gives an empty view; substr at npos would throw.
std::string_view without_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

GUERRERO_FORCE_INLINE inline void append_list(SheetBuffer &out, const TextList &list, float count,
                                              std::string_view between) {
  // The count is a float: 2.7 gives two entries and -1 gives none. Clamping comes before the cast,
  // since casting a negative float to an unsigned type is undefined, and the upper bound keeps the
  // index within list_room.
  const auto used = static_cast<std::size_t>(std::clamp(count, 0.0F, float{list_room}));
  for (std::size_t entry = 1; entry <= used; ++entry) {
    if (entry > 1) {
      out += between;
    }
    append_plain(out, list[entry]);
  }
}

GUERRERO_FORCE_INLINE inline void append_heading(SheetBuffer &out, const Warrior &w) {
  out += "## ";
  append_plain(out, w.name);
  out += "\n\n";
  // A '*' followed by a blank does not open emphasis, so leading blanks must go before the stars
  // are put round the text; quirks of blanks alone leave out the line.
  const std::string_view quirks = without_leading_blanks(w.quirks);
  if (!quirks.empty()) {
    out += '*';
    append_plain(out, quirks);
    out += "*\n\n";
  }
}

GUERRERO_FORCE_INLINE inline void append_summary(SheetBuffer &out, const Warrior &w) {
  append_plain(out, w.race);
  // The field holds CP437, hence the _cp literal; whatever is not exactly this word is written as
  // varón.
  out += w.sex == "Mujer"_cp ? ", mujer. " : ", varón. ";
  out.add_number(w.age_years);
  out += " años, ";
  out.add_number(w.weight_kg);
  out += " kg, ";
  out.add_number(w.height_cm);
  out += " cm. ";
  append_plain(out, w.alignment);
  out += ".\n\nGuerrero de nivel ";
  out.add_number(w.level);
  out += " (";
  out.add_number(w.experience);
  out += " exp.). Puntos de golpe: ";
  out.add_number(w.hit_points);
  out += ". GAC0 ";
  out.add_number(w.thac0);
  out += ", CA ";
  out.add_number(w.armour_class);
  out += " (DES, armadura y estilo).\n\n";
}

GUERRERO_FORCE_INLINE inline void append_ability_row(SheetBuffer &out, std::string_view label,
                                                     float score, std::string_view figures) {
  out += "| ";
  out += label;
  out += " | ";
  out.add_number(score);
  out += " | ";
  append_code(out, figures);
  out += " |\n";
}

GUERRERO_FORCE_INLINE inline void append_abilities(SheetBuffer &out, const Warrior &w,
                                                   const SheetFigures &figures) {
  const auto &texts = figures.ability_texts;
  // The strength row is written out here because append_strength takes the whole warrior, while
  // the other rows need one number. The row order must match ability_texts, where index 0 is
  // strength and 6 is luck.
  out += "| Característica | Puntuación | Cifras |\n|:---|---:|:---|\n| Fuerza | ";
  append_strength(out, w);
  out += " | ";
  append_code(out, texts[0]);
  out += " |\n";
  append_ability_row(out, "Destreza", w.dexterity, texts[1]);
  append_ability_row(out, "Constitución", w.constitution, texts[2]);
  append_ability_row(out, "Inteligencia", w.intelligence, texts[3]);
  append_ability_row(out, "Sabiduría", w.wisdom, texts[4]);
  append_ability_row(out, "Carisma", w.charisma, texts[5]);
  append_ability_row(out, "Suerte", w.luck, texts[6]);
  append_ability_row(out, "Apariencia", w.appearance, {});
  out += '\n';
}

GUERRERO_FORCE_INLINE inline void append_item(SheetBuffer &out, std::string_view label) {
  out += "- **";
  out += label;
  out += ":** ";
}

// An empty text leaves out the whole item, label included, so callers need no test of their own.
GUERRERO_FORCE_INLINE inline void append_text_item(SheetBuffer &out, std::string_view label,
                                                   std::string_view cp437_text) {
  if (cp437_text.empty()) {
    return;
  }
  append_item(out, label);
  append_plain(out, cp437_text);
  out += '\n';
}

GUERRERO_FORCE_INLINE inline void append_weapons(SheetBuffer &out, const Warrior &w) {
  append_item(out, "Tiradas de salvación");
  append_code(out, w.saving_throws);
  out += '\n';
  append_text_item(out, "Especialización", w.specialization);
  append_text_item(out, "Segunda especialización", w.second_specialization);
  append_text_item(out, "Estilo de lucha", w.fighting_style);
  append_item(out, "Armas que domina");
  if (w.proficient_weapon_count > 0) {
    append_list(out, w.proficient_weapons, w.proficient_weapon_count, ", ");
  } else {
    out += "ninguna";
  }
  out += '\n';
  append_text_item(out, "Armadura", w.armour);
  if (w.item_count > 0) {
    append_item(out, "Objetos mágicos");
    append_list(out, w.magic_items, w.item_count, "; ");
    out += '\n';
  }
}

GUERRERO_FORCE_INLINE inline void append_background(SheetBuffer &out, const Warrior &w) {
  append_text_item(out, "Lenguas", w.languages);
  append_item(out, "Pericias");
  append_list(out, w.proficiencies, w.proficiency_slots, ", ");
  out += '\n';
  if (!w.racial_trait_1.empty() || !w.racial_trait_2.empty()) {
    append_item(out, "Habilidades raciales");
    append_plain(out, w.racial_trait_1);
    // The separator stands only between two traits: with one of them empty, the other is written
    // alone.
    if (!w.racial_trait_1.empty() && !w.racial_trait_2.empty()) {
      out += "; ";
    }
    append_plain(out, w.racial_trait_2);
    out += '\n';
  }
}

// What makes the warrior again, from the command line or the web page.
GUERRERO_FORCE_INLINE inline void append_remaking(SheetBuffer &out, std::string_view code) {
  append_item(out, "Código");
  if (code.empty()) {
    out += "ninguno\n";
    return;
  }
  // For a code X the three calls write X, guerrero --code X and #codigo=X, each within backticks.
  // The code is added as it is, without escapes.
  const auto append_span = [&](std::string_view before) GUERRERO_FORCE_INLINE {
    out += '`';
    out += before;
    out += code;
    out += '`';
  };
  append_span({});
  out += ". Se rehace con ";
  append_span("guerrero --code ");
  out += " o en la página del programa, con ";
  append_span("#codigo=");
  out += " al final de su dirección.\n";
}

} // namespace

void append_markdown_sheet(std::string &whole_output, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  SheetBuffer::Room room;
  SheetBuffer out(whole_output, room);
  append_heading(out, w);
  append_summary(out, w);
  append_abilities(out, w, finished.figures);
  append_weapons(out, w);
  append_background(out, w);
  // The WarriorCode is a temporary that lives until this call returns, so a view of its text stays
  // valid throughout; kept in a variable, such a view could outlive it.
  append_remaking(out, WarriorCode(finished.origin).text());
  out.flush();
}

} // namespace guerrero
