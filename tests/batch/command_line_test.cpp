/*
 * Checks the command line from two sides: whole runs through run_batch, judged by their status and
 * what they write, and the parser alone through parsed, judged by the options it fills in. The
 * main table pairs arguments with a status and a Shape, and expect_shape picks the checks that go
 * with that shape. Exact wording is held by separate tests, since the table looks only for pieces
 * of a message. A last group goes from the program's own lists of formats and races to the texts,
 * so an entry that the help or an error leaves out makes a test fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/batch_run.hpp"
#include "batch/command_line.hpp"
#include "generation/races.hpp"
#include "text/message_text.hpp"

namespace guerrero {
namespace {

using testing::lines_of;
using testing::run_batch;

// The kinds of output expect_shape tells apart. The first four hold warriors and are checked
// against their number; the other three ignore it.
enum class Shape { text, ansi, json, markdown, help, version, error };

// One row of the main table. Arguments leave out the program's name, which run_batch puts in
// front.
struct CommandCase {
  std::vector<std::string> arguments;
  int status;
  Shape shape;
  // Warriors for a sheet shape; for an error, a text its line must hold.
  int warriors = 0;
  // An empty text is found in any string, so an error case has to fill this in for the search to
  // prove something.
  std::string_view error_holds = {};
};

// The brackets show where one argument ends and the next begins, and make an empty one visible:
// --level with an empty value reads "guerrero [--level] []".
std::string joined(const std::vector<std::string> &arguments) {
  std::string line = "guerrero";
  for (const std::string &argument : arguments) {
    line += " [" + argument + "]";
  }
  return line;
}

// The blank in a start such as "## " matters: a deeper heading, "### ", has a third # in its place
// and is not counted.
int count_lines_starting(const std::vector<std::string> &lines, std::string_view start) {
  int count = 0;
  for (const std::string &line : lines) {
    count += line.starts_with(start) ? 1 : 0;
  }
  return count;
}

// A batch written from --index on starts its numbering there.
std::size_t first_index(const std::vector<std::string> &arguments) {
  // Finds only the form with the value as an argument of its own; "--index=3" would count as none
  // given and yield 1. The value is read unchecked, so a JSON case must have a number after
  // --index.
  const auto index = std::find(arguments.begin(), arguments.end(), "--index");
  return index == arguments.end() ? 1 : std::stoul(*std::next(index));
}

// 24 rows per sheet and one empty line between sheets.
void expect_sheets(const std::vector<std::string> &lines, int warriors) {
  // Three sheets make 3 * 24 rows and 2 empty lines, 74 in all, which is 25 * 3 - 1. A wrong count
  // leaves the function here, before the loop could index past the last line.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(25 * warriors - 1));
  for (int warrior = 0; warrior < warriors; ++warrior) {
    const auto first = static_cast<std::size_t>(25 * warrior);
    // The abilities begin on a sheet's third row, so finding one there shows that the sheet starts
    // where it should: the second sheet starts at index 25 and has it at 27.
    EXPECT_NE(lines[first + 2].find("Fuerza:"), std::string::npos) << "sheet " << warrior + 1;
    if (warrior > 0) {
      EXPECT_EQ(lines[first - 1], "") << "before sheet " << warrior + 1;
    }
  }
}

// Returns nothing because a failed ASSERT leaves by a plain return. That ends the checks of this
// one case, and the test's loop goes on with the next.
void expect_shape(const CommandCase &command, const testing::BatchRun &run) {
  const std::vector<std::string> lines = lines_of(run.out);
  // Whatever succeeds keeps the error stream empty and ends its last line. The newline is looked
  // for in the raw output, as lines_of gives the same lines with or without it.
  if (command.shape != Shape::error) {
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.ends_with('\n'));
  }
  switch (command.shape) {
  case Shape::text:
    expect_sheets(lines, command.warriors);
    // Plain text must hold no escape byte at all, which is what sets it apart from the ansi shape
    // with the same layout.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    break;
  case Shape::ansi:
    expect_sheets(lines, command.warriors);
    for (const std::string &line : lines) {
      // The line between two sheets is empty in colour too. The others set their colours and reset
      // them within the line, so one taken alone, say by head, leaves no colour behind.
      if (!line.empty()) {
        EXPECT_TRUE(line.starts_with("\x1b[") && line.ends_with("\x1b[0m")) << line;
      }
    }
    break;
  case Shape::json:
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(command.warriors));
    for (std::size_t line = 0; line < lines.size(); ++line) {
      // A line that is not JSON throws, which fails the whole test and not just this case. The
      // indexes must run on without a gap: 1 to 5 for five warriors, and 3 for the single one
      // asked for with --index 3.
      const auto warrior = nlohmann::json::parse(lines[line]);
      EXPECT_EQ(warrior.at("index"), first_index(command.arguments) + line);
    }
    break;
  case Shape::markdown:
    // Relies on each warrior having exactly one second-level heading, so a new section at that
    // level would upset the count.
    EXPECT_EQ(count_lines_starting(lines, "## "), command.warriors);
    break;
  case Shape::help:
    EXPECT_NE(run.out.find("Uso: guerrero [OPCIONES]"), std::string::npos);
    EXPECT_NE(run.out.find("Ejemplos:"), std::string::npos);
    for (const std::string_view option :
         {"--count", "--level", "--race", "--sex", "--format", "--seed", "--index", "--version"}) {
      EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    break;
  case Shape::version:
    // Checked first because both lines are indexed below. Only the major version is fixed: a
    // change after the dot passes, while a step to 2 has to be made here as well.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_TRUE(lines[0].starts_with("guerrero 1.")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Licencia MIT")) << lines[1];
    break;
  case Shape::error:
    // A refused command must write nothing to the standard output, so a pipe or a file after it
    // gets no half answer. The complaint goes to the error stream as a single line with the
    // program's name in front.
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1U) << run.err;
    EXPECT_TRUE(run.err.starts_with("guerrero: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with('\n'));
    EXPECT_NE(run.err.find(command.error_holds), std::string::npos) << run.err;
    break;
  }
}

// Pieces of the error messages, searched for inside them, so the words around them may differ. The
// text for counts serves --index too, which takes the same range.
constexpr std::string_view race_words = "humano, elfo, semielfo, enano, halfling o azar";
constexpr std::string_view counts = "un número entero de 1 a 1000000";
constexpr std::string_view seeds = "un número entero de 0 a 9007199254740991";
constexpr std::string_view levels = "un número de 0 a 18";
constexpr std::string_view formats = "text, ansi, json, markdown, csv o html";
// An unknown option's message must hold this run of names, in this order.
constexpr std::string_view options = "-n/--count, --level, --race, --sex, --format, --seed";

// Cases that succeed expect status 0 and refused ones 2. Limits are tried from both sides where
// that tells most: a seed of 9007199254740991 passes and the next number does not, a level of 18
// passes and 18.5 does not.
TEST(CommandLine, AnswersEachCommandWithItsStatusAndShape) {
  // Some rows fix a choice between readings. Of two --count the last wins, so 2 and then 4 give
  // four warriors. Help beats version in either order. "1e1" is a level, but "1e3" is no count,
  // which takes plain digits. An option's name after --level means that the value is missing,
  // whereas --code takes whatever follows it as its value.
  const std::vector<CommandCase> cases = {
      {{"--seed", "1"}, 0, Shape::text, 1},
      {{"-n", "3", "--seed", "1"}, 0, Shape::text, 3},
      {{"-n3", "--seed=1"}, 0, Shape::text, 3},
      {{"--count", "2", "--count", "4"}, 0, Shape::text, 4},
      {{"-n", "2", "--format", "ansi"}, 0, Shape::ansi, 2},
      {{"-n", "5", "--format", "json", "--seed", "0"}, 0, Shape::json, 5},
      {{"-n", "2", "--format", "JSON"}, 0, Shape::json, 2},
      {{"-n", "4", "--format", "markdown"}, 0, Shape::markdown, 4},
      {{"--level", "0"}, 0, Shape::text, 1},
      {{"--level", "18", "--race", "Halfling", "--sex", "MUJER"}, 0, Shape::text, 1},
      {{"--level", "2.5", "--race", "azar", "--sex", "Varón"}, 0, Shape::text, 1},
      {{"--level", "1e1", "--sex", "AZAR"}, 0, Shape::text, 1},
      // A Spanish decimal comma, and accents written apart from their letters.
      {{"--level", "0,5"}, 0, Shape::text, 1},
      {{"--level", "3", "--race", "E\xcc\x81lfo", "--sex", "Varo\xcc\x81n"}, 0, Shape::text, 1},
      {{"--seed", "9007199254740991"}, 0, Shape::text, 1},
      {{"--seed", "4", "--index", "3", "--format", "json"}, 0, Shape::json, 1},
      {{"-h"}, 0, Shape::help},
      {{"-n", "3", "--help"}, 0, Shape::help},
      {{"-hV"}, 0, Shape::help},
      {{"-V", "--help"}, 0, Shape::help},
      {{"-V"}, 0, Shape::version},
      {{"--version"}, 0, Shape::version},
      {{"--count", "0"}, 2, Shape::error, 0, counts},
      {{"-n", "1000001"}, 2, Shape::error, 0, counts},
      {{"-n", "-3"}, 2, Shape::error, 0, counts},
      {{"-n", "1e3"}, 2, Shape::error, 0, counts},
      {{"-n"}, 2, Shape::error, 0, "falta el valor de --count"},
      {{"--level", "--race", "elfo"}, 2, Shape::error, 0, "falta el valor de --level"},
      {{"-n", "--format", "json"}, 2, Shape::error, 0, "falta el valor de --count"},
      {{"--level", "0,5,5"}, 2, Shape::error, 0, levels},
      {{"--seed", "9007199254740992"}, 2, Shape::error, 0, seeds},
      {{"--seed", "99999999999999999999999"}, 2, Shape::error, 0, seeds},
      {{"--seed", "-1"}, 2, Shape::error, 0, seeds},
      {{"--level", "19"}, 2, Shape::error, 0, levels},
      {{"--level", "18.5"}, 2, Shape::error, 0, levels},
      {{"--level", "-0.5"}, 2, Shape::error, 0, levels},
      {{"--level", "siete"}, 2, Shape::error, 0, levels},
      {{"--level", ""}, 2, Shape::error, 0, levels},
      {{"--level", "3", "--race", "orco"}, 2, Shape::error, 0, race_words},
      {{"--level", "3", "--sex", "hombre"}, 2, Shape::error, 0, "varon, mujer o azar"},
      {{"--race", "elfo"}, 2, Shape::error, 0, "--race necesita --level"},
      {{"--sex", "mujer", "-n", "2"}, 2, Shape::error, 0, "--sex necesita --level"},
      {{"--format", "xml"}, 2, Shape::error, 0, formats},
      {{"--format="}, 2, Shape::error, 0, formats},
      {{"--index", "2"}, 2, Shape::error, 0, "--index necesita --seed"},
      {{"--index", "2", "--seed", "1", "-n", "3"}, 2, Shape::error, 0, "--index no va con --count"},
      {{"--index", "0", "--seed", "1"}, 2, Shape::error, 0, counts},
      {{"--colour"}, 2, Shape::error, 0, options},
      {{"--colour=rojo", "-n", "2"}, 2, Shape::error, 0, "«--colour»"},
      {{"-x"}, 2, Shape::error, 0, "opción desconocida «-x»"},
      {{"cinco"}, 2, Shape::error, 0, "argumento de más «cinco»"},
      {{"--", "-n"}, 2, Shape::error, 0, "argumento de más «-n»"},
      // What follows --code is a code, whatever it starts with.
      {{"--code", "-c h", "--format", "json"}, 2, Shape::error, 0, "--code «-c h»: el código está"},
      {{"--code", "----"}, 2, Shape::error, 0, "--code «----»: falta el código"},
      {{"--code", "-hV"}, 2, Shape::error, 0, "--code «-hV»: el código"},
      {{"--code", "--level"}, 2, Shape::error, 0, "--code «--level»: el código"},
      {{"--code"}, 2, Shape::error, 0, "falta el valor de --code"},
      {{"--code=", "--format", "json"}, 2, Shape::error, 0, "--code «»: falta el código"},
      {{"--code", "", "--format", "json"}, 2, Shape::error, 0, "--code «»: falta el código"},
      {{"--format", "-c h"}, 2, Shape::error, 0, "falta el valor de --format"},
      {{"--code", "C", "--race", "elfo"}, 2, Shape::error, 0, "--code no va con --race"},
      {{"--level", "3", "--code", "C"}, 2, Shape::error, 0, "--code no va con --level"},
  };
  // The trace names the command in any failure below it. The status is checked with EXPECT, so a
  // wrong one still lets the shape be checked and shows what came out.
  for (const CommandCase &command : cases) {
    SCOPED_TRACE(joined(command.arguments));
    const testing::BatchRun run = run_batch(command.arguments);
    EXPECT_EQ(run.status, command.status);
    expect_shape(command, run);
  }
}

// The help and the errors that list the values, word for word as users
// know them.
constexpr std::string_view help_text =
    R"(guerrero crea guerreros para un juego de rol de fantasía. Sin opciones abre la
pantalla interactiva; con cualquier opción escribe los guerreros en la salida
estándar (un archivo, una tubería) sin tocar el terminal.

Uso: guerrero [OPCIONES]

Opciones:
  -h,--help             muestra esta ayuda y termina
  -V,--version          muestra la versión y termina
  -n,--count N          cuántos guerreros, de 1 a 1000000; 1 si no se da
  --index I             solo el guerrero I (de 1 a 1000000); necesita --seed
  --seed S              hora de partida, en centésimas desde las 0:00
  --level NIVEL         nivel de 0 a 18, como en el diálogo de INTRO
  --race RAZA           humano, elfo, semielfo, enano, halfling o azar
  --sex SEXO            varon, mujer o azar
  --format FORMATO      text (por defecto), ansi, json, markdown, csv o html
  --code C ...          un guerrero por código (el code de json y csv), en su orden

Sin --level cada guerrero sale al azar, como con ESPACIO en la pantalla. Con
--level se hace como en el diálogo de INTRO: --race y --sex son azar si no se
dan, y no valen sin --level. La misma --seed da los mismos guerreros en
cualquier máquina; sin ella la tanda parte de la hora del día. En json y csv
cada guerrero lleva su seed e index: con las mismas opciones, --seed S
--index I lo hace de nuevo. Lleva también su code: --code C, sin más
opciones que --format, lo hace de nuevo; la página web lo da bajo la hoja.

Formatos: text es la hoja tal como sale en la pantalla; ansi, la misma en
color; json, un objeto por línea (JSON Lines); markdown, una hoja para las
notas de campaña; csv, una fila por guerrero para la hoja de cálculo; html,
una hoja para imprimir por guerrero.

Ejemplos:
  guerrero -n 5                                  cinco guerreros al azar
  guerrero --level 7 --race enano --sex mujer    una enana de nivel 7
  guerrero -n 20 --level 3 --race azar           veinte de nivel 3
  guerrero -n 1000 --format json --seed 42 > tanda.jsonl
  guerrero --seed 42 --index 13 --format markdown >> notas.md
  guerrero --code 00M0-0000-00MR-BBQ             el guerrero de ese código
  guerrero -n 3 --format ansi | less -R

Todo lo demás, en la página de manual: man 6 guerrero

)";

// Compares whole texts, blanks and line breaks included, so any change to the wording has to be
// made here too. The help ends with an empty line, which is part of the comparison. A closed list
// appears in two errors, one for a wrong value and one for a missing value, and both must spell it
// alike.
TEST(CommandLine, TellsTheHelpAndTheValidValuesWordForWord) {
  EXPECT_EQ(run_batch({"--help"}).out, help_text);
  const std::vector<std::pair<std::vector<std::string>, std::string_view>> errors = {
      {{"--format", "xml"}, "--format debe ser text, ansi, json, markdown, csv o html, no «xml»"},
      {{"--format"}, "falta el valor de --format: text, ansi, json, markdown, csv o html"},
      {{"--level", "1", "--race", "orco"},
       "--race debe ser humano, elfo, semielfo, enano, halfling o azar, no «orco»"},
      {{"--level", "1", "--race"},
       "falta el valor de --race: humano, elfo, semielfo, enano, halfling o azar"},
      {{"--level", "1", "--sex", "x"}, "--sex debe ser varon, mujer o azar, no «x»"},
      {{"--level", "1", "--sex"}, "falta el valor de --sex: varon, mujer o azar"},
  };
  for (const auto &[arguments, error] : errors) {
    SCOPED_TRACE(joined(arguments));
    // The string is built explicitly because a string and a string_view cannot be joined with +
    // here.
    EXPECT_EQ(run_batch(arguments).err, "guerrero: " + std::string(error) + "\n");
  }
}

// A flood pasted as a value is not echoed whole: its first 40 characters
// stand for it, cut between characters, not inside one.
TEST(CommandLine, EchoesOnlyTheStartOfALongBadValue) {
  const std::string flood(100'000, 'x');
  // An ñ takes two bytes in UTF-8, so the 40th character ends at byte 41. A cut made at 40 bytes
  // would leave half a letter; the right one keeps 39 a's and one whole ñ.
  const std::string accented = std::string(39, 'a') + "ñññ";
  // The opening quote is part of the expected ending, so the echo has to be exactly 40 characters
  // long, not at least 40.
  EXPECT_TRUE(run_batch({"--level", "1", "--sex", flood})
                  .err.ends_with(", no «" + std::string(40, 'x') + "…»\n"));
  EXPECT_TRUE(run_batch({"--level", "1", "--sex", accented})
                  .err.ends_with(", no «" + std::string(39, 'a') + "ñ…»\n"));
  // Exactly 40 characters is the longest value shown whole: an ellipsis before the closing quote
  // would make this fail.
  EXPECT_TRUE(run_batch({"--level", "1", "--sex", std::string(40, 'y')})
                  .err.ends_with(std::string(40, 'y') + "»\n"));
}

// A value echoed by an error can neither act on the terminal nor break
// the message's one line, and the message stays valid UTF-8.
TEST(CommandLine, EchoesControlCharactersAndStrayBytesEscaped) {
  // Raw arguments beside the way they must be shown. Escape, bell, return and newline have short
  // names such as \e and \a; a stray byte that is not UTF-8 appears as its number, \xe9. Values,
  // option names and surplus arguments are all echoed, so each kind has a row.
  const std::vector<std::pair<std::vector<std::string>, std::string>> errors = {
      {{"--code", "\x1b]0;PWNED\a"}, "--code «\\e]0;PWNED\\a»: "},
      {{"--code", "\x1b[2J\x1b[H"}, "--code «\\e[2J\\e[H»: "},
      {{"--code", "x\rguerrero: todo bien"}, "--code «x\\rguerrero: todo bien»: "},
      {{"--code", "00M0\n0000\n00MR\nBBQX"}, "--code «00M0\\n0000\\n00MR\\nBBQX»: "},
      {{"--code", "qu\xe9"}, "--code «qu\\xe9»: "},
      {{"--format", "\x1b[31mrojo"},
       "--format debe ser text, ansi, json, markdown, csv o html, no "
       "«\\e[31mrojo»"},
      {{"--c\x9bolour"}, "opción desconocida «--c\\x9bolour»"},
      {{"\xff\xfe"}, "argumento de más «\\xff\\xfe»"},
  };
  for (const auto &[arguments, shown] : errors) {
    SCOPED_TRACE(joined(arguments));
    const std::string err = run_batch(arguments).err;
    EXPECT_TRUE(err.starts_with("guerrero: " + shown)) << err;
    // The code with three newlines in it would give four here if they went through unescaped.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Leaves out the final newline, itself below 0x20. The cast is needed where char is signed:
    // the first byte of «, 0xC2, would be negative there and pass for a control character.
    EXPECT_TRUE(std::none_of(err.begin(), err.end() - 1, [](char byte) {
      return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f;
    })) << err;
    // Valid UTF-8: nothing but the line's end is left to escape.
    std::string line = err.substr(0, err.size() - 1);
    // The backslashes belong to escapes already made, so they are taken out first. What remains
    // must pass through the program's own escaping unchanged.
    std::erase(line, '\\');
    EXPECT_EQ(escaped_for_message(line), line) << err;
  }
}

// Stops after parsing, so a test can look at the options themselves without making a warrior. The
// program's name goes first, as main receives it.
CommandLine parsed(const std::vector<std::string> &arguments) {
  std::vector<const char *> argv{"guerrero"};
  for (const std::string &argument : arguments) {
    argv.push_back(argument.c_str());
  }
  return parse_command_line(argv);
}

// The names come from the program's own tables, so a format or race added there is tried here
// without touching the test.
TEST(CommandLine, TakesAndListsEveryFormatAndEveryRace) {
  std::string help = run_batch({"--help"}).out;
  const std::size_t format_start = help.find("  --format");
  // Cut out before the newlines become blanks below, because it needs one to end at. The two
  // blanks in front find the option's own line, not a mention of it in a sentence or an example.
  const std::string format_line =
      help.substr(format_start, help.find('\n', format_start) - format_start);
  // The paragraph on the formats as one line, wherever it breaks.
  std::replace(help.begin(), help.end(), '\n', ' ');
  const std::string format_error = run_batch({"--format", "xml"}).err;
  for (const OutputFormat &format : output_formats()) {
    SCOPED_TRACE(format.word);
    const CommandLine line = parsed({"--format", std::string(format.word)});
    ASSERT_TRUE(line.run) << line.error;
    // Compares addresses, not words: the parser has to point at the entry in the table itself.
    // This is why the loop takes each format by reference.
    EXPECT_EQ(line.options.format, &format);
    EXPECT_NE(format_error.find(format.word), std::string::npos);
    EXPECT_NE(format_line.find(format.word), std::string::npos);
    // The first format opens the paragraph with a verb, "text es ...", and the later ones follow
    // with a comma, "json, ...". Moving another format to the front changes which of them needs
    // the verb.
    EXPECT_NE(help.find(std::string(format.word) +
                        (&format == &output_formats().front() ? " es " : ", ") +
                        std::string(format.help)),
              std::string::npos);
  }
  const std::string race_error = run_batch({"--level", "1", "--race", "orco"}).err;
  for (std::size_t race = 0; race < races.size(); ++race) {
    SCOPED_TRACE(races[race].word);
    const CommandLine line = parsed({"--level", "1", "--race", std::string(races[race].word)});
    ASSERT_TRUE(line.run) << line.error;
    // A race's key is its place in the table plus one, since 0 stands for a random race: elfo,
    // second in the table, has key 2. Reordering the table changes the keys.
    EXPECT_EQ(line.options.answers->race_key, static_cast<int>(race) + 1);
    EXPECT_NE(race_error.find(races[race].word), std::string::npos);
  }
}

// Race keys run from 1 to 5 and sex keys are 1 and 2; 0 means random, whether "azar" was given or
// nothing at all. Letter case does not count, nor do accents, so "Énano" is still 4, and blanks
// around a level are dropped.
TEST(CommandLine, ReadsChosenAnswersAsTheDialogKeysTheyStandFor) {
  struct AnswerCase {
    std::vector<std::string> arguments;
    ChosenAnswers answers;
  };
  const std::vector<AnswerCase> cases = {
      {{"--level", "7"}, {7, 0, 0}},
      {{"--level", "2.5", "--race", "HUMANO", "--sex", "Varón"}, {2.5F, 1, 1}},
      {{"--level", "0", "--race", "elfo", "--sex", "mujer"}, {0, 2, 2}},
      {{"--level", "18", "--race", "SemiElfo", "--sex", "azar"}, {18, 3, 0}},
      {{"--level", "3", "--race", "Énano"}, {3, 4, 0}},
      {{"--level", " 4 ", "--race", "halfling"}, {4, 5, 0}},
      {{"--level", "1.7", "--race", "Azar"}, {1.7F, 0, 0}},
  };
  for (const AnswerCase &answer : cases) {
    SCOPED_TRACE(joined(answer.arguments));
    const CommandLine line = parsed(answer.arguments);
    ASSERT_TRUE(line.run) << line.error;
    // Must hold before the answers are read below, since reading an empty optional is undefined.
    ASSERT_TRUE(line.options.answers);
    // An exact comparison on purpose: 1.7 has no exact binary form, so the level read has to equal
    // the float 1.7F, not merely come near it.
    EXPECT_EQ(line.options.answers->level, answer.answers.level);
    EXPECT_EQ(line.options.answers->race_key, answer.answers.race_key);
    EXPECT_EQ(line.options.answers->sex_key, answer.answers.sex_key);
  }
}

// Without a level the answers stay empty, which differs from answers that are all random: those
// still carry a level. The count and the seed are kept, and the format falls back to text.
TEST(CommandLine, LeavesRandomModeWithoutALevel) {
  const std::vector<const char *> argv{"guerrero", "-n", "9", "--seed", "12"};
  const CommandLine line = parse_command_line(argv);
  ASSERT_TRUE(line.run);
  EXPECT_FALSE(line.options.answers);
  EXPECT_EQ(line.options.count, 9);
  EXPECT_EQ(line.options.seed, 12U);
  EXPECT_EQ(line.options.format->word, "text");
}

} // namespace
} // namespace guerrero
