/*
 * Lays a finished warrior out on one screen, reading the warrior and its figures without changing
 * them. The left side flows: print_name places the cursor, and the blocks down to the
 * proficiencies carry on from wherever the previous one stopped, so they have to run in that
 * order. The other blocks move the cursor to rows of their own, and the weapons count theirs as
 * they go. Cursor and colour are state that all the helpers share through the console, so a block
 * that sets neither inherits both from the one before.
 */
#include "presentation/character_sheet.hpp"

#include <algorithm>
#include <cstddef>
#include <span>

#include "console/palette.hpp"
#include "text/cp437.hpp"

namespace guerrero {

using namespace palette;

namespace {

constexpr int right_column = 40;
constexpr int ability_text_column = 57;
// The right column plus the five characters of "Peri:", 40 + 5 = 45, so every weapon lines up with
// the one beside the label.
constexpr int weapon_column = 45;
// Directly below "Esp:" on row 15, so that a second specialization reads as a continuation of the
// first.
constexpr int first_lower_right_row = 16;

// Entries 1 to `count` of a list; a count beyond the list's room stops at
// its last entry.
std::span<const std::string_view> entries(const TextList &list, float count) {
  // Element 0 is skipped because these lists are filled from 1: draw_proficient_weapons, for one,
  // raises the count before it stores. A negative count becomes 0 before the cast, since
  // converting -1.0 to an unsigned type is undefined. A fraction is dropped, so 2.5 gives two
  // entries.
  const auto used = std::min(static_cast<std::size_t>(std::max(count, 0.0F)), list_room);
  return std::span<const std::string_view>(list).subspan(1, used);
}

void print_name(TextConsole &console, const Warrior &warrior) {
  console.move_cursor(1, 2);
  console.set_colour(yellow, blue);
  console.print_text(warrior.name, false);
  console.set_colour(bright_white, black);
  console.print_text(warrior.quirks, true);
}

// Leaves light red on, which print_level needs for its first label.
void print_origin(TextConsole &console, const Warrior &warrior) {
  console.set_colour(light_red, black);
  console.print_text(""_cp, true);
  console.print_text(" "_cp, false);
  console.print_text(warrior.race, false);
  console.print_text(" "_cp, false);
  console.print_text(warrior.sex, true);
  console.print_with_number(""_cp, warrior.age_years, "años"_cp, true);
  console.print_with_number(""_cp, warrior.weight_kg, "kg"_cp, false);
  console.print_with_number(""_cp, warrior.height_cm, "cm"_cp, true);
  console.print_text(" Categoria: Guerrero"_cp, true);
}

void print_level(TextConsole &console, const Warrior &warrior) {
  console.print_text(" Nivel:"_cp, false);
  console.set_colour(bright_white, black);
  console.print_number(warrior.level, false);
  console.set_colour(light_red, black);
  console.print_with_number("("_cp, warrior.experience, "exp.)"_cp, true);
}

// Sets no colour for its first label: print_level has to go back to light red before it ends.
void print_alignment_to_languages(TextConsole &console, const Warrior &warrior) {
  console.print_text(" Alineamiento: "_cp, false);
  console.print_text(warrior.alignment, true);
  console.print_text(" Puntos de golpe:"_cp, false);
  console.set_colour(bright_white, black);
  console.print_number(warrior.hit_points, true);
  console.set_colour(light_red, black);
  console.print_text(" Lenguas que habla:"_cp, false);
  console.print_text(warrior.languages, true);
  console.print_text(""_cp, true);
}

// The heading is printed even when the warrior has no proficiencies to list under it.
void print_proficiencies(TextConsole &console, const Warrior &warrior) {
  console.set_colour(light_grey, black);
  console.print_text(" PERICIAS NO ARMAS"_cp, true);
  console.set_colour(dark_grey, black);
  for (const std::string_view proficiency :
       entries(warrior.proficiencies, warrior.proficiency_slots)) {
    console.print_text(" "_cp, false);
    console.print_text(proficiency, true);
  }
}

// Starts at row 22 however many proficiencies came before, so a longer list does not push the
// traits down.
void print_racial_traits(TextConsole &console, const Warrior &warrior) {
  console.move_cursor(22, 1);
  console.set_colour(red, black);
  console.print_text(" "_cp, false);
  console.print_text(warrior.racial_trait_1, true);
  console.print_text(" "_cp, false);
  console.print_text(warrior.racial_trait_2, true);
}

// Leaves the cursor just behind the score, where print_strength can add the percentile.
void print_ability_label(TextConsole &console, int row, std::string_view label, float score) {
  console.move_cursor(row, right_column);
  console.set_colour(light_blue, black);
  console.print_with_number(label, score, ""_cp, false);
}

void print_ability_text(TextConsole &console, int row, std::string_view text) {
  console.move_cursor(row, ability_text_column);
  console.set_colour(light_cyan, black);
  console.print_text(text, true);
}

void print_ability(TextConsole &console, int row, std::string_view label, float score,
                   std::string_view text) {
  print_ability_label(console, row, label, score);
  print_ability_text(console, row, text);
}

// A percentile of 100 shows as "00", in the manner of percentile dice.
void print_strength(TextConsole &console, const Warrior &warrior, std::string_view text) {
  // The percentile has to go between label and text: it continues from the cursor behind the score
  // and keeps the label's light blue, and print_ability_text changes both. Only a score of exactly
  // 18 gets the "/"; 17 and 19 do not.
  print_ability_label(console, 3, "Fuerza:"_cp, warrior.strength);
  if (warrior.strength == 18) {
    console.print_text("/"_cp, false);
    if (warrior.strength_percentile == 100) {
      console.print_text("00"_cp, false);
    } else {
      console.print_number(warrior.strength_percentile, false);
    }
  }
  print_ability_text(console, 3, text);
}

// Shares row 8 with charisma, whose text starts at column 57 and so has 11 columns before this
// one. Printed after it, the appearance stays readable if that text runs longer.
void print_appearance(TextConsole &console, const Warrior &warrior) {
  console.move_cursor(8, 68);
  console.set_colour(magenta, black);
  console.print_with_number("Apa: "_cp, warrior.appearance, ""_cp, true);
}

void print_abilities(TextConsole &console, const Warrior &warrior, const SheetFigures &figures) {
  // The order of the texts is fixed: strength, dexterity, constitution, intelligence, wisdom,
  // charisma, luck. Appearance has no text, so luck is number 6 although it is printed eighth.
  const auto &texts = figures.ability_texts;
  print_strength(console, warrior, texts[0]);
  print_ability(console, 4, "Destreza:"_cp, warrior.dexterity, texts[1]);
  print_ability(console, 5, "Constitucion:"_cp, warrior.constitution, texts[2]);
  print_ability(console, 6, "Inteligencia:"_cp, warrior.intelligence, texts[3]);
  print_ability(console, 7, "Sabiduria:"_cp, warrior.wisdom, texts[4]);
  print_ability(console, 8, "Carisma:"_cp, warrior.charisma, texts[5]);
  print_appearance(console, warrior);
  print_ability(console, 9, "Suerte:"_cp, warrior.luck, texts[6]);
}

// Leaves the cursor behind the label and the colour at bright white, ready for the caller to print
// the value.
void print_label(TextConsole &console, int row, std::string_view label) {
  console.move_cursor(row, right_column);
  console.set_colour(light_red, black);
  console.print_text(label, false);
  console.set_colour(bright_white, black);
}

void print_combat_rows(TextConsole &console, const Warrior &warrior) {
  print_label(console, 12, "GAC0:"_cp);
  console.print_number(warrior.thac0, true);
  print_label(console, 13, "CA:"_cp);
  console.print_number(warrior.armour_class, false);
  console.set_colour(dark_grey, black);
  console.print_text(" (DES,Armadura y estilo)"_cp, true);
  print_label(console, 14, "T.SALV: "_cp);
  console.print_text(warrior.saving_throws, true);
  print_label(console, 15, "Esp: "_cp);
  console.print_text(warrior.specialization, true);
}

// The lower right column grows downwards by whichever of its optional
// rows the warrior has.
void print_weapons(TextConsole &console, const Warrior &warrior) {
  // The next free row. A level 9 warrior with one specialization and no style has 5 - 2 = 3 slots
  // left and so four weapons: they take rows 16 to 19 and the armour row 20. A second
  // specialization or a style moves the list down one row each, but also costs slots and so
  // shortens it.
  int row = first_lower_right_row;
  if (!warrior.second_specialization.empty()) {
    print_label(console, row++, "     "_cp);
    console.print_text(warrior.second_specialization, true);
  }
  if (!warrior.fighting_style.empty()) {
    print_label(console, row++, "Esti:"_cp);
    console.print_text(warrior.fighting_style, true);
  }
  print_label(console, row, "Peri:"_cp);
  for (const std::string_view weapon :
       entries(warrior.proficient_weapons, warrior.proficient_weapon_count)) {
    console.move_cursor(row++, weapon_column);
    console.print_text(weapon, true);
  }
  // The loop has left the row one past the last weapon. With overspent slots there are no weapons,
  // the row has not moved, and "Armadura:" is printed over "Peri:".
  print_label(console, row, "Armadura:"_cp);
  console.print_text(warrior.armour, true);
}

// The third item goes on the row above the first two, under the first.
void print_magic_items(TextConsole &console, const Warrior &warrior) {
  const auto items = entries(warrior.magic_items, warrior.item_count);
  // Without this return the heading would stand alone and items[0] would read past an empty span.
  if (items.empty()) {
    return;
  }
  console.move_cursor(21, 1);
  console.set_colour(bright_white, blue);
  console.print_text(" Ob.magicos:"_cp, false);
  console.set_colour(yellow, black);
  console.print_text(" "_cp, false);
  console.print_text(items[0], false);
  if (items.size() >= 2) {
    console.set_colour(dark_grey, black);
    console.print_text("//"_cp, false);
    console.set_colour(yellow, black);
    console.print_text(items[1], true);
  }
  if (items.size() >= 3) {
    // Column 14 is where the first item starts on row 21: the heading fills columns 1 to 12 and a
    // blank column 13. Items beyond the third are not shown.
    console.move_cursor(20, 14);
    console.set_colour(yellow, black);
    console.print_text(items[2], true);
  }
}

} // namespace

void print_character_sheet(TextConsole &console, const Warrior &warrior,
                           const SheetFigures &figures) {
  console.clear_screen();
  print_name(console, warrior);
  print_origin(console, warrior);
  print_level(console, warrior);
  print_alignment_to_languages(console, warrior);
  print_proficiencies(console, warrior);
  print_racial_traits(console, warrior);
  print_abilities(console, warrior, figures);
  print_combat_rows(console, warrior);
  print_weapons(console, warrior);
  print_magic_items(console, warrior);
  if (warrior.level == 18) {
    console.play_tone(50, 0.5F);
  }
}

} // namespace guerrero
