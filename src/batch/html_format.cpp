/*
 * Writes warriors as one Spanish HTML page laid out for printing, by appending to a string that
 * the caller owns. Head and tail frame the page, and each warrior adds one section in between,
 * built block by block in reading order. Text from the warrior record is in code page 437 and goes
 * through append_text, which escapes and converts it; labels, units and separators are already
 * UTF-8 and are appended untouched. Several helpers leave an element open for their caller to fill
 * and close, so the order of the appends is what keeps the tags balanced.
 */
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "batch/sheet_formats.hpp"
#include "batch/sheet_text.hpp"
#include "batch/warrior_record.hpp"
#include "console/text_console.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// Every sheet fits the printable area of both A4 and US Letter: the
// narrower width of the one and the shorter height of the other, less the
// margins. Black on white with grey only for labels and rules, so that it
// reads as well from a printer without colour.
constexpr std::string_view document_head = R"(<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<title>Guerreros</title>
<style>
@page { margin: 12mm; }
* { box-sizing: border-box; }
html { color: #000; background: #fff; }
body { margin: 0; font: 9.5pt/1.3 "DejaVu Serif", "Liberation Serif", Georgia, serif; }
.hoja { width: 184mm; margin: 0 auto; break-inside: avoid; }
.hoja + .hoja { break-before: page; }
@media screen { .hoja { padding: 8mm 0 12mm; border-bottom: 1px dashed #777; } }
h1 { font-size: 20pt; margin: 0; border-bottom: 1.5pt solid #000; overflow-wrap: anywhere; }
h2 { font: bold 8pt sans-serif; text-transform: uppercase; letter-spacing: 0.06em;
     margin: 3mm 0 1mm; border-bottom: 0.5pt solid #555; }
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
</style>
</head>
<body>
)";

// Closes the two elements that document_head leaves open.
constexpr std::string_view document_tail = "</body>\n</html>\n";

// Program text in UTF-8 with the characters HTML gives a meaning escaped.
void append_text(std::string &out, std::string_view cp437_text) {
  // Everything before `start` is already written. For "A&B" the loop writes "A" and "&amp;", moves
  // `start` to 2, and the "B" follows after the loop.
  std::size_t start = 0;
  // The raw bytes can be searched before conversion because these four characters have the same
  // single-byte codes in code page 437 as in ASCII.
  for (std::size_t at = cp437_text.find_first_of("&<>\""); at != std::string_view::npos;
       at = cp437_text.find_first_of("&<>\"", start)) {
    cp437::append_utf8(out, cp437_text.substr(start, at - start));
    switch (cp437_text[at]) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    // The search stops at four characters only, so the one left for this case is the double quote.
    default:
      out += "&quot;";
      break;
    }
    // Steps past the escaped character; without this the search would find the same one again and
    // never end.
    start = at + 1;
  }
  // Writes the whole text when nothing needed escaping, and nothing when the last character was an
  // escaped one.
  cp437::append_utf8(out, cp437_text.substr(start));
}

void append_heading(std::string &out, const Warrior &w) {
  out += "<h1>";
  append_text(out, w.name);
  out += "</h1>\n";
  // The first quirk opens the paragraph and later ones bring the separator, so a warrior without
  // quirks gets no empty paragraph. `first` still being true afterwards means there is nothing to
  // close.
  bool first = true;
  record::each_quirk(w, [&](std::string_view quirk) {
    out += first ? "<p class=\"manias\">" : " · ";
    first = false;
    append_text(out, quirk);
  });
  if (!first) {
    out += "</p>\n";
  }
}

// Leaves the div open after the label: the caller must append the value and then the closing tag.
// The label is not escaped, so it has to be UTF-8 that is valid HTML as it stands.
void open_datum(std::string &out, std::string_view label, bool wide = false) {
  out += wide ? "<div class=\"dato ancho\">" : "<div class=\"dato\">";
  out += "<span class=\"etiqueta\">";
  out += label;
  out += "</span>";
}

void append_text_datum(std::string &out, std::string_view label, std::string_view cp437_text,
                       bool wide = false) {
  open_datum(out, label, wide);
  append_text(out, cp437_text);
  out += "</div>\n";
}

// The unit follows the number directly, so it brings its own leading blank, as " kg" does.
void append_number_datum(std::string &out, std::string_view label, float value,
                         std::string_view unit = {}) {
  open_datum(out, label);
  append_sheet_number(out, value);
  out += unit;
  out += "</div>\n";
}

// The style sheet lays these out in a grid of five columns. Race to height fill the first row;
// category, the double-width alignment, level and experience fill the second, 1 + 2 + 1 + 1.
// Adding or widening a datum shifts that arrangement.
void append_data(std::string &out, const Warrior &w) {
  out += "<div class=\"datos\">\n";
  append_text_datum(out, "Raza", w.race);
  append_text_datum(out, "Sexo", w.sex);
  append_number_datum(out, "Edad", w.age_years, " años");
  append_number_datum(out, "Peso", w.weight_kg, " kg");
  append_number_datum(out, "Altura", w.height_cm, " cm");
  // The category is the same on every sheet, so the fixed word is written together with the
  // closing tag.
  open_datum(out, "Categoría");
  out += "Guerrero</div>\n";
  append_text_datum(out, "Alineamiento", w.alignment, true);
  append_number_datum(out, "Nivel", w.level);
  append_number_datum(out, "Experiencia", w.experience, " exp.");
  out += "</div>\n";
}

// What each figure beside an ability score stands for, in the order the
// ability's table gives them.
struct AbilityRow {
  std::string_view label;
  // A view of one of the arrays below, which have static storage and so outlive it.
  std::span<const std::string_view> figure_labels;
};

// Labels are matched to figures by position alone, so a change of order here puts a wrong label
// over a figure without any error.
constexpr std::array<std::string_view, 6> strength_figures = {"Ataque",      "Daño",    "Carga kg",
                                                              "Levantar kg", "Puertas", "Barrotes"};
constexpr std::array<std::string_view, 3> dexterity_figures = {"Sorpresa", "Proyectiles",
                                                               "Defensa"};
constexpr std::array<std::string_view, 5> constitution_figures = {"PG", "Choque", "Resurrección",
                                                                  "Veneno", "Regeneración"};
constexpr std::array<std::string_view, 1> intelligence_figures = {"Lenguas"};
constexpr std::array<std::string_view, 1> wisdom_figures = {"Defensa mágica"};
constexpr std::array<std::string_view, 3> charisma_figures = {"Seguidores", "Lealtad", "Reacción"};
constexpr std::array<std::string_view, 2> luck_figures = {"Bonificación", "Probabilidad"};

// The order is shared with `scores` in append_abilities and with the ability texts of
// SheetFigures, all read with the same index. Strength has to stay first because
// append_ability_row picks it out by index 0.
constexpr std::array<AbilityRow, 7> ability_rows = {{
    {"Fuerza", strength_figures},
    {"Destreza", dexterity_figures},
    {"Constitución", constitution_figures},
    {"Inteligencia", intelligence_figures},
    {"Sabiduría", wisdom_figures},
    {"Carisma", charisma_figures},
    {"Suerte", luck_figures},
}};

// The table's figures, each under what it stands for.
void append_figures(std::string &out, std::string_view figures,
                    std::span<const std::string_view> labels) {
  // Position of the current figure, which selects its label.
  std::size_t figure = 0;
  record::each_part(figures, " ", [&](std::string_view text) {
    out += "<span class=\"cifra\"><small>";
    // A text with more figures than labels still shows them all: with one label, a second figure
    // gets an empty caption instead of a read past the end of the span.
    out += figure < labels.size() ? labels[figure] : "";
    out += "</small>";
    append_text(out, text);
    out += "</span>";
    ++figure;
  });
}

void append_ability_row(std::string &out, const AbilityRow &row, const Warrior &w,
                        std::size_t ability, float score, std::string_view figures) {
  out += "<tr><th scope=\"row\">";
  out += row.label;
  out += "</th><td class=\"puntuacion\">";
  // Strength is written from the whole warrior rather than from one number, so `score` is not used
  // for this row.
  if (ability == 0) {
    append_strength(out, w);
  } else {
    append_sheet_number(out, score);
  }
  out += "</td><td>";
  append_figures(out, figures, row.figure_labels);
  out += "</td></tr>\n";
}

void append_abilities(std::string &out, const Warrior &w, const SheetFigures &figures) {
  // Must keep the order of ability_rows: the loop below takes label, score and figures with one
  // index from 0 to 6.
  const std::array<float, 7> scores = {w.strength, w.dexterity, w.constitution, w.intelligence,
                                       w.wisdom,   w.charisma,  w.luck};
  out += "<div><h2>Características</h2>\n<table class=\"caracteristicas\">\n";
  for (std::size_t ability = 0; ability < ability_rows.size(); ++ability) {
    append_ability_row(out, ability_rows[ability], w, ability, scores[ability],
                       figures.ability_texts[ability]);
  }
  // Appearance has no figures and no place in ability_rows, so its row is written by hand, with an
  // empty third cell to keep the table's three columns.
  out += "<tr><th scope=\"row\">Apariencia</th><td class=\"puntuacion\">";
  append_sheet_number(out, w.appearance);
  out += "</td><td></td></tr>\n</table>\n</div>\n";
}

// A null `value` gives a box with its label and room to write in. A value of zero is still a value
// and is printed.
void append_box(std::string &out, std::string_view label, const float *value) {
  out += "<div class=\"casilla\"><span class=\"etiqueta\">";
  out += label;
  out += "</span><span class=\"valor\">";
  if (value != nullptr) {
    append_sheet_number(out, *value);
  }
  out += "</span></div>\n";
}

// The labels follow the order of the figures from record::saving_throws, since both are read with
// the same index.
constexpr std::array<std::string_view, record::saving_throw_count> saving_throw_labels = {
    "Parálisis, veneno o muerte mágica", "Vara, cayado o varita", "Petrificación o polimorfia",
    "Aliento", "Conjuros"};

void append_saving_throws(std::string &out, const Warrior &w) {
  out += "<h2>Tiradas de salvación</h2>\n<table class=\"salvaciones\">\n";
  const auto figures = record::saving_throws(w);
  for (std::size_t throw_kind = 0; throw_kind < saving_throw_labels.size(); ++throw_kind) {
    out += "<tr><th scope=\"row\">";
    out += saving_throw_labels[throw_kind];
    out += "</th><td class=\"valor\">";
    // Without figures the rows keep their labels and the value cells stay blank, so the table has
    // the same shape on every sheet.
    if (figures) {
      append_sheet_number(out, static_cast<float>((*figures)[throw_kind]));
    }
    out += "</td></tr>\n";
  }
  out += "</table>\n";
}

// Hit points as rolled beside an empty box for the ones left in play.
void append_combat(std::string &out, const Warrior &w) {
  // Opens two divs: the inner one closes after the four boxes, the outer one only after the saving
  // throws, which keeps both in a single column of the sheet.
  out += "<div><h2>Combate</h2>\n<div class=\"casillas\">\n";
  append_box(out, "Puntos de golpe", &w.hit_points);
  append_box(out, "Puntos de golpe actuales", nullptr);
  append_box(out, "GAC0", &w.thac0);
  append_box(out, "CA (DES, armadura y estilo)", &w.armour_class);
  out += "</div>\n";
  append_saving_throws(out, w);
  out += "</div>\n";
}

// Leaves the dd element open for the caller to fill and close.
void append_item(std::string &out, std::string_view label) {
  out += "<dt>";
  out += label;
  out += "</dt><dd>";
}

// Already UTF-8, so it is appended directly; append_text would take each of its bytes for a code
// page 437 character.
constexpr std::string_view none = "—";

void append_text_item(std::string &out, std::string_view label, std::string_view cp437_text) {
  append_item(out, label);
  if (cp437_text.empty()) {
    out += none;
  } else {
    append_text(out, cp437_text);
  }
  out += "</dd>\n";
}

// A list's entries joined by `between`, or a dash for none.
template <typename EachText>
void append_list_item(std::string &out, std::string_view label, std::string_view between,
                      EachText each_text) {
  append_item(out, label);
  // Cleared by the first entry, even an empty one, so the dash below appears only when `each_text`
  // hands over nothing at all.
  bool first = true;
  each_text([&](std::string_view text) {
    if (!first) {
      out += between;
    }
    first = false;
    append_text(out, text);
  });
  if (first) {
    out += none;
  }
  out += "</dd>\n";
}

template <typename Texts> auto each_of(const Texts &texts) {
  // The returned function holds a reference to `texts`, not a copy. A temporary passed in lives
  // until the end of the full expression, which is enough for use as an argument of
  // append_list_item; keeping the function for later would leave the reference dangling.
  return [&texts](auto each) {
    for (const std::string_view text : texts) {
      each(text);
    }
  };
}

void append_equipment(std::string &out, const Warrior &w) {
  out += "<h2>Armas y equipo</h2>\n<dl>\n";
  append_text_item(out, "Especialización", w.specialization);
  // Unlike the other items, which show a dash when empty, this one is left out altogether.
  if (!w.second_specialization.empty()) {
    append_text_item(out, "Segunda especialización", w.second_specialization);
  }
  append_text_item(out, "Estilo de lucha", w.fighting_style);
  append_list_item(out, "Armas que domina", ", ",
                   each_of(record::entries(w.proficient_weapons, w.proficient_weapon_count)));
  append_text_item(out, "Armadura", w.armour);
  append_list_item(out, "Objetos mágicos", "; ",
                   each_of(record::entries(w.magic_items, w.item_count)));
  out += "</dl>\n";
}

void append_background(std::string &out, const Warrior &w) {
  out += "<h2>Aptitudes</h2>\n<dl>\n";
  append_list_item(out, "Lenguas", ", ", [&](auto each) { record::each_language(w, each); });
  // The number of slots serves as the number of entries to show.
  append_list_item(out, "Pericias", ", ",
                   each_of(record::entries(w.proficiencies, w.proficiency_slots)));
  append_list_item(out, "Habilidades raciales", "; ",
                   [&](auto each) { record::each_racial_ability(w, each); });
  out += "</dl>\n";
}

// Ruled lines to write on.
void append_notes(std::string &out) {
  constexpr int lines = 6;
  out += "<h2>Notas</h2>\n<div class=\"notas\">";
  for (int line = 0; line < lines; ++line) {
    out += "<div class=\"renglon\"></div>";
  }
  out += "</div>\n";
}

} // namespace

// SheetWriter calls this once, before the first sheet.
void append_html_head(std::string &out) {
  out += document_head;
}

// Called once, after the last sheet. SheetWriter starts the document first if no warrior came, so
// an empty batch still gives a complete page.
void append_html_tail(std::string &out) {
  out += document_tail;
}

// The sections have to remain direct siblings: the page break comes from the style rule for one
// .hoja right after another, so the first sheet does not start with a blank page.
void append_html_sheet(std::string &out, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  out += "<section class=\"hoja\">\n";
  append_heading(out, w);
  append_data(out, w);
  // A grid of two columns, 118 mm and the rest, which is 62 mm of the 184 mm after the 4 mm gap.
  // It expects exactly two children, so append_abilities and append_combat each write one outer
  // div.
  out += "<div class=\"cuerpo\">\n";
  append_abilities(out, w, finished.figures);
  append_combat(out, w);
  out += "</div>\n";
  append_equipment(out, w);
  append_background(out, w);
  append_notes(out);
  out += "</section>\n";
}

} // namespace guerrero
