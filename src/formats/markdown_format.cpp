#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "formats/sheet_formats.hpp"
#include "formats/sheet_text.hpp"
#include "generation/warrior_code.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

// The characters Markdown would take for markup, looked up by byte: a
// batch runs every character of every sheet through here.
constexpr std::array<bool, 256> markdown_specials = [] {
  std::array<bool, 256> specials{};
  for (const char special : std::string_view("\\`*_[]<>#|~")) {
    specials[static_cast<unsigned char>(special)] = true;
  }
  return specials;
}();

// Program text in UTF-8, with the characters Markdown would take for
// markup escaped.
void append_plain(std::string &out, std::string_view cp437_text) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < cp437_text.size(); ++at) {
    if (markdown_specials[static_cast<unsigned char>(cp437_text[at])]) {
      cp437::append_utf8(out, cp437_text.substr(start, at - start));
      out += '\\';
      start = at;
    }
  }
  cp437::append_utf8(out, cp437_text.substr(start));
}

// The figures of the ability tables and the saving throws line up in
// columns of blanks, which only a code span keeps. A dash stands where a
// table has no row for the score.
void append_code(std::string &out, std::string_view cp437_text) {
  if (cp437_text.empty()) {
    out += "—";
    return;
  }
  out += '`';
  cp437::append_utf8(out, cp437_text);
  out += '`';
}

std::string_view without_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

void append_list(std::string &out, const TextList &list, float count, std::string_view between) {
  const auto used = static_cast<std::size_t>(std::clamp(count, 0.0F, float{list_room}));
  for (std::size_t entry = 1; entry <= used; ++entry) {
    if (entry > 1) {
      out += between;
    }
    append_plain(out, list[entry]);
  }
}

void append_heading(std::string &out, const Warrior &w) {
  out += "## ";
  append_plain(out, w.name);
  out += "\n\n";
  const std::string_view quirks = without_leading_blanks(w.quirks);
  if (!quirks.empty()) {
    out += '*';
    append_plain(out, quirks);
    out += "*\n\n";
  }
}

void append_summary(std::string &out, const Warrior &w) {
  append_plain(out, w.race);
  out += w.sex == "Mujer"_cp ? ", mujer. " : ", varón. ";
  append_sheet_number(out, w.age_years);
  out += " años, ";
  append_sheet_number(out, w.weight_kg);
  out += " kg, ";
  append_sheet_number(out, w.height_cm);
  out += " cm. ";
  append_plain(out, w.alignment);
  out += ".\n\nGuerrero de nivel ";
  append_sheet_number(out, w.level);
  out += " (";
  append_sheet_number(out, w.experience);
  out += " exp.). Puntos de golpe: ";
  append_sheet_number(out, w.hit_points);
  out += ". GAC0 ";
  append_sheet_number(out, w.thac0);
  out += ", CA ";
  append_sheet_number(out, w.armour_class);
  out += " (DES, armadura y estilo).\n\n";
}

void append_ability_row(std::string &out, std::string_view label, float score,
                        std::string_view figures) {
  out += "| ";
  out += label;
  out += " | ";
  append_sheet_number(out, score);
  out += " | ";
  append_code(out, figures);
  out += " |\n";
}

void append_abilities(std::string &out, const Warrior &w, const SheetFigures &figures) {
  const auto &texts = figures.ability_texts;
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

void append_item(std::string &out, std::string_view label) {
  out += "- **";
  out += label;
  out += ":** ";
}

void append_text_item(std::string &out, std::string_view label, std::string_view cp437_text) {
  if (cp437_text.empty()) {
    return;
  }
  append_item(out, label);
  append_plain(out, cp437_text);
  out += '\n';
}

void append_weapons(std::string &out, const Warrior &w) {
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

void append_background(std::string &out, const Warrior &w) {
  append_text_item(out, "Lenguas", w.languages);
  append_item(out, "Pericias");
  append_list(out, w.proficiencies, w.proficiency_slots, ", ");
  out += '\n';
  if (!w.racial_trait_1.empty() || !w.racial_trait_2.empty()) {
    append_item(out, "Habilidades raciales");
    append_plain(out, w.racial_trait_1);
    if (!w.racial_trait_1.empty() && !w.racial_trait_2.empty()) {
      out += "; ";
    }
    append_plain(out, w.racial_trait_2);
    out += '\n';
  }
}

// What makes the warrior again, from the command line or the web page.
void append_remaking(std::string &out, std::string_view code) {
  append_item(out, "Código");
  if (code.empty()) {
    out += "ninguno\n";
    return;
  }
  const auto append_span = [&](std::string_view before) {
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

void append_markdown_sheet(std::string &out, const FinishedWarrior &finished) {
  const Warrior &w = finished.warrior;
  append_heading(out, w);
  append_summary(out, w);
  append_abilities(out, w, finished.figures);
  append_weapons(out, w);
  append_background(out, w);
  append_remaking(out, WarriorCode(finished.origin).text());
}

} // namespace guerrero
