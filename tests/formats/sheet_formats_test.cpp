/*
 * Checks the text, ANSI, JSON and Markdown writers against the warriors and screens they were
 * given. Most tests make the same batch twice, once through the command's options and once in
 * memory from the same seed, and compare the two warrior by warrior. ANSI lines are first read
 * back into cells with colours, and JSON lines are parsed, so that the tests compare what a reader
 * would see. Other tests use screens, consoles and warriors built by hand for cases a batch may
 * not meet, such as full rows, overwritten colours and texts that need escapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.hpp"
#include "batch/warrior_batch.hpp"
#include "console/text_console.hpp"
#include "formats/sheet_formats.hpp"
#include "presentation/screen_probe.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

using testing::cells_text;
using testing::lines_of;
using testing::row_text;
using testing::run_batch;

// Enough warriors of one seed to meet magic items, second weapons, styles,
// exceptional strength and every race.
constexpr int warriors = 150;
// Kept as text because it goes to the command as an option; for_each_warrior turns it into a
// number, so both batches start from the same seed.
const std::string seed = "2024";

// The warriors of the batch, each as the in-memory sheet left it.
template <typename Check>
void for_each_warrior(Check check, std::optional<ChosenAnswers> answers = std::nullopt) {
  // The answers must say the same as the options given to output_lines, or the two batches hold
  // different warriors. Warriors are made in order from index 1, and current() is read only after
  // make_next_warrior().
  WarriorBatch batch(std::stoull(seed), answers);
  for (int index = 1; index <= warriors; ++index) {
    SCOPED_TRACE("warrior " + std::to_string(index));
    batch.make_next_warrior();
    check(batch.current(), index);
  }
}

// Runs the command for the same seed and number of warriors as for_each_warrior and gives its
// output line by line. The status is checked with EXPECT because the ASSERT macros return without
// a value and so cannot stand in a function that returns one. Callers check the number of lines
// before they index them.
std::vector<std::string> output_lines(const std::string &format,
                                      const std::vector<std::string> &options = {}) {
  std::vector<std::string> arguments = {"-n",  std::to_string(warriors), "--seed", seed, "--format",
                                        format};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const auto run = run_batch(arguments);
  EXPECT_EQ(run.status, 0);
  return lines_of(run.out);
}

// Screens and tables hold one code page byte for each glyph while the output is UTF-8, so expected
// texts pass through here before they are compared.
std::string utf8(std::string_view cp437_text) {
  return cp437::to_utf8(cp437_text);
}

TEST(TextFormat, IsEachSheetsTwentyFourRowsInUtf8) {
  const std::vector<std::string> lines = output_lines("text");
  // Each sheet has 24 rows and a blank line parts it from the next, with none after the last: 25 *
  // 150 - 1 = 3749 lines. The check must stop the test, since the lines are indexed below.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(25 * warriors - 1));
  for_each_warrior([&](const FinishedWarrior &finished, int index) {
    const auto first = static_cast<std::size_t>(25 * (index - 1));
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(lines[first + static_cast<std::size_t>(row - 1)],
                utf8(row_text(finished.screen, row)))
          << "row " << row;
    }
  });
  // Looks for the letter as UTF-8 written out in the test itself, so that a mistake shared by the
  // writer and the conversion above would still show.
  EXPECT_NE(lines[3].find(" años"), std::string::npos) << lines[3];
}

// What an ANSI line shows: every character with the colours in force.
struct ShownCell {
  char32_t character;
  int foreground;
  int background;
};

// ANSI numbers its colours with red as 1 and blue as 4, while the PC has blue as 1 and red as 4,
// so the table swaps those two bits: 31 (red) gives 4 and 33 (yellow) gives 6. The last digit of
// the code must be 0 to 7, which the ranges tested by interpret_ansi ensure.
int pc_colour_of_sgr(int code) {
  constexpr std::array<int, 8> pc_of_sgr = {0, 4, 2, 6, 1, 5, 3, 7};
  return pc_of_sgr[static_cast<std::size_t>(code % 10)];
}

// Walks the line with the colours in force and gives each character a copy of them; -1 stands for
// no colour set. For example, the codes 0;93;44 first clear both colours, then set foreground 14
// and background 1. Each sequence must end in 'm' and hold plain numbers between its semicolons.
std::vector<ShownCell> interpret_ansi(std::string_view line) {
  std::vector<ShownCell> cells;
  int foreground = -1;
  int background = -1;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] != '\x1b') {
      // decode_utf8 moves `at` past the character it reads, which may take several bytes; the loop
      // relies on that to go on.
      cells.push_back({cp437::decode_utf8(line, at), foreground, background});
      continue;
    }
    const std::size_t end = line.find('m', at);
    // The 2 skips the escape character and the bracket after it.
    std::string_view codes = line.substr(at + 2, end - at - 2);
    at = end + 1;
    while (!codes.empty()) {
      const std::size_t semicolon = codes.find(';');
      const int code = std::stoi(std::string(codes.substr(0, semicolon)));
      codes.remove_prefix(semicolon == std::string_view::npos ? codes.size() : semicolon + 1);
      if (code == 0) {
        foreground = background = -1;
      } else if (code >= 30 && code <= 37) {
        foreground = pc_colour_of_sgr(code);
      } else if (code >= 90 && code <= 97) {
        // The bright colours are the plain ones plus 8: 93 gives 6 + 8 = 14.
        foreground = pc_colour_of_sgr(code) + 8;
      } else if (code >= 40 && code <= 47) {
        background = pc_colour_of_sgr(code);
      } else {
        // Any other code fails the test, so a writer that starts to use one needs it added here.
        ADD_FAILURE() << "unexpected SGR code " << code;
      }
    }
  }
  return cells;
}

TEST(AnsiFormat, ShowsEveryCellInTheColoursOfTheSheet) {
  const std::vector<std::string> lines = output_lines("ansi");
  const std::vector<std::string> text_lines = output_lines("text");
  // A line for a line: colours must not add or drop rows compared with the plain text.
  ASSERT_EQ(lines.size(), text_lines.size());
  for_each_warrior([&](const FinishedWarrior &finished, int index) {
    const auto first = static_cast<std::size_t>(25 * (index - 1));
    for (int row = 1; row <= 24; ++row) {
      const std::string &line = lines[first + static_cast<std::size_t>(row - 1)];
      const std::vector<ShownCell> cells = interpret_ansi(line);
      const std::string shown = row_text(finished.screen, row);
      // One shown cell for each character of the row's text. This has to stop the test, as the
      // loop below pairs the cells with the screen by column.
      ASSERT_EQ(cells.size(), shown.size()) << "row " << row;
      for (std::size_t column = 0; column < cells.size(); ++column) {
        const Cell &cell = finished.screen.at(row, static_cast<int>(column) + 1);
        EXPECT_EQ(cells[column].character, cp437::code_points[cell.character]);
        EXPECT_EQ(cells[column].background, cell.colours.background);
        // The foreground of a blank cannot be seen, so the writer is free to leave another one in
        // force there. Its background does show and is checked for every cell.
        if (cell.character != ' ') {
          EXPECT_EQ(cells[column].foreground, cell.colours.foreground)
              << "row " << row << ", column " << column + 1;
        }
      }
      if (!line.empty()) {
        // A row that writes anything must end by resetting the colours, or they would run on into
        // whatever follows it.
        EXPECT_TRUE(line.ends_with("\x1b[0m")) << "row " << row;
      }
    }
  });
}

// Every byte of the code page in every colour, blanks among them, on rows
// that end at different columns.
TEST(ScreenFormats, ShowEveryByteAndColourAsTheScreenHoldsThem) {
  Screen screen;
  for (int at = 0; at < 4 * 256; ++at) {
    const int row = 1 + at / screen_columns;
    const int column = 1 + at % screen_columns;
    // Every third cell is a blank. As 256 leaves 1 when divided by 3, the blanks fall on other
    // bytes in the next pass, so a byte hidden in one pass is shown in the following two.
    const auto character = static_cast<unsigned char>(at % 3 == 2 ? ' ' : at % 256);
    const Colours colours{static_cast<std::uint8_t>(at % 16),
                          static_cast<std::uint8_t>(at / 7 % 8)};
    screen.set(row, column, {character, colours});
  }
  std::string text;
  append_text_sheet(text, screen);
  std::string ansi;
  append_ansi_sheet(ansi, screen);
  const std::vector<std::string> text_lines = lines_of(text);
  const std::vector<std::string> ansi_lines = lines_of(ansi);
  // All 24 rows are written, even those the loop above never reached.
  ASSERT_EQ(text_lines.size(), 24U);
  ASSERT_EQ(ansi_lines.size(), 24U);
  for (int row = 1; row <= 24; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const auto line = static_cast<std::size_t>(row - 1);
    EXPECT_EQ(text_lines[line], utf8(row_text(screen, row)));
    const std::vector<ShownCell> cells = interpret_ansi(ansi_lines[line]);
    // The sizes must agree before the cells are paired, and a difference here means that the ANSI
    // row ends at another column than the text row.
    ASSERT_EQ(cells.size(), row_text(screen, row).size());
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const Cell &cell = screen.at(row, static_cast<int>(column) + 1);
      EXPECT_EQ(cells[column].character, cp437::code_points[cell.character]);
      EXPECT_EQ(cells[column].background, cell.colours.background);
      if (cell.character != ' ') {
        EXPECT_EQ(cells[column].foreground, cell.colours.foreground);
      }
    }
  }
}

// A text printed at a place in its colours.
struct PlacedText {
  int row;
  int column;
  int foreground;
  int background;
  std::string text;
};

void print_placed(TextConsole &console, const std::vector<PlacedText> &texts) {
  for (const PlacedText &placed : texts) {
    console.move_cursor(placed.row, placed.column);
    console.set_colour(placed.foreground, placed.background);
    console.print_text(placed.text, false);
  }
}

// A console that keeps its colours as runs must give the same ANSI rows as
// one that keeps them in its cells, through writes that wrap, scroll the
// text area, go back over what is written in other colours, leave blanks
// in other backgrounds between them, and erase typed keys.
TEST(AnsiFormat, FromColourRunsIsTheSameAsFromTheCells) {
  // Every step is played on both consoles, and after each one the rows made from the cells of the
  // first are compared with those made from the runs of the second. The screens are not cleared
  // between steps, so each step works on what the earlier ones left, and their order matters.
  TextConsole on_screen;
  TextConsole with_runs;
  // Switched before anything is written, so that the runs cover the screen from its first colour
  // on.
  with_runs.keep_colours(ColourKeeping::as_runs);
  const auto both = [&](const std::function<void(TextConsole &)> &step) {
    step(on_screen);
    step(with_runs);
  };
  const auto expect_same_rows = [&](const std::string &after) {
    SCOPED_TRACE(after);
    std::string from_cells;
    append_ansi_sheet(from_cells, on_screen.screen());
    std::string from_runs;
    append_ansi_sheet(from_runs, with_runs.screen(), with_runs.colour_runs());
    EXPECT_EQ(from_runs, from_cells);
  };
  both([](TextConsole &console) {
    console.set_colour(7, 1);
    console.clear_screen();
    // "amarillo" fills columns 3 to 10 and " blanco" starts right at 11, so two runs touch with
    // only the foreground changing. The black text ends at column 46, which leaves 47 to 49 in the
    // cleared background before the "x" at 50. The last text meets that "x" with the same letter
    // in another colour.
    print_placed(console, {{1, 3, 14, 1, "amarillo"},
                           {1, 11, 15, 1, " blanco"},
                           {1, 30, 4, 0, "  rojo en negro  "},
                           {1, 50, 4, 0, "x"},
                           {1, 51, 12, 1, std::string(90, 'x')}});
  });
  expect_same_rows("writes along rows and one that wraps");
  both([](TextConsole &console) {
    // "ver" lands on columns 5 to 7, inside the run of "amarillo" at 3 to 10, which must then keep
    // its colours on both sides. The blank at column 1 comes before the first run, so a run has to
    // go in ahead of the others.
    print_placed(console, {{1, 5, 2, 0, "ver"}, {1, 1, 9, 1, " "}, {2, 70, 9, 1, "   "}});
  });
  expect_same_rows("writes back over the runs");
  both([](TextConsole &console) {
    // Five lines from row 23 run past the end of the text area, so the rows move up and their
    // colours must move with them. The background changes from line to line, so a row left with
    // its neighbour's colours would show.
    console.move_cursor(23, 1);
    for (int line = 0; line < 5; ++line) {
      console.set_colour(line + 8, line % 2);
      console.print_text("linea " + std::to_string(line), true);
    }
  });
  expect_same_rows("scrolls");
  both([](TextConsole &console) {
    console.set_colour(11, 0);
    console.start_number_line("Nivel");
    // Goes through the line's own key handling, one key at a time, because erasing changes cells
    // that were already written and their colours with them.
    for (const char key : std::string("12a\x08\x08") + std::string(1, 127)) {
      console.type_number_line_key(Key(1, key));
    }
  });
  expect_same_rows("typed keys erased");
}

// Every row of the text area full to its last column with a character of
// three UTF-8 bytes, the longest sheet there is, and one with such a
// character only in its last column.
TEST(TextFormat, WritesTheLongestRowsWhole) {
  constexpr unsigned char block = 0xDB;
  // From column 1 the rows are full. From the last column each row has a single block after cells
  // that were never set, so the writer must still reach the row's end.
  for (const int first_column : {1, screen_columns}) {
    Screen screen;
    for (int row = 1; row <= screen_rows; ++row) {
      for (int column = first_column; column <= screen_columns; ++column) {
        screen.set(row, column, {block, {}});
      }
    }
    std::string text;
    append_text_sheet(text, screen);
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 24U);
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], utf8(row_text(screen, row)))
          << "row " << row << ", from column " << first_column;
    }
  }
}

// The longest ANSI sheet there is: every cell of the text area a character
// of three UTF-8 bytes in colours other than the cell's before it, so that
// each goes after a sequence of its own, and the same rows with their
// characters beyond ASCII among plain ones, in stretches that start and end
// on either side of them, in both halves of the row.
TEST(AnsiFormat, WritesTheLongestRowsAndRowsBeyondAsciiInEveryStretch) {
  constexpr unsigned char block = 0xDB;
  // With 0 every cell is a block. With 3 or 7 a block stands wherever column + row divides evenly,
  // and letters fill the rest: for 3, row 1 has blocks at columns 2, 5 and 8, and each following
  // row has them one column to the left.
  for (const int plain_every : {0, 3, 7}) {
    Screen screen;
    for (int row = 1; row <= screen_rows; ++row) {
      for (int column = 1; column <= screen_columns; ++column) {
        const bool plain = plain_every != 0 && (column + row) % plain_every != 0;
        // With blocks only, the shade changes at every column, so no two neighbours share a
        // colour. Otherwise it changes every five columns, out of step with the blocks, so that
        // colour changes fall both on blocks and on letters.
        const auto shade =
            static_cast<std::uint8_t>(plain_every == 0 ? column % 2 : column / 5 % 2);
        screen.set(row, column,
                   {plain ? static_cast<unsigned char>('a' + column % 26) : block, {shade, 0}});
      }
    }
    std::string ansi;
    append_ansi_sheet(ansi, screen);
    const std::vector<std::string> lines = lines_of(ansi);
    ASSERT_EQ(lines.size(), 24U);
    for (int row = 1; row <= 24; ++row) {
      SCOPED_TRACE("row " + std::to_string(row) + ", plain every " + std::to_string(plain_every));
      const std::vector<ShownCell> cells = interpret_ansi(lines[static_cast<std::size_t>(row - 1)]);
      ASSERT_EQ(cells.size(), static_cast<std::size_t>(screen_columns));
      for (std::size_t column = 0; column < cells.size(); ++column) {
        const Cell &cell = screen.at(row, static_cast<int>(column) + 1);
        EXPECT_EQ(cells[column].character, cp437::code_points[cell.character]);
        // No cell is a blank here, so the foreground can be checked in all of them.
        EXPECT_EQ(cells[column].foreground, cell.colours.foreground);
      }
    }
  }
}

// The record's fields in the line's order, each read from the warrior as
// the JSON reader should see it.
using FieldValue = std::function<nlohmann::json(const FinishedWarrior &)>;

// Entries are numbered from 1 and entry 0 is skipped. The count is a float, cut to a whole number;
// a count of 0 gives an empty array, not null.
nlohmann::json list(const TextList &entries, float count) {
  nlohmann::json array = nlohmann::json::array();
  for (int entry = 1; entry <= static_cast<int>(count); ++entry) {
    array.push_back(utf8(entries[static_cast<std::size_t>(entry)]));
  }
  return array;
}

// The parts of a text the sheet shows joined; joined again they must give
// the text back, its lead included.
nlohmann::json parts(std::string_view text, std::string_view lead, std::string_view separator) {
  // With a lead of two blanks and the separator " /// ", the text "  A /// B" gives ["A", "B"].
  // The text is built up again on the way, so a lead other than the one expected fails the check
  // at the end instead of passing unseen. An empty text passes only when the lead is empty too.
  nlohmann::json array = nlohmann::json::array();
  std::string rejoined(lead);
  // The min keeps substr from throwing on a text shorter than its lead.
  std::string_view rest = text.substr(std::min(lead.size(), text.size()));
  while (!rest.empty()) {
    const std::size_t end = rest.find(separator);
    array.push_back(utf8(rest.substr(0, end)));
    // The separator is added back only where one was found, so the last part gets none.
    rejoined += std::string(rest.substr(0, end)) + (end == rest.npos ? "" : std::string(separator));
    rest.remove_prefix(end == rest.npos ? rest.size() : end + separator.size());
  }
  EXPECT_EQ(rejoined, text);
  return array;
}

// The record gives null for a text the warrior does not have, never an empty string.
nlohmann::json text_or_null(std::string_view text) {
  return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(utf8(text));
}

// Reads whole numbers parted by blanks until the text ends or something else comes: "14 16 15 17
// 17" gives five numbers, and an empty text gives an empty array.
nlohmann::json saving_throws(std::string_view text) {
  std::istringstream figures{std::string(text)};
  nlohmann::json array = nlohmann::json::array();
  for (int figure = 0; figures >> figure;) {
    array.push_back(figure);
  }
  return array;
}

// An empty trait is left out and not written as null, so the array holds none, one or two entries,
// the first trait before the second.
nlohmann::json racial_abilities(const Warrior &w) {
  nlohmann::json array = nlohmann::json::array();
  for (const std::string_view trait : {w.racial_trait_1, w.racial_trait_2}) {
    if (!trait.empty()) {
      array.push_back(utf8(trait));
    }
  }
  return array;
}

// Null for a warrior made with no choices. Otherwise the keys are places in the word lists, where
// 0 is "azar": race 4 and sex 0 give "enano" and "azar". A key beyond the lists throws through
// at().
nlohmann::json chosen(const FinishedWarrior &f) {
  if (!f.origin.chosen) {
    return nullptr;
  }
  const std::array<std::string, 6> race_words = {"azar",     "humano", "elfo",
                                                 "semielfo", "enano",  "halfling"};
  const std::array<std::string, 3> sex_words = {"azar", "varon", "mujer"};
  const ChosenAnswers &answers = *f.origin.chosen;
  return {{"level", answers.level},
          {"race", race_words.at(static_cast<std::size_t>(answers.race_key))},
          {"sex", sex_words.at(static_cast<std::size_t>(answers.sex_key))}};
}

// The names follow the order of the figures' array, so a changed order there must be matched here.
// The result is a plain json, which sorts its keys, so it compares by key whatever the order in
// the line.
nlohmann::json ability_texts(const SheetFigures &figures) {
  nlohmann::ordered_json texts;
  const char *names[] = {"strength", "dexterity", "constitution", "intelligence",
                         "wisdom",   "charisma",  "luck"};
  for (std::size_t ability = 0; ability < 7; ++ability) {
    texts[names[ability]] = text_or_null(figures.ability_texts[ability]);
  }
  return nlohmann::json(texts);
}

// Compared as a whole object, so a key too many or too few in the line also fails. The order of
// these inner keys is not checked.
nlohmann::json working(const FinishedWarrior &f) {
  const Warrior &w = f.warrior;
  return {{"level_chosen", w.level_chosen},
          {"chosen_level", w.chosen_level},
          {"quirk_roll", w.quirk_roll},
          {"quirk_count", w.quirk_count},
          {"weapon_slots", w.weapon_slots},
          {"proficient_weapon_count", w.proficient_weapon_count},
          {"armour_pick", w.armour_pick},
          {"item_count", w.item_count},
          {"proficiency_slots", w.proficiency_slots},
          {"strength_row", f.figures.strength_row},
          {"thac0_before_sheet", f.figures.thac0_before_sheet},
          {"armour_class_before_sheet", f.figures.armour_class_before_sheet}};
}

// Pairs each key with a function that reads its value from the warrior. The JSON test uses the
// table twice: for the values, and for the order of the line's keys. A field added to the record
// therefore needs an entry here at the same place. The functions for seed and index read the
// warrior's place, so the warrior must have one.
const std::vector<std::pair<std::string, FieldValue>> &record_fields() {
  using F = const FinishedWarrior &;
  static const std::vector<std::pair<std::string, FieldValue>> fields = {
      {"name", [](F f) { return nlohmann::json(utf8(f.warrior.name)); }},
      {"quirks", [](F f) { return parts(f.warrior.quirks, "  ", " /// "); }},
      {"race", [](F f) { return nlohmann::json(utf8(f.warrior.race)); }},
      {"sex", [](F f) { return nlohmann::json(utf8(f.warrior.sex)); }},
      {"age_years", [](F f) { return nlohmann::json(f.warrior.age_years); }},
      {"weight_kg", [](F f) { return nlohmann::json(f.warrior.weight_kg); }},
      {"height_cm", [](F f) { return nlohmann::json(f.warrior.height_cm); }},
      {"alignment", [](F f) { return nlohmann::json(utf8(f.warrior.alignment)); }},
      {"level", [](F f) { return nlohmann::json(f.warrior.level); }},
      {"experience", [](F f) { return nlohmann::json(f.warrior.experience); }},
      {"hit_points", [](F f) { return nlohmann::json(f.warrior.hit_points); }},
      {"strength", [](F f) { return nlohmann::json(f.warrior.strength); }},
      {"strength_percentile",
       [](F f) {
         // The percentile belongs to a strength of exactly 18; at any other score the record holds
         // null, whatever the field contains.
         return f.warrior.strength == 18 ? nlohmann::json(f.warrior.strength_percentile)
                                         : nlohmann::json(nullptr);
       }},
      {"dexterity", [](F f) { return nlohmann::json(f.warrior.dexterity); }},
      {"constitution", [](F f) { return nlohmann::json(f.warrior.constitution); }},
      {"intelligence", [](F f) { return nlohmann::json(f.warrior.intelligence); }},
      {"wisdom", [](F f) { return nlohmann::json(f.warrior.wisdom); }},
      {"charisma", [](F f) { return nlohmann::json(f.warrior.charisma); }},
      {"luck", [](F f) { return nlohmann::json(f.warrior.luck); }},
      {"appearance", [](F f) { return nlohmann::json(f.warrior.appearance); }},
      {"ability_texts", [](F f) { return ability_texts(f.figures); }},
      {"thac0", [](F f) { return nlohmann::json(f.warrior.thac0); }},
      {"armour_class", [](F f) { return nlohmann::json(f.warrior.armour_class); }},
      {"saving_throws", [](F f) { return saving_throws(f.warrior.saving_throws); }},
      {"specialization", [](F f) { return text_or_null(f.warrior.specialization); }},
      {"second_specialization", [](F f) { return text_or_null(f.warrior.second_specialization); }},
      {"fighting_style", [](F f) { return text_or_null(f.warrior.fighting_style); }},
      {"proficient_weapons",
       [](F f) { return list(f.warrior.proficient_weapons, f.warrior.proficient_weapon_count); }},
      {"armour", [](F f) { return text_or_null(f.warrior.armour); }},
      {"magic_items", [](F f) { return list(f.warrior.magic_items, f.warrior.item_count); }},
      {"languages", [](F f) { return parts(f.warrior.languages, "", "/"); }},
      {"proficiencies",
       [](F f) { return list(f.warrior.proficiencies, f.warrior.proficiency_slots); }},
      {"racial_abilities", [](F f) { return racial_abilities(f.warrior); }},
      {"code", [](F f) { return nlohmann::json(WarriorCode(f.origin).text()); }},
      {"seed", [](F f) { return nlohmann::json(f.place->seed); }},
      {"index", [](F f) { return nlohmann::json(f.place->index); }},
      {"chosen", chosen},
      {"working", working},
  };
  return fields;
}

// Random warriors, and chosen ones with a race and a sex left to chance.
struct RecordBatch {
  // The same choices given twice, as options for the command and as answers for the batch in
  // memory. The two must be changed together: "enano" is race key 4, "mujer" is sex key 2, and a
  // choice not given is 0.
  std::vector<std::string> arguments;
  std::optional<ChosenAnswers> answers;
};
const std::vector<RecordBatch> record_batches = {
    {{}, std::nullopt},
    {{"--level", "7", "--race", "enano"}, ChosenAnswers{7, 4, 0}},
    {{"--level", "12.5", "--sex", "mujer"}, ChosenAnswers{12.5F, 0, 2}},
};

TEST(JsonFormat, HoldsEveryFieldOfTheRecordAndWhatTheSheetWorkedOut) {
  for (const RecordBatch &batch : record_batches) {
    SCOPED_TRACE(::testing::PrintToString(batch.arguments));
    const std::vector<std::string> lines = output_lines("json", batch.arguments);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(warriors));
    for_each_warrior(
        [&](const FinishedWarrior &finished, int index) {
          // The ordered type keeps the keys as the line has them; the plain one would sort them
          // and the comparison of their order below would mean nothing.
          const auto line =
              nlohmann::ordered_json::parse(lines[static_cast<std::size_t>(index - 1)]);
          ASSERT_TRUE(line.is_object());
          std::vector<std::string> keys;
          for (const auto &[key, value] : line.items()) {
            keys.push_back(key);
          }
          std::vector<std::string> expected_keys;
          for (const auto &[key, value] : record_fields()) {
            expected_keys.push_back(key);
            // Turned into a plain json so that it has the same type as the expected value. The
            // order of keys inside nested objects is lost by this, so only the outer keys have
            // their order checked.
            EXPECT_EQ(nlohmann::json(line.at(key)), value(finished)) << key;
          }
          EXPECT_EQ(keys, expected_keys);
        },
        batch.answers);
  }
}

// Compares the record with what is printed on the screen, not with the warrior's fields, so a
// figure that changed after the sheet was drawn would be noticed.
TEST(JsonFormat, TheSheetsFiguresAgreeWithWhatItShows) {
  const std::vector<std::string> lines = output_lines("json");
  for_each_warrior([&](const FinishedWarrior &finished, int index) {
    const auto line = nlohmann::json::parse(lines[static_cast<std::size_t>(index - 1)]);
    // format_number puts a blank before a number that is not negative, so 15 is looked for as
    // "GAC0: 15 ". The closing blank makes sure that the number ends there and is not the start of
    // a longer one.
    const std::string thac0 = "GAC0:" + format_number(line.at("thac0").get<float>()) + " ";
    EXPECT_EQ(cells_text(finished.screen, 12, 40, static_cast<int>(thac0.size())), thac0);
    const auto &working = line.at("working");
    // At level 3 this is 18. It is the value before the sheet's adjustments, so it may differ from
    // the thac0 that is shown.
    EXPECT_EQ(working.at("thac0_before_sheet"), 21 - line.at("level").get<float>());
    // The sheet may lower the armour class or leave it as it was, but not raise it.
    EXPECT_GE(working.at("armour_class_before_sheet"), line.at("armour_class"));
    const std::string_view dexterity_text = finished.figures.ability_texts[1];
    EXPECT_EQ(cells_text(finished.screen, 4, 57, static_cast<int>(dexterity_text.size())),
              dexterity_text);
    EXPECT_EQ(line.at("ability_texts").at("dexterity"), utf8(dexterity_text));
    // Reads the numbers back from the 33 cells where the sheet prints them and stops at the first
    // thing that is not a number.
    std::istringstream shown_throws(cells_text(finished.screen, 14, 48, 33));
    nlohmann::json throws = nlohmann::json::array();
    for (int figure = 0; shown_throws >> figure;) {
      throws.push_back(figure);
    }
    EXPECT_EQ(line.at("saving_throws"), throws);
  });
}

// 2.3 has no exact float, and the nearest one written as a double would show a long tail of
// digits. The raw line is searched because parsing would hide how the number was written. The
// figure worked out from it, 21 - 2.3, must come out as 18.7 in the same way.
TEST(JsonFormat, KeepsATypedFractionAsTyped) {
  const auto run = run_batch({"--seed", "5", "--level", "2.3", "--format", "json"});
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\"chosen\":{\"level\":2.3,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"level\":2.3,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"thac0_before_sheet\":18.7,"), std::string::npos) << run.out;
  const auto line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line.at("level").get<float>(), 2.3F);
  EXPECT_EQ(line.at("working").at("level_chosen"), 1);
}

// Each line is exactly what nlohmann/json writes for the values it holds:
// no blanks, the same escapes, fractions in their shortest form.
TEST(JsonFormat, IsTheCompactFormOfItsValues) {
  for (const std::string level : {"2.3", "17.9", "0.1", "8.55"}) {
    SCOPED_TRACE(level);
    const auto run = run_batch({"-n", "20", "--seed", "64", "--level", level, "--format", "json"});
    for (const std::string &line : lines_of(run.out)) {
      // Parsing and writing again gives the library's own compact form, so any extra blank, other
      // escape or longer fraction in the line shows as a difference. The ordered type keeps the
      // keys in place.
      EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(), line);
    }
  }
  Warrior warrior;
  warrior.name = "Ana \"la\" \\ Ñu"_cp;
  warrior.proficiency_slots = 2;
  // Entries made only of characters that need an escape, with no plain letter before or after
  // them.
  warrior.proficiencies[1] = "\"\""_cp;
  warrior.proficiencies[2] = "\\"_cp;
  const SheetFigures figures;
  const Screen screen;
  std::string out;
  append_json_line(out, {warrior, figures, screen, WarriorOrigin{}, BatchPlace{0, 1}});
  ASSERT_TRUE(out.ends_with('\n'));
  // dump() writes no line break, so the line's own is taken off before the two are compared.
  out.pop_back();
  const auto line = nlohmann::ordered_json::parse(out);
  EXPECT_EQ(line.dump(), out);
  EXPECT_EQ(line.at("name"), "Ana \"la\" \\ Ñu");
  EXPECT_EQ(line.at("proficiencies"), nlohmann::ordered_json::array({"\"\"", "\\"}));
}

// A number as the sheet writes it, without the blank before it.
std::string shown(float value) {
  // Only a number that is not negative has the blank: " 17" becomes "17", while "-10" stays as it
  // is.
  const std::string number = format_number(value);
  return number.substr(number.front() == ' ' ? 1 : 0);
}

// A dash where the table has no row for the score.
std::string code(std::string_view figures) {
  return figures.empty() ? "—" : "`" + utf8(figures) + "`";
}

// A row of the Markdown ability table as it must appear.
std::string ability_line(std::string_view label, float score, std::string_view figures) {
  return "| " + std::string(label) + " | " + shown(score) + " | " + code(figures) + " |";
}

// A strength of 18 carries its percentile, and 100 is written as 00: 18 with 45 gives "18/45", 18
// with 100 gives "18/00", and 17 gives "17".
std::string strength_shown(const Warrior &w) {
  if (w.strength != 18) {
    return shown(w.strength);
  }
  return "18/" + (w.strength_percentile == 100 ? std::string("00") : shown(w.strength_percentile));
}

// Entries are numbered from 1, and the separator goes before each one but the first. A count of 0
// gives an empty text.
std::string joined_entries(const TextList &entries, float count, std::string_view between) {
  std::string joined;
  for (int entry = 1; entry <= static_cast<int>(count); ++entry) {
    joined +=
        (entry > 1 ? std::string(between) : "") + utf8(entries[static_cast<std::size_t>(entry)]);
  }
  return joined;
}

TEST(MarkdownFormat, ShowsTheWarriorOfTheSheet) {
  const auto run =
      run_batch({"-n", std::to_string(warriors), "--seed", seed, "--format", "markdown"});
  std::vector<std::string> sheets;
  // Cuts the output where a line starts with "## ". The line break before the heading stays with
  // the earlier sheet, so each piece starts at its own heading. The search begins one past the
  // start, and the last piece runs to the end of the output.
  for (std::size_t start = 0; start != std::string::npos;) {
    const std::size_t next = run.out.find("\n## ", start + 1);
    sheets.push_back(run.out.substr(start, next == std::string::npos ? next : next + 1 - start));
    start = next == std::string::npos ? next : next + 1;
  }
  ASSERT_EQ(sheets.size(), static_cast<std::size_t>(warriors));
  for_each_warrior([&](const FinishedWarrior &finished, int index) {
    const Warrior &w = finished.warrior;
    const auto &texts = finished.figures.ability_texts;
    const std::string &sheet = sheets[static_cast<std::size_t>(index - 1)];
    // Each line ends with its line break, so extra text after it would fail. The lines are looked
    // for anywhere in the sheet, so their order is not checked. The texts are expected without
    // escapes, which holds only while this batch's texts have no character that Markdown needs
    // escaped.
    const std::vector<std::string> expected = {
        "## " + utf8(w.name) + "\n",
        "| Fuerza | " + strength_shown(w) + " | " + code(texts[0]) + " |\n",
        ability_line("Destreza", w.dexterity, texts[1]) + "\n",
        ability_line("Constitución", w.constitution, texts[2]) + "\n",
        ability_line("Inteligencia", w.intelligence, texts[3]) + "\n",
        ability_line("Sabiduría", w.wisdom, texts[4]) + "\n",
        ability_line("Carisma", w.charisma, texts[5]) + "\n",
        ability_line("Suerte", w.luck, texts[6]) + "\n",
        ability_line("Apariencia", w.appearance, {}) + "\n",
        "Guerrero de nivel " + shown(w.level) + " (" + shown(w.experience) +
            " exp.). Puntos de golpe: " + shown(w.hit_points) + ". GAC0 " + shown(w.thac0) +
            ", CA " + shown(w.armour_class) + " (DES, armadura y estilo).\n",
        "- **Armadura:** " + utf8(w.armour) + "\n",
        "- **Lenguas:** " + utf8(w.languages) + "\n",
        "- **Pericias:** " + joined_entries(w.proficiencies, w.proficiency_slots, ", ") + "\n",
        "- **Tiradas de salvación:** `" + utf8(w.saving_throws) + "`\n",
    };
    for (const std::string &line : expected) {
      EXPECT_NE(sheet.find(line), std::string::npos) << line << "\nin\n" << sheet;
    }
    // With no items the joined text is empty and the line must be missing altogether, so finding
    // it has to agree with the count in both directions.
    const bool lists_items =
        sheet.find("- **Objetos mágicos:** " + joined_entries(w.magic_items, w.item_count, "; ") +
                   "\n") != std::string::npos;
    EXPECT_EQ(lists_items, w.item_count > 0);
    // The sheet's last line names the code that remakes the warrior.
    const std::string code_line = "- **Código:** `";
    // Searched from the end, and what follows it is then taken as the sheet's last line.
    const std::size_t code_start = sheet.rfind(code_line);
    ASSERT_NE(code_start, std::string::npos);
    const std::string written =
        sheet.substr(code_start + code_line.size(), sheet.find('`', code_start + code_line.size()) -
                                                        code_start - code_line.size());
    // The code is read back into an origin, which shows that it leads to this warrior and is not
    // just well formed.
    EXPECT_EQ(read_warrior_code(written).origin, finished.origin);
    std::string_view last_line = std::string_view(sheet).substr(code_start);
    // Drops the line breaks that end the sheet, of which there may be more than one before the
    // next heading.
    last_line = last_line.substr(0, last_line.find_last_not_of('\n') + 1);
    EXPECT_EQ(last_line, code_line + written + "`. Se rehace con `guerrero --code " + written +
                             "` o en la página del programa, con `#codigo=" + written +
                             "` al final de su dirección.");
  });
}

TEST(MarkdownFormat, EscapesWhatMarkdownWouldTakeForMarkup) {
  Warrior warrior;
  warrior.name = "Ana*la_[x]"_cp;
  // A bar would end a cell in a Markdown table, and it is expected escaped in a list line as well.
  warrior.languages = "Comun|Elfo"_cp;
  warrior.proficiency_slots = 1;
  warrior.proficiencies[1] = "Cocina <b>"_cp;
  const SheetFigures figures;
  const Screen screen;
  std::string out;
  append_markdown_sheet(out, {warrior, figures, screen, WarriorOrigin{}, BatchPlace{0, 1}});
  EXPECT_TRUE(out.starts_with("## Ana\\*la\\_\\[x\\]\n")) << out;
  EXPECT_NE(out.find("- **Lenguas:** Comun\\|Elfo\n"), std::string::npos) << out;
  EXPECT_NE(out.find("- **Pericias:** Cocina \\<b\\>\n"), std::string::npos) << out;
}

} // namespace
} // namespace guerrero
