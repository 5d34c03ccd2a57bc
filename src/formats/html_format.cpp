#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/tables.hpp"
#include "console/text_console.hpp"
#include "formats/sheet_formats.hpp"
#include "formats/sheet_text.hpp"
#include "formats/warrior_record.hpp"
#include "generation/warrior_code.hpp"
#include "text/cp437.hpp"
#include "text/force_inline.hpp"

namespace guerrero {

using namespace std::string_view_literals;

namespace {

// Every step that writes to the sheet's buffer is inlined into the one
// function that writes a sheet, which keeps the buffer's write position in
// a register (see SheetBuffer).

// Every sheet fits the printable area of both A4 and US Letter: the
// narrower width of the one and the shorter height of the other, less the
// margins. Black on white with grey only for labels and rules, so that it
// reads as well from a printer without colour. On a screen the same sheet
// takes the screen's width, in type large enough for a phone.
//
// A party opens with a summary for the game master, a row per warrior. The
// rows are written with their warriors, each before its sheet, so that a
// batch of any length keeps nothing but the warrior at hand; the column
// lays every row out before every sheet. A document of one warrior hides
// its summary.
constexpr std::string_view document_head = R"(<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Guerreros</title>
<style>
@page { margin: 12mm; }
* { box-sizing: border-box; }
html { color: #000; background: #fff; }
body { margin: 0; font: 9.5pt/1.3 "DejaVu Serif", "Liberation Serif", Georgia, serif; }
main { display: flex; flex-direction: column; }
.hoja, .resumen, .fila { width: 184mm; max-width: 100%; margin-left: auto; margin-right: auto; }
.hoja { order: 1; break-before: page; break-inside: avoid; }
main:has(> .fila:only-of-type) > :is(.resumen, .fila) { display: none; }
h1 { font-size: 20pt; margin: 0; border-bottom: 1.5pt solid #000; overflow-wrap: anywhere; }
h2 { font: bold 8pt sans-serif; text-transform: uppercase; letter-spacing: 0.06em;
     margin: 3mm 0 1mm; border-bottom: 0.5pt solid #555; }
.resumen { margin-bottom: 2mm; }
.fila { display: grid; margin-top: 0; margin-bottom: 0; break-inside: avoid;
        grid-template-columns: 1fr 16mm 11mm 9mm 8mm 8mm 9mm repeat(5, 11mm);
        gap: 0 1.2mm; padding: 1mm 0; border-bottom: 0.5pt solid #555; }
.fila:nth-of-type(12n+13) { break-before: page; }
.fila dt { font: 7pt sans-serif; color: #333; }
.fila dd { margin: 0; overflow-wrap: anywhere; }
.fila .cifras { text-align: right; }
.fila .codigo-fila { grid-column: 1 / 4; display: flex; gap: 1.5mm; align-items: baseline; }
.fila .codigo { font-size: 8pt; white-space: normal; overflow-wrap: anywhere; }
.fila:not(:nth-of-type(12n+1)) :not(.codigo-fila) > dt { position: absolute; width: 1px; height: 1px;
                                    overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
.manias { margin: 1mm 0 0; font-style: italic; }
.etiqueta, th, .cifra small { font: 7pt sans-serif; color: #333; }
.datos { display: grid; grid-template-columns: repeat(5, 1fr); gap: 1mm 3mm; margin-top: 2mm; }
.dato { border-bottom: 0.5pt solid #555; }
.dato .etiqueta { display: block; }
.dato.ancho { grid-column: span 2; }
.cuerpo { display: grid; grid-template-columns: 118mm 1fr; gap: 0 4mm; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 0.5pt solid #555; padding: 0.5mm 1.2mm; text-align: left; vertical-align: middle; }
td.puntuacion { font-size: 12pt; font-weight: bold; text-align: center; width: 14mm; }
.cifra { display: inline-block; margin-right: 1.8mm; text-align: center; }
.cifra small { display: block; }
.casillas { display: grid; grid-template-columns: 1fr 1fr; gap: 1.5mm; }
.casilla { border: 0.8pt solid #000; padding: 0.8mm 1.5mm; min-height: 12mm; }
.casilla .valor { font-size: 14pt; font-weight: bold; }
.casilla .etiqueta { display: block; }
.salvaciones td.valor { font-weight: bold; text-align: center; width: 10mm; }
dl { margin: 0; display: grid; grid-template-columns: 34mm 1fr; gap: 0.6mm 2mm; }
dt { font: bold 7.5pt sans-serif; color: #333; padding-top: 0.4mm; }
dd { margin: 0; overflow-wrap: anywhere; }
ul { margin: 0; padding-left: 4mm; }
.notas { border: 0.8pt solid #000; margin-top: 1mm; }
.renglon { height: 7mm; border-bottom: 0.4pt solid #888; }
.renglon:last-child { border-bottom: none; }
.rehacer { margin: 1.5mm 0 0; font-size: 8.5pt; }
.codigo { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; white-space: nowrap; }
@media screen {
  body { font-size: 16px; padding: 0 3mm; }
  .hoja { padding: 8mm 0 12mm; border-bottom: 1px dashed #777; }
  .etiqueta, th, .cifra small, dt, .fila dt, .fila .codigo, h2, .rehacer { font-size: 14px; }
  td.puntuacion, .casilla .valor { font-size: 18px; }
  .resumen, .fila:last-of-type { margin-bottom: 8mm; }
}
@media screen and (max-width: 720px) {
  .datos { grid-template-columns: repeat(2, 1fr); }
  .cuerpo { grid-template-columns: 1fr; }
  dl { grid-template-columns: 1fr; }
  .fila { grid-template-columns: repeat(auto-fill, minmax(4.5em, 1fr)); gap: 1mm 2mm; }
  .fila .nombre dd { font-weight: bold; }
  .fila .nombre, .fila .codigo-fila { grid-column: 1 / -1; }
  .fila:not(:nth-of-type(12n+1)) :not(.codigo-fila) > dt { position: static; width: auto; height: auto;
                                      clip-path: none; }
  .fila .cifras { text-align: left; }
  .codigo { white-space: normal; overflow-wrap: anywhere; }
}
</style>
</head>
<body>
<main>
<h1 class="resumen">Resumen del grupo</h1>
)";

constexpr std::string_view document_tail = "</main>\n</body>\n</html>\n";

// Program text in UTF-8 with the characters HTML gives a meaning escaped.
struct HtmlEscapes {
  static constexpr ByteForms forms{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};
  // '"' and '&' differ in one bit, as do '<' and '>'.
  template <typename Bytes> static constexpr auto marked(typename Bytes::Word bytes) {
    return Bytes::unprintable(bytes) | Bytes::like(bytes, '&', 0x04) |
           Bytes::like(bytes, '>', 0x02);
  }
};

GUERRERO_FORCE_INLINE inline void add_text(SheetBuffer &out, std::string_view cp437_text) {
  out.add_text<HtmlEscapes>(cp437_text);
}

GUERRERO_FORCE_INLINE inline void append_heading(SheetBuffer &out, const Warrior &w) {
  out += "<h1>";
  add_text(out, w.name);
  out += "</h1>\n";
  bool first = true;
  record::each_quirk(w, [&](std::string_view quirk) GUERRERO_FORCE_INLINE {
    if (first) {
      out += "<p class=\"manias\">";
    } else {
      out += " · ";
    }
    first = false;
    add_text(out, quirk);
  });
  if (!first) {
    out += "</p>\n";
  }
}

template <Markup label, Markup kind = "dato">
constexpr const auto &datum_opening =
    joined<"<div class=\"", kind, "\"><span class=\"etiqueta\">", label, "</span>">;

template <Markup label, Markup kind = "dato">
GUERRERO_FORCE_INLINE inline void append_text_datum(SheetBuffer &out, std::string_view cp437_text) {
  out += datum_opening<label, kind>;
  add_text(out, cp437_text);
  out += "</div>\n";
}

template <Markup label, Markup unit = "">
GUERRERO_FORCE_INLINE inline void append_number_datum(SheetBuffer &out, float value) {
  out += datum_opening<label>;
  out.add_number(value);
  out += joined<unit, "</div>\n">;
}

GUERRERO_FORCE_INLINE inline void append_data(SheetBuffer &out, const Warrior &w) {
  out += "<div class=\"datos\">\n";
  append_text_datum<"Raza">(out, w.race);
  append_text_datum<"Sexo">(out, w.sex);
  append_number_datum<"Edad", " años">(out, w.age_years);
  append_number_datum<"Peso", " kg">(out, w.weight_kg);
  append_number_datum<"Altura", " cm">(out, w.height_cm);
  out += datum_opening<"Categoría">;
  out += "Guerrero</div>\n";
  append_text_datum<"Alineamiento", "dato ancho">(out, w.alignment);
  append_number_datum<"Nivel">(out, w.level);
  append_number_datum<"Experiencia", " exp.">(out, w.experience);
  out += "</div>\n";
}

// What each figure beside an ability score stands for, in the order the
// ability's table gives them.
struct AbilityRow {
  std::string_view opening;
  std::span<const PaddedPiece> figure_openings;
};

// A figure's label, with the markup that opens the figure.
template <Markup label>
constexpr PaddedPiece figure_opening{
    view_of(joined<"<span class=\"cifra\"><small>", label, "</small>">)};

constexpr std::array<PaddedPiece, 6> strength_figures = {
    figure_opening<"Ataque">,      figure_opening<"Daño">,    figure_opening<"Carga kg">,
    figure_opening<"Levantar kg">, figure_opening<"Puertas">, figure_opening<"Barrotes">};
constexpr std::array<PaddedPiece, 3> dexterity_figures = {
    figure_opening<"Sorpresa">, figure_opening<"Proyectiles">, figure_opening<"Defensa">};
constexpr std::array<PaddedPiece, 5> constitution_figures = {
    figure_opening<"PG">, figure_opening<"Choque">, figure_opening<"Resurrección">,
    figure_opening<"Veneno">, figure_opening<"Regeneración">};
constexpr std::array<PaddedPiece, 1> intelligence_figures = {figure_opening<"Lenguas">};
constexpr std::array<PaddedPiece, 1> wisdom_figures = {figure_opening<"Defensa mágica">};
constexpr std::array<PaddedPiece, 3> charisma_figures = {
    figure_opening<"Seguidores">, figure_opening<"Lealtad">, figure_opening<"Reacción">};
constexpr std::array<PaddedPiece, 2> luck_figures = {figure_opening<"Bonificación">,
                                                     figure_opening<"Probabilidad">};

// An ability's label, with the markup of its row before its score.
template <Markup label>
constexpr const auto &ability_opening =
    joined<"<tr><th scope=\"row\">", label, "</th><td class=\"puntuacion\">">;

constexpr std::array<AbilityRow, 7> ability_rows = {{
    {view_of(ability_opening<"Fuerza">), strength_figures},
    {view_of(ability_opening<"Destreza">), dexterity_figures},
    {view_of(ability_opening<"Constitución">), constitution_figures},
    {view_of(ability_opening<"Inteligencia">), intelligence_figures},
    {view_of(ability_opening<"Sabiduría">), wisdom_figures},
    {view_of(ability_opening<"Carisma">), charisma_figures},
    {view_of(ability_opening<"Suerte">), luck_figures},
}};

constexpr const char none[] = "—";

// Each word of a text of a few words between blanks, found byte by byte:
// a search for each blank would cost more than the whole text.
template <typename Each>
GUERRERO_FORCE_INLINE inline void each_word(std::string_view text, Each each) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == ' ') {
      if (at > start) {
        each(text.substr(start, at - start));
      }
      start = at + 1;
    }
  }
  if (start < text.size()) {
    each(text.substr(start));
  }
}

// The table's figures, each under what it stands for; a dash where the
// table has no row for the score.
GUERRERO_FORCE_INLINE inline void append_figures(SheetBuffer &out, std::string_view figures,
                                                 std::span<const PaddedPiece> openings) {
  if (figures.empty()) {
    out += none;
    return;
  }
  std::size_t figure = 0;
  each_word(figures, [&](std::string_view text) GUERRERO_FORCE_INLINE {
    out += figure < openings.size() ? openings[figure] : figure_opening<"">;
    add_text(out, text);
    out += "</span>";
    ++figure;
  });
}

// The figures' cell, which ends the ability's row.
GUERRERO_FORCE_INLINE inline void append_figures_cell(SheetBuffer &out, std::string_view figures,
                                                      std::span<const PaddedPiece> openings) {
  out += "</td><td>";
  append_figures(out, figures, openings);
  out += "</td></tr>\n";
}

// The rows of the built-in ability tables as a sheet writes them, written
// once: each of a warrior's rows is then one copy instead of some twenty
// pieces. A strength row holds what follows the score, which its
// percentile makes one of many; every other row holds its score as well,
// the number the table gives the row.
class WrittenAbilityRows {
public:
  WrittenAbilityRows() {
    SheetBuffer::Room room;
    for (std::size_t ability = 0; ability < tables_.size(); ++ability) {
      for (std::size_t row = 0; row < tables_[ability].size(); ++row) {
        const std::size_t start = text_.size();
        SheetBuffer out(text_, room);
        write(out, ability, row);
        out.flush();
        places_[ability][row] = {start, text_.size() - start};
      }
    }
  }

  // The row written for an ability's row of the table and the text the
  // warrior holds, or nothing when the text is not that row's.
  std::string_view row(std::size_t ability, std::size_t row, std::string_view text) const {
    const std::span<const std::string_view> table = tables_[ability];
    if (row >= table.size() || table[row].data() != text.data() ||
        table[row].size() != text.size()) {
      return {};
    }
    const Place &place = places_[ability][row];
    return {text_.data() + place.start, place.length};
  }

private:
  struct Place {
    std::size_t start = 0;
    std::size_t length = 0;
  };

  void write(SheetBuffer &out, std::size_t ability, std::size_t row) const {
    const AbilityRow &markup = ability_rows[ability];
    if (ability != 0) {
      out += markup.opening;
      out.add_number(static_cast<float>(row));
    }
    append_figures_cell(out, tables_[ability][row], markup.figure_openings);
  }

  static constexpr std::size_t most_rows = AbilityTables{}.strength.size();
  const AbilityTables &abilities_ = built_in_tables().abilities;
  std::array<std::span<const std::string_view>, ability_rows.size()> tables_ = {
      abilities_.strength, abilities_.dexterity, abilities_.constitution, abilities_.intelligence,
      abilities_.wisdom,   abilities_.charisma,  abilities_.luck};
  std::string text_;
  std::array<std::array<Place, most_rows>, ability_rows.size()> places_{};
};

const WrittenAbilityRows &written_ability_rows() {
  static const WrittenAbilityRows rows;
  return rows;
}

// The table row of a score that is a whole number, or one past every table.
std::size_t row_of_score(float score) {
  constexpr std::size_t past_every_table = AbilityTables{}.strength.size();
  if (!(score >= 0 && score < static_cast<float>(past_every_table))) {
    return past_every_table;
  }
  const auto row = static_cast<std::size_t>(score);
  return static_cast<float>(row) == score ? row : past_every_table;
}

GUERRERO_FORCE_INLINE inline void append_abilities(SheetBuffer &out, const Warrior &w,
                                                   const SheetFigures &figures) {
  const std::array<float, 7> scores = {w.strength, w.dexterity, w.constitution, w.intelligence,
                                       w.wisdom,   w.charisma,  w.luck};
  const auto &texts = figures.ability_texts;
  const WrittenAbilityRows &written = written_ability_rows();
  out += "<div><h2>Características</h2>\n<table class=\"caracteristicas\">\n";
  out += ability_rows[0].opening;
  // "18/76" and the like, in the one form all the sheets share.
  append_strength(out, w);
  const auto strength_row = static_cast<std::size_t>(std::max(figures.strength_row, 0));
  if (const std::string_view rest = written.row(0, strength_row, texts[0]); !rest.empty()) {
    out += rest;
  } else {
    append_figures_cell(out, texts[0], ability_rows[0].figure_openings);
  }
  for (std::size_t ability = 1; ability < ability_rows.size(); ++ability) {
    const float score = scores[ability];
    if (const std::string_view row = written.row(ability, row_of_score(score), texts[ability]);
        !row.empty()) {
      out += row;
    } else {
      out += ability_rows[ability].opening;
      out.add_number(score);
      append_figures_cell(out, texts[ability], ability_rows[ability].figure_openings);
    }
  }
  out += ability_opening<"Apariencia">;
  out.add_number(w.appearance);
  out += "</td><td>—</td></tr>\n</table>\n</div>\n";
}

template <Markup label> GUERRERO_FORCE_INLINE inline void open_box(SheetBuffer &out) {
  out += joined<"<div class=\"casilla\"><span class=\"etiqueta\">", label,
                "</span><span class=\"valor\">">;
}

template <Markup label>
GUERRERO_FORCE_INLINE inline void append_box(SheetBuffer &out, float value) {
  open_box<label>(out);
  out.add_number(value);
  out += "</span></div>\n";
}

using SavingThrowOpenings = std::array<std::string_view, record::saving_throw_count>;

// The five saving throws, each between its opening and the closing, or "—"
// for a warrior whose level gives none. Unrolled, so that each opening goes
// across as a piece of known length.
GUERRERO_FORCE_INLINE inline void
append_saving_throw_figures(SheetBuffer &out, const SavingThrowOpenings &openings,
                            const std::optional<record::SavingThrows> &figures,
                            std::string_view closing) {
#pragma GCC unroll 5
  for (std::size_t throw_kind = 0; throw_kind < openings.size(); ++throw_kind) {
    out += openings[throw_kind];
    if (figures) {
      out.add_number(static_cast<float>((*figures)[throw_kind]));
    } else {
      out += none;
    }
    out += closing;
  }
}

template <Markup label>
constexpr const auto &saving_throw_opening =
    joined<"<tr><th scope=\"row\">", label, "</th><td class=\"valor\">">;

constexpr SavingThrowOpenings saving_throw_openings = {
    view_of(saving_throw_opening<"Parálisis, veneno o muerte mágica">),
    view_of(saving_throw_opening<"Vara, cayado o varita">),
    view_of(saving_throw_opening<"Petrificación o polimorfia">),
    view_of(saving_throw_opening<"Aliento">), view_of(saving_throw_opening<"Conjuros">)};

GUERRERO_FORCE_INLINE inline void
append_saving_throws(SheetBuffer &out, const std::optional<record::SavingThrows> &figures) {
  out += "<h2>Tiradas de salvación</h2>\n<table class=\"salvaciones\">\n";
  append_saving_throw_figures(out, saving_throw_openings, figures, "</td></tr>\n"sv);
  out += "</table>\n";
}

// A cell's label, with the markup that opens the cell: its class, if any,
// and its label.
template <Markup label, Markup opening = "<div>">
constexpr const auto &cell_opening = joined<opening, "<dt>", label, "</dt><dd>">;

template <Markup label>
constexpr const auto &figure_cell_opening = cell_opening<label, "<div class=\"cifras\">">;

constexpr SavingThrowOpenings saving_throw_cell_openings = {
    view_of(figure_cell_opening<"Parál.">), view_of(figure_cell_opening<"Vara">),
    view_of(figure_cell_opening<"Petrif.">), view_of(figure_cell_opening<"Aliento">),
    view_of(figure_cell_opening<"Conjuros">)};

// The saving throws as a sheet writes them in both its places, the
// summary's cells and the table, for each text of throws, written the first
// time the text comes and then kept: every warrior's throws are one of the
// few rows of the level table. A text is known by its bytes, so that one in
// a string that changes is never taken for another.
class WrittenSavingThrows {
public:
  struct Written {
    std::string cells;
    std::string table;
  };

  // What is kept for the text, written now if the text is new; none for a
  // text too long to keep, or a new one once every place is taken.
  const Written *find(std::string_view text) {
    const std::optional<Key> key = key_of(text);
    if (!key) {
      return nullptr;
    }
    std::size_t slot = key->slot();
    for (std::size_t probe = 0; probe < slots_.size(); ++probe) {
      Slot &kept = slots_[slot];
      if (!kept.key) {
        kept.key = key;
        write(kept.written, text);
        return &kept.written;
      }
      if (*kept.key == *key) {
        return &kept.written;
      }
      slot = (slot + 1) % slots_.size();
    }
    return nullptr;
  }

private:
  static constexpr std::size_t slot_count = 16;

  // A text of up to sixteen bytes, as its length and two words: its first
  // eight bytes and its last eight, which overlap in a text shorter than
  // sixteen, or its bytes one by one in a text shorter than eight.
  struct Key {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::size_t length = 0;

    bool operator==(const Key &) const = default;
    std::size_t slot() const {
      constexpr std::uint64_t spread = 0x9E3779B97F4A7C15U;
      return static_cast<std::size_t>(((first ^ (last << 1U) ^ length) * spread) >> 32U) %
             slot_count;
    }
  };

  static std::optional<Key> key_of(std::string_view text) {
    constexpr std::size_t word = sizeof(std::uint64_t);
    Key key{0, 0, text.size()};
    if (text.size() > 2 * word) {
      return std::nullopt;
    }
    if (text.size() >= word) {
      std::memcpy(&key.first, text.data(), word);
      std::memcpy(&key.last, text.data() + text.size() - word, word);
    } else {
      for (std::size_t at = 0; at < text.size(); ++at) {
        key.first |= std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at);
      }
    }
    return key;
  }

  static void write(Written &written, std::string_view text) {
    const std::optional<record::SavingThrows> figures = record::saving_throws(text);
    SheetBuffer::Room room;
    SheetBuffer cells(written.cells, room);
    append_saving_throw_figures(cells, saving_throw_cell_openings, figures, "</dd></div>"sv);
    cells.flush();
    SheetBuffer table(written.table, room);
    append_saving_throws(table, figures);
    table.flush();
  }

  struct Slot {
    std::optional<Key> key;
    Written written;
  };
  std::array<Slot, slot_count> slots_;
};

// A warrior's saving throws in each place of the sheet: copied whole from
// what is kept, or else written figure by figure.
class SheetSavingThrows {
public:
  explicit SheetSavingThrows(std::string_view text) {
    thread_local WrittenSavingThrows kept;
    written_ = kept.find(text);
    if (written_ == nullptr) {
      figures_ = record::saving_throws(text);
    }
  }

  GUERRERO_FORCE_INLINE void append_cells(SheetBuffer &out) const {
    if (written_ != nullptr) {
      out += std::string_view(written_->cells);
    } else {
      append_saving_throw_figures(out, saving_throw_cell_openings, figures_, "</dd></div>"sv);
    }
  }

  GUERRERO_FORCE_INLINE void append_table(SheetBuffer &out) const {
    if (written_ != nullptr) {
      out += std::string_view(written_->table);
    } else {
      append_saving_throws(out, figures_);
    }
  }

private:
  const WrittenSavingThrows::Written *written_ = nullptr;
  std::optional<record::SavingThrows> figures_;
};

// Hit points as rolled beside an empty box for the ones left in play.
GUERRERO_FORCE_INLINE inline void append_combat(SheetBuffer &out, const Warrior &w,
                                                const SheetSavingThrows &saving_throws) {
  out += "<div><h2>Combate</h2>\n<div class=\"casillas\">\n";
  append_box<"Puntos de golpe">(out, w.hit_points);
  open_box<"Puntos de golpe actuales">(out);
  out += "</span></div>\n";
  append_box<"GAC0">(out, w.thac0);
  append_box<"CA (DES, armadura y estilo)">(out, w.armour_class);
  out += "</div>\n";
  saving_throws.append_table(out);
  out += "</div>\n";
}

template <Markup label> GUERRERO_FORCE_INLINE inline void append_item(SheetBuffer &out) {
  out += joined<"<dt>", label, "</dt><dd>">;
}

template <Markup label>
GUERRERO_FORCE_INLINE inline void append_text_item(SheetBuffer &out, std::string_view cp437_text) {
  append_item<label>(out);
  if (cp437_text.empty()) {
    out += none;
  } else {
    add_text(out, cp437_text);
  }
  out += "</dd>\n";
}

// A list's entries joined by `between`, or a dash for none.
template <Markup label, typename EachText>
GUERRERO_FORCE_INLINE inline void append_list_item(SheetBuffer &out, std::string_view between,
                                                   EachText each_text) {
  append_item<label>(out);
  bool first = true;
  each_text([&](std::string_view text) GUERRERO_FORCE_INLINE {
    if (!first) {
      out += between;
    }
    first = false;
    add_text(out, text);
  });
  if (first) {
    out += none;
  }
  out += "</dd>\n";
}

template <typename Texts> auto each_of(const Texts &texts) {
  return [&texts](auto each) GUERRERO_FORCE_INLINE {
    for (const std::string_view text : texts) {
      each(text);
    }
  };
}

GUERRERO_FORCE_INLINE inline void append_equipment(SheetBuffer &out, const Warrior &w) {
  out += "<h2>Armas y equipo</h2>\n<dl>\n";
  append_text_item<"Especialización">(out, w.specialization);
  if (!w.second_specialization.empty()) {
    append_text_item<"Segunda especialización">(out, w.second_specialization);
  }
  append_text_item<"Estilo de lucha">(out, w.fighting_style);
  append_list_item<"Armas que domina">(
      out, ", ", each_of(record::entries(w.proficient_weapons, w.proficient_weapon_count)));
  append_text_item<"Armadura">(out, w.armour);
  append_list_item<"Objetos mágicos">(out, "; ",
                                      each_of(record::entries(w.magic_items, w.item_count)));
  out += "</dl>\n";
}

GUERRERO_FORCE_INLINE inline void append_background(SheetBuffer &out, const Warrior &w) {
  out += "<h2>Aptitudes</h2>\n<dl>\n";
  append_list_item<"Lenguas">(
      out, ", ", [&](auto each) GUERRERO_FORCE_INLINE { record::each_language(w, each); });
  append_list_item<"Pericias">(out, ", ",
                               each_of(record::entries(w.proficiencies, w.proficiency_slots)));
  append_list_item<"Habilidades raciales">(
      out, "; ", [&](auto each) GUERRERO_FORCE_INLINE { record::each_racial_ability(w, each); });
  out += "</dl>\n";
}

// Ruled lines to write on.
GUERRERO_FORCE_INLINE inline void append_notes(SheetBuffer &out) {
  constexpr int lines = 6;
  out += "<h2>Notas</h2>\n<div class=\"notas\">";
  for (int line = 0; line < lines; ++line) {
    out += "<div class=\"renglon\"></div>";
  }
  out += "</div>\n";
}

// The code in a form that no line breaks at its dashes.
GUERRERO_FORCE_INLINE inline void append_code(SheetBuffer &out, std::string_view code) {
  out += "<span class=\"codigo\">";
  out += code;
  out += "</span>";
}

// What makes the warrior again, from the command line or the web page.
GUERRERO_FORCE_INLINE inline void append_remaking(SheetBuffer &out, std::string_view code) {
  if (code.empty()) {
    out += "<p class=\"rehacer\">Este guerrero no tiene código.</p>\n";
    return;
  }
  out += "<p class=\"rehacer\">Código: ";
  append_code(out, code);
  out += ". Se rehace con <code class=\"codigo\">guerrero --code ";
  out += code;
  out += "</code> o en la página del programa, con <code class=\"codigo\">#codigo=";
  out += code;
  out += "</code> al final de su dirección.</p>\n";
}

template <Markup label, Markup opening = "<div>">
GUERRERO_FORCE_INLINE inline void append_text_cell(SheetBuffer &out, std::string_view cp437_text) {
  out += cell_opening<label, opening>;
  add_text(out, cp437_text);
  out += "</dd></div>";
}

template <Markup label>
GUERRERO_FORCE_INLINE inline void append_number_cell(SheetBuffer &out, float value) {
  out += figure_cell_opening<label>;
  out.add_number(value);
  out += "</dd></div>";
}

// The warrior's row of the party's summary, labelled cell by cell, so that
// a row read alone, or on a phone as a card, still says what each figure is.
GUERRERO_FORCE_INLINE inline void append_summary_row(SheetBuffer &out, const Warrior &w,
                                                     std::string_view code,
                                                     const SheetSavingThrows &throws) {
  out += "<dl class=\"fila\">";
  append_text_cell<"Nombre", "<div class=\"nombre\">">(out, w.name);
  append_text_cell<"Raza">(out, w.race);
  append_text_cell<"Sexo">(out, w.sex);
  append_number_cell<"Nivel">(out, w.level);
  append_number_cell<"PG">(out, w.hit_points);
  append_number_cell<"CA">(out, w.armour_class);
  append_number_cell<"GAC0">(out, w.thac0);
  throws.append_cells(out);
  out += cell_opening<"Código", "<div class=\"codigo-fila\">">;
  if (code.empty()) {
    out += none;
  } else {
    append_code(out, code);
  }
  out += "</dd></div></dl>\n";
}

} // namespace

void append_html_head(std::string &out) {
  out += document_head;
}

void append_html_tail(std::string &out) {
  out += document_tail;
}

void append_html_sheet(std::string &whole_output, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  const WarriorCode code(finished.origin);
  const SheetSavingThrows saving_throws(w.saving_throws);
  SheetBuffer::Room room;
  SheetBuffer out(whole_output, room);
  append_summary_row(out, w, code.text(), saving_throws);
  out += "<section class=\"hoja\">\n";
  append_heading(out, w);
  append_data(out, w);
  out += "<div class=\"cuerpo\">\n";
  append_abilities(out, w, finished.figures);
  append_combat(out, w, saving_throws);
  out += "</div>\n";
  append_equipment(out, w);
  append_background(out, w);
  append_notes(out);
  append_remaking(out, code.text());
  out += "</section>\n";
  out.flush();
}

} // namespace guerrero
