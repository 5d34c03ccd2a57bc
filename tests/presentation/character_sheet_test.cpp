/*
 * Prints whole character sheets to a scripted terminal and compares rows, colours and beeps with
 * what is expected. Each test starts from the same hand-made dwarf, changes a few fields and lets
 * a bench finish the warrior, print it and return the screen. Changes have to be made before
 * printing, because the figures shown, such as GAC0 and CA, are worked out from the fields at that
 * moment. Rows are checked as text laid out by column, spans as text at one place, mostly with its
 * two colours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/table_catalogue.hpp"
#include "catalogue/tables.hpp"
#include "console/scripted_terminal.hpp"
#include "generation/level.hpp"
#include "generation/race_and_origin.hpp"
#include "generation/sheet_adjustments.hpp"
#include "presentation/character_sheet.hpp"
#include "presentation/screen_probe.hpp"
#include "support/forced_dice.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::compose;
using testing::expect_rows;
using testing::expect_spans;
using testing::ForcedDice;
using testing::Piece;
using testing::row_text;
using testing::RowShown;
using testing::Span;

// A level-5 dwarf with every field set by hand.
Warrior sample_warrior() {
  Warrior warrior;
  warrior.name = "Garvin Tor"_cp;
  // Two blanks stand for no quirks; they are still printed after the name, as the spans of the
  // plain sheet show.
  warrior.quirks = "  "_cp;
  warrior.race = "Enano"_cp;
  warrior.sex = "Varon"_cp;
  warrior.age_years = 52;
  warrior.weight_kg = 70;
  warrior.height_cm = 130;
  warrior.level = 5;
  warrior.alignment = "Legal neutral"_cp;
  warrior.hit_points = 42;
  warrior.languages = "Comun/Enano/Gnomo"_cp;
  // Tells how many proficiencies are listed, so it must agree with the entries filled in below.
  warrior.proficiency_slots = 5;
  // The empty first entry is there because these lists count from 1.
  warrior.proficiencies = TextList{{{},
                                    "Herreria"_cp,
                                    "Conocimiento de monstruos y bestias salvajes"_cp,
                                    "Natación"_cp,
                                    "Equitacion terrestre"_cp,
                                    "Cocina"_cp}};
  warrior.racial_trait_1 = "Infravision 18m"_cp;
  warrior.racial_trait_2 = "+1 ataque contra orcos"_cp;
  warrior.strength = 17;
  warrior.dexterity = 14;
  warrior.constitution = 16;
  warrior.intelligence = 12;
  warrior.wisdom = 10;
  warrior.charisma = 9;
  warrior.luck = 11;
  warrior.appearance = 13;
  // The base value. With strength 17 the sheet shows 15, one lower.
  warrior.thac0 = 16;
  warrior.armour_class = 5;
  warrior.saving_throws = "11 13 12 13 14"_cp;
  warrior.specialization = "Hacha de batalla"_cp;
  warrior.proficient_weapons = TextList{{{}, "Martillo"_cp, "Ballesta ligera"_cp}};
  warrior.proficient_weapon_count = 2;
  warrior.armour = "Cota de mallas"_cp;
  return warrior;
}

// Finishes the warrior with the real tables, one raw draw planned for the
// experience, and prints its sheet the way the main loop does: colours 15
// on 0 at entry.
struct SheetBench {
  // A test uses its own bench for each sheet, so changed fields, planned draws and counted beeps
  // do not carry over.
  ScriptedTerminal terminal;
  TextConsole console;
  ForcedDice dice;
  Warrior warrior = sample_warrior();

  const Screen &print(float experience_draw = 0.5F) {
    // The draw has to be planned before finish_warrior, which uses it for the experience.
    dice.plan_raw(experience_draw);
    const CatalogueTables &tables = built_in_tables();
    // The figures come from the real tables and must be ready before printing, since the sheet
    // takes them as an argument.
    const SheetFigures figures = finish_warrior(warrior, dice, tables.experience, tables.abilities);
    console.set_colour(15, 0);
    print_character_sheet(console, warrior, figures);
    // Brings the finished screen to the terminal, which is where the tests count the beeps.
    console.refresh(terminal);
    EXPECT_EQ(dice.draws_made(), 1) << "the experience is the only draw after the stages";
    return console.screen();
  }
};

TEST(CharacterSheet, LaysOutEveryRowOfAPlainWarrior) {
  SheetBench bench;
  const Screen &screen = bench.print();
  // All 25 rows are given, the blank ones too, so stray text anywhere fails. Later pieces cover
  // earlier ones: the long proficiency on row 14 would reach column 45, but the right column
  // starts at 40 and hides its end.
  expect_rows(
      screen,
      {
          {1, {{1, " Garvin Tor"}}},
          {2, {}},
          {3, {{1, " Enano Varon"}, {40, "Fuerza: 17 "}, {57, "+1 +1 43  110 10 13%"}}},
          {4, {{1, " 52 años"_cp}, {40, "Destreza: 14 "}, {57, "0  0  0"}}},
          {5, {{1, " 70 kg 130 cm"}, {40, "Constitucion: 16 "}, {57, "+2 95% 96%"}}},
          {6, {{1, " Categoria: Guerrero"}, {40, "Inteligencia: 12 "}, {57, "3"}}},
          {7, {{1, " Nivel: 5 ( 23000 exp.)"}, {40, "Sabiduria: 10 "}, {57, "0"}}},
          {8,
           {{1, " Alineamiento: Legal neutral"},
            {40, "Carisma: 9 "},
            {57, "4  0  0"},
            {68, "Apa:  13 "}}},
          {9, {{1, " Puntos de golpe: 42 "}, {40, "Suerte: 11 "}, {57, "3  5%"}}},
          {10, {{1, " Lenguas que habla:Comun/Enano/Gnomo"}}},
          {11, {}},
          {12, {{1, " PERICIAS NO ARMAS"}, {40, "GAC0: 15 "}}},
          {13, {{1, " Herreria"}, {40, "CA: 5  (DES,Armadura y estilo)"}}},
          {14,
           {{1, " Conocimiento de monstruos y bestias salvajes"}, {40, "T.SALV: 11 13 12 13 14"}}},
          {15, {{1, " Natación"_cp}, {40, "Esp: Hacha de batalla"}}},
          {16, {{1, " Equitacion terrestre"}, {40, "Peri:Martillo"}}},
          {17, {{1, " Cocina"}, {45, "Ballesta ligera"}}},
          {18, {{40, "Armadura:Cota de mallas"}}},
          {19, {}},
          {20, {}},
          {21, {}},
          {22, {{1, " Infravision 18m"}}},
          {23, {{1, " +1 ataque contra orcos"}}},
          {24, {}},
          {25, {}},
      });
  // A span gives row, column, text, text colour and background. Labels and values are listed apart
  // where their colours differ: on row 7 the label ends at column 7 in colour 12, and " 5 "
  // follows from column 8 in 15. The name is coloured from column 2, after its leading blank.
  expect_spans(screen, {
                           {1, 2, "Garvin Tor", 14, 1},
                           {1, 12, "  ", 15, 0},
                           {3, 1, " Enano Varon", 12, 0},
                           {4, 1, " 52 años"_cp, 12, 0},
                           {5, 1, " 70 kg 130 cm", 12, 0},
                           {6, 1, " Categoria: Guerrero", 12, 0},
                           {7, 1, " Nivel:", 12, 0},
                           {7, 8, " 5 ", 15, 0},
                           {7, 11, "( 23000 exp.)", 12, 0},
                           {8, 1, " Alineamiento: Legal neutral", 12, 0},
                           {9, 1, " Puntos de golpe:", 12, 0},
                           {9, 18, " 42 ", 15, 0},
                           {10, 1, " Lenguas que habla:Comun/Enano/Gnomo", 12, 0},
                           {12, 1, " PERICIAS NO ARMAS", 7, 0},
                           {13, 1, " Herreria", 8, 0},
                           {14, 1, " Conocimiento de monstruos y bestias s", 8, 0},
                           {17, 1, " Cocina", 8, 0},
                           {22, 1, " Infravision 18m", 4, 0},
                           {23, 1, " +1 ataque contra orcos", 4, 0},
                           {3, 40, "Fuerza: 17 ", 9, 0},
                           {3, 57, "+1 +1 43  110 10 13%", 11, 0},
                           {4, 40, "Destreza: 14 ", 9, 0},
                           {4, 57, "0  0  0", 11, 0},
                           {9, 40, "Suerte: 11 ", 9, 0},
                           {9, 57, "3  5%", 11, 0},
                           {8, 68, "Apa:  13 ", 5, 0},
                           {12, 40, "GAC0:", 12, 0},
                           {12, 45, " 15 ", 15, 0},
                           {13, 40, "CA:", 12, 0},
                           {13, 43, " 5 ", 15, 0},
                           {13, 46, " (DES,Armadura y estilo)", 8, 0},
                           {14, 40, "T.SALV: ", 12, 0},
                           {14, 48, "11 13 12 13 14", 15, 0},
                           {15, 40, "Esp: ", 12, 0},
                           {15, 45, "Hacha de batalla", 15, 0},
                           {16, 40, "Peri:", 12, 0},
                           {16, 45, "Martillo", 15, 0},
                           {17, 45, "Ballesta ligera", 15, 0},
                           {18, 40, "Armadura:", 12, 0},
                           {18, 49, "Cota de mallas", 15, 0},
                       });
  EXPECT_EQ(bench.terminal.beeps(), 0);
}

// One variation of the sample warrior. The rows and spans name just the places that the change
// affects or that must stay put; the remaining rows are not compared.
struct LayoutCase {
  const char *title;
  std::function<void(Warrior &)> change;
  std::vector<RowShown> rows;
  std::vector<Span> spans;
};

// These 66 characters do not fit behind the 19 of " Lenguas que habla:", so the list moves as a
// whole to the start of the next row.
void give_long_languages(Warrior &warrior) {
  warrior.languages = "Comun/Enano/Gnomo/Orco/Goblin/Kobold/Gigante de colina/Trasgo/Elfo"_cp;
}

void give_items(Warrior &warrior, std::vector<std::string_view> items) {
  // The count has to match the entries filled in, because the sheet is laid out by the number of
  // items.
  warrior.item_count = static_cast<float>(items.size());
  for (std::size_t at = 0; at < items.size(); ++at) {
    // Items are stored from entry 1, so the first of the vector goes to 1 and entry 0 stays
    // untouched.
    warrior.magic_items[at + 1] = items[at];
  }
}

const std::vector<LayoutCase> &layout_cases() {
  // Built on the first call and kept, so the returned reference stays valid for the whole run.
  static const std::vector<LayoutCase> cases = {
      {"long name and two long quirks push the left column down",
       [](Warrior &w) {
         // The name with its blank takes 24 characters and the quirks 61, too many for one row, so
         // the quirks get row 2 to themselves. The left column then starts on row 4 instead of 3,
         // down to the last proficiency on row 18. The right column and the racial lines keep
         // their rows.
         w.name = "Bartolomeo Grandarriaga"_cp;
         w.quirks = "  Miedo a la oscuridad /// Colecciona dientes de sus enemigos"_cp;
       },
       {{1, {{1, " Bartolomeo Grandarriaga"}}},
        {2, {{1, "  Miedo a la oscuridad /// Colecciona dientes de sus enemigos"}}},
        {3, {{40, "Fuerza: 17 "}, {57, "+1 +1 43  110 10 13%"}}},
        {4, {{1, " Enano Varon"}, {40, "Destreza: 14 "}, {57, "0  0  0"}}},
        {8,
         {{1, " Nivel: 5 ( 23000 exp.)"}, {40, "Carisma: 9 "}, {57, "4  0  0"}, {68, "Apa:  13 "}}},
        {13, {{1, " PERICIAS NO ARMAS"}, {40, "CA: 5  (DES,Armadura y estilo)"}}},
        {18, {{1, " Cocina"}, {40, "Armadura:Cota de mallas"}}},
        {22, {{1, " Infravision 18m"}}}},
       {{2, 1, "  Miedo", 15, 0}}},
      {"long languages push the rows below them down",
       give_long_languages,
       {{10, {{1, " Lenguas que habla:"}}},
        {11, {{1, "Comun/Enano/Gnomo/Orco/Goblin/Kobold/Gigante de colina/Trasgo/Elfo"}}},
        {12, {{40, "GAC0: 15 "}}},
        {13, {{1, " PERICIAS NO ARMAS"}, {40, "CA: 5  (DES,Armadura y estilo)"}}},
        {18, {{1, " Cocina"}, {40, "Armadura:Cota de mallas"}}}},
       {{11, 1, "Comun", 12, 0}}},
      {"no proficient weapons: the armour covers \"Peri:\"",
       [](Warrior &w) { w.proficient_weapon_count = 0; },
       {{16, {{1, " Equitacion terrestre"}, {40, "Armadura:Cota de mallas"}}},
        {17, {{1, " Cocina"}}}},
       {{16, 40, "Armadura:", 12, 0}}},
      {"second specialization and style take rows 16 and 17",
       [](Warrior &w) {
         // The second specialization stands under the first, with five blanks where "Esp: " would
         // be. It and the style take one row each, so the armour goes from row 18 to 20 while the
         // left column does not move.
         w.second_specialization = "Espada larga"_cp;
         w.fighting_style = "Estilo 2 armas y Ambidiextro"_cp;
       },
       {{15, {{1, " Natación"_cp}, {40, "Esp: Hacha de batalla"}}},
        {16, {{1, " Equitacion terrestre"}, {40, "     Espada larga"}}},
        {17, {{1, " Cocina"}, {40, "Esti:Estilo 2 armas y Ambidiextro"}}},
        {18, {{40, "Peri:Martillo"}}},
        {19, {{45, "Ballesta ligera"}}},
        {20, {{40, "Armadura:Cota de mallas"}}},
        {13, {{1, " Herreria"}, {40, "CA: 5  (DES,Armadura y estilo)"}}}},
       {{16, 40, "     ", 12, 0},
        {16, 45, "Espada larga", 15, 0},
        {17, 40, "Esti:", 12, 0},
        {17, 45, "Estilo 2 armas y Ambidiextro", 15, 0}}},
      {"a style alone takes row 16",
       [](Warrior &w) { w.fighting_style = "Estilo arma y escudo (2)"_cp; },
       {{16, {{1, " Equitacion terrestre"}, {40, "Esti:Estilo arma y escudo (2)"}}},
        {17, {{1, " Cocina"}, {40, "Peri:Martillo"}}},
        {18, {{45, "Ballesta ligera"}}},
        {19, {{40, "Armadura:Cota de mallas"}}}},
       {}},
      {"one magic item",
       [](Warrior &w) { give_items(w, {"Anillo de proteccion +1"_cp}); },
       {{20, {}}, {21, {{1, " Ob.magicos: Anillo de proteccion +1"}}}},
       {{21, 1, " Ob.magicos:", 15, 1}, {21, 13, " Anillo de proteccion +1", 14, 0}}},
      {"two magic items",
       [](Warrior &w) {
         // Items on row 21 are joined by "//" in a colour of its own. The label and the first item
         // end at column 36, so the slashes stand at 37 and the second item at 39.
         give_items(w, {"Anillo de proteccion +1"_cp, "Espada +2"_cp});
       },
       {{20, {}}, {21, {{1, " Ob.magicos: Anillo de proteccion +1//Espada +2"}}}},
       {{21, 37, "//", 8, 0}, {21, 39, "Espada +2", 14, 0}}},
      {"the third item stands on row 20 over the left column",
       [](Warrior &w) {
         // The long languages move the proficiencies down by one, to start on row 14. With seven
         // of them the last lands on row 20, the row of the third item, which is what this case
         // needs.
         give_long_languages(w);
         // Raised along with the two added entries, since the sample has only five.
         w.proficiency_slots = 7;
         w.proficiencies[6] = "Pesca"_cp;
         w.proficiencies[7] = "Supervivencia en la montana"_cp;
         // The third item is written at column 14, over the proficiency already there: "
         // Supervivenci" remains in columns 1 to 13.
         give_items(w, {"Anillo de proteccion +1"_cp, "Espada +2"_cp, "Pocion de curacion"_cp});
       },
       {{19, {{1, " Pesca"}}},
        {20, {{1, " Supervivencia en la montana"}, {14, "Pocion de curacion"}}},
        {21, {{1, " Ob.magicos: Anillo de proteccion +1//Espada +2"}}}},
       {{20, 1, " Supervivenci", 8, 0}, {20, 14, "Pocion de curacion", 14, 0}}},
      {"a long second item wraps onto the first racial row",
       [](Warrior &w) {
         // After the slashes in columns 37 and 38 the 44 characters of the second item would end
         // at column 82. It moves to row 22 instead and takes the place of the first racial line,
         // while the second stays on row 23.
         give_items(
             w, {"Anillo de proteccion +1"_cp, "Pocion de fuerza de gigante de las tormentas"_cp});
       },
       {{21, {{1, " Ob.magicos: Anillo de proteccion +1//"}}},
        {22, {{1, "Pocion de fuerza de gigante de las tormentas"}}},
        {23, {{1, " +1 ataque contra orcos"}}}},
       {{22, 1, "Pocion", 14, 0}}},
      {"negative THAC0 and armour class keep their minus sign",
       [](Warrior &w) {
         // Strength 17 takes 1 from GAC0, so 0 becomes -1. Dexterity 18 takes 4 from the armour
         // class and the style 1 more, so 0 becomes -5. The minus sign stands where a positive
         // number has its blank.
         w.thac0 = 0;
         w.armour_class = 0;
         w.dexterity = 18;
         w.fighting_style = "Estilo 1 arma CA-1"_cp;
       },
       {{12, {{1, " PERICIAS NO ARMAS"}, {40, "GAC0:-1 "}}},
        {13, {{1, " Herreria"}, {40, "CA:-5  (DES,Armadura y estilo)"}}},
        {4, {{1, " 52 años"_cp}, {40, "Destreza: 18 "}, {57, "+2 +2 -4"}}}},
       {{12, 45, "-1 ", 15, 0}, {13, 43, "-5 ", 15, 0}}},
      {"a halfling of strength 13 has no strength text nor THAC0 change",
       [](Warrior &w) {
         w.race = "Halfling"_cp;
         // Unlike 17, this strength leaves the base of 16 unchanged, and the columns from 57 on
         // stay empty.
         w.strength = 13;
       },
       {{3, {{1, " Halfling Varon"}, {40, "Fuerza: 13 "}}},
        {12, {{1, " PERICIAS NO ARMAS"}, {40, "GAC0: 16 "}}}},
       {}},
      {"intelligence 3 has no text",
       [](Warrior &w) { w.intelligence = 3; },
       {{6, {{1, " Categoria: Guerrero"}, {40, "Inteligencia: 3 "}}}},
       {}},
      {"intelligence 21 has no text",
       [](Warrior &w) { w.intelligence = 21; },
       {{6, {{1, " Categoria: Guerrero"}, {40, "Inteligencia: 21 "}}}},
       {}},
  };
  return cases;
}

TEST(CharacterSheet, PlacesEachVariantWhereItBelongs) {
  for (const LayoutCase &layout : layout_cases()) {
    SCOPED_TRACE(layout.title);
    // A new bench per case, because the change works on its warrior directly.
    SheetBench bench;
    // Done before printing so that the derived figures follow the changed fields.
    layout.change(bench.warrior);
    const Screen &screen = bench.print();
    expect_rows(screen, layout.rows);
    expect_spans(screen, layout.spans);
  }
}

TEST(CharacterSheet, ShowsTheStrengthRowAndLowersTHAC0ByIt) {
  struct StrengthCase {
    float strength;
    float percentile;
    std::vector<Piece> row_3;
    std::string_view thac0;
  };
  // Strength 18 is divided by its percentile, and both sides of each limit are tried: 50 and 51,
  // 75 and 76, 90 and 91, 99 and 100. The first figure of the row is what GAC0 loses from its base
  // of 16: +2 gives 14, +3 gives 13, and "-" leaves 16. A percentile of 100 is written "/00".
  const std::vector<StrengthCase> cases = {
      {16, 0, {{40, "Fuerza: 16 "}, {57, "-  +1 35  98  9  10%"}}, "GAC0: 16 "},
      {18, 5, {{40, "Fuerza: 18 / 5 "}, {57, "+1 +3 70  140 12 20%"}}, "GAC0: 15 "},
      {18, 50, {{40, "Fuerza: 18 / 50 "}, {57, "+1 +3 70  140 12 20%"}}, "GAC0: 15 "},
      {18, 51, {{40, "Fuerza: 18 / 51 "}, {57, "+2 +3 80  155 13 25%"}}, "GAC0: 14 "},
      {18, 75, {{40, "Fuerza: 18 / 75 "}, {57, "+2 +3 80  155 13 25%"}}, "GAC0: 14 "},
      {18, 76, {{40, "Fuerza: 18 / 76 "}, {57, "+2 +4 95  165 14 30%"}}, "GAC0: 14 "},
      {18, 90, {{40, "Fuerza: 18 / 90 "}, {57, "+2 +4 95  165 14 30%"}}, "GAC0: 14 "},
      {18, 91, {{40, "Fuerza: 18 / 91 "}, {57, "+2 +5 120 190 15 35%"}}, "GAC0: 14 "},
      {18, 99, {{40, "Fuerza: 18 / 99 "}, {57, "+2 +5 120 190 15 35%"}}, "GAC0: 14 "},
      {18, 100, {{40, "Fuerza: 18 /00"}, {57, "+3 +6 170 240 16 40%"}}, "GAC0: 13 "},
  };
  for (const StrengthCase &strength : cases) {
    SCOPED_TRACE(::testing::PrintToString(strength.percentile));
    SheetBench bench;
    bench.warrior.strength = strength.strength;
    bench.warrior.strength_percentile = strength.percentile;
    const Screen &screen = bench.print();
    // Rows are compared whole, so the left column's text has to be part of the expected row.
    std::vector<Piece> row_3 = {{1, " Enano Varon"}};
    row_3.insert(row_3.end(), strength.row_3.begin(), strength.row_3.end());
    expect_rows(screen, {{3, row_3}});
    // The label and the number have different colours, so this span gives the text alone.
    expect_spans(screen, {{12, 40, strength.thac0}});
    // "Fuerza: 18 " fills columns 40 to 50, which puts the slash at 51 for each percentile, 100
    // included.
    if (strength.strength == 18) {
      expect_spans(screen, {{3, 51, "/", 9, 0}});
    }
  }
}

TEST(CharacterSheet, LowersTheArmourClassByDexterityAndTheOneWeaponStyle) {
  struct DexterityCase {
    float dexterity;
    bool one_weapon_style;
    std::string_view armour_class;
  };
  // The sample's armour class is 5. Dexterity 14 changes nothing, 15 takes 1 and 18 takes 4; the
  // style takes 1 more in each case, so 18 with the style gives 5 - 4 - 1 = 0.
  for (const DexterityCase &dexterity : std::vector<DexterityCase>{{14, false, "CA: 5 "},
                                                                   {15, false, "CA: 4 "},
                                                                   {18, false, "CA: 1 "},
                                                                   {14, true, "CA: 4 "},
                                                                   {15, true, "CA: 3 "},
                                                                   {18, true, "CA: 0 "}}) {
    SCOPED_TRACE(::testing::PrintToString(dexterity.dexterity) +
                 (dexterity.one_weapon_style ? " with the style" : ""));
    SheetBench bench;
    bench.warrior.dexterity = dexterity.dexterity;
    if (dexterity.one_weapon_style) {
      bench.warrior.fighting_style = "Estilo 1 arma CA-1"_cp;
    }
    expect_spans(bench.print(), {{13, 40, dexterity.armour_class}});
  }
}

TEST(CharacterSheet, DrawsTheExperienceForTheRoundedLevelAndBeepsOnlyAtEighteen) {
  struct LevelCase {
    float level;
    float draw;
    std::string_view level_row;
    int beeps;
  };
  // Level 0 has no experience even with a draw close to 1. Level 17.5 is printed unrounded, yet
  // its 2610000 at draw 0.5 lies above the 2500000 that level 18 gives at draw 0. It must not
  // beep, so the beep depends on the level itself and not on the rounded one.
  for (const LevelCase &level : std::vector<LevelCase>{
           {0, 0.99F, " Nivel: 0 ( 0 exp.)", 0},
           {1, 0.99F, " Nivel: 1 ( 1400 exp.)", 0},
           {17.5F, 0.5F, " Nivel: 17.5 ( 2610000 exp.)", 0},
           {18, 0.0F, " Nivel: 18 ( 2500000 exp.)", 1},
       }) {
    SCOPED_TRACE(::testing::PrintToString(level.level));
    SheetBench bench;
    bench.warrior.level = level.level;
    const Screen &screen = bench.print(level.draw);
    // The right column shares row 7, so only the beginning, as long as the expected text, is
    // compared.
    EXPECT_EQ(row_text(screen, 7).substr(0, level.level_row.size()), level.level_row);
    EXPECT_EQ(bench.terminal.beeps(), level.beeps);
  }
}

} // namespace
} // namespace guerrero
