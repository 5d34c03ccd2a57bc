#include "batch/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/text_console.hpp"
#include "generation/choices.hpp"
#include "generation/races.hpp"
#include "generation/warrior_code.hpp"
#include "text/cp437.hpp"
#include "text/message_text.hpp"

namespace guerrero {

namespace {

constexpr std::string_view program_name = "guerrero";

// A bad command line, told in one line.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What the options that take a number take, for the error that names the
// valid values.
constexpr std::string_view count_takes = "un número entero de 1 a 1000000";
constexpr std::string_view index_takes = "un número entero de 1 a 1000000";
constexpr std::string_view seed_takes = "un número entero de 0 a 9007199254740991";
constexpr std::string_view level_takes = "un número de 0 a 18 (se admiten fracciones, como 2.5)";
constexpr std::string_view code_takes = "el código de un guerrero, como 00M0-0000-00MR-BBQ";
constexpr std::string_view every_option = "-n/--count, --level, --race, --sex, --format, --seed, "
                                          "--index, --code, -h/--help y -V/--version";

// The words as a list: "a, b o c".
std::string listed(const std::vector<std::string> &words) {
  std::string list;
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (at > 0) {
      list += at + 1 == words.size() ? " o " : ", ";
    }
    list += words[at];
  }
  return list;
}

template <typename Value> struct Word {
  std::string word;
  Value value;
};

// The words an option takes, with what each stands for, and the list of
// them that its errors give.
template <typename Value> struct Choice {
  std::vector<Word<Value>> words;
  std::string takes;

  explicit Choice(std::vector<Word<Value>> all) : words(std::move(all)) {
    std::vector<std::string> names;
    for (const Word<Value> &word : words) {
      names.push_back(word.word);
    }
    takes = listed(names);
  }
};

// A menu's options by their words, each standing for its key, then "azar"
// for key 0, which leaves the choice to chance.
Choice<int> menu_choice(const std::vector<std::string> &option_words) {
  std::vector<Word<int>> words;
  for (std::size_t at = 0; at < option_words.size(); ++at) {
    words.push_back({option_words[at], static_cast<int>(at + 1)});
  }
  words.push_back({"azar", 0});
  return Choice<int>(std::move(words));
}

struct ValueOption {
  std::string_view name;
  std::string_view takes;
};

// A value as an error shows it: whole when short, its start otherwise, so
// that a pasted flood does not become the message, and escaped, so that
// its control characters cannot act on the terminal that shows it.
std::string in_quotes(std::string_view value) {
  constexpr std::size_t longest_shown = 40;
  std::size_t at = 0;
  for (std::size_t shown = 0; at < value.size() && shown < longest_shown; ++shown) {
    cp437::decode_utf8(value, at);
  }
  const bool cut = at < value.size();
  return "«" + escaped_for_message(value.substr(0, at)) + (cut ? "…" : "") + "»";
}

[[noreturn]] void reject_value(std::string_view option, std::string_view takes,
                               std::string_view value) {
  throw UsageError(std::string(option) + " debe ser " + std::string(takes) + ", no " +
                   in_quotes(value));
}

// Each accented letter over the plain one it is read as.
constexpr std::u32string_view accented = U"áàäâÁÀÄÂéèëêÉÈËÊíìïîÍÌÏÎóòöôÓÒÖÔúùüûÚÙÜÛñÑ";
constexpr std::u32string_view plain = U"aaaaaaaaeeeeeeeeiiiiiiiioooooooouuuuuuuunn";
static_assert(accented.size() == plain.size());

char32_t without_accent(char32_t letter) {
  const std::size_t at = accented.find(letter);
  return at == std::u32string_view::npos ? letter : plain[at];
}

// The accents that a letter written decomposed carries after it.
bool is_combining_accent(char32_t character) {
  return character >= 0x300 && character <= 0x36F;
}

// "Varón", "VARON" and "varon" are the same word, and so is "Varón" with
// its accent written apart from its letter.
std::string folded(std::string_view utf8) {
  std::string word;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t letter = without_accent(cp437::decode_utf8(utf8, at));
    if (is_combining_accent(letter)) {
      continue;
    }
    if (letter >= U'A' && letter <= U'Z') {
      word.push_back(static_cast<char>(letter - U'A' + U'a'));
    } else if (letter < 0x80) {
      word.push_back(static_cast<char>(letter));
    } else {
      // No valid value holds any other letter.
      word.push_back('?');
    }
  }
  return word;
}

const Choice<int> &race_choice() {
  static const Choice<int> choice = [] {
    std::vector<std::string> words;
    for (const Race &race : races) {
      words.emplace_back(race.word);
    }
    return menu_choice(words);
  }();
  return choice;
}

const Choice<int> &sex_choice() {
  static const Choice<int> choice = [] {
    std::vector<std::string> words;
    for (const std::string_view name : sex_names) {
      words.push_back(folded(cp437::to_utf8(name)));
    }
    return menu_choice(words);
  }();
  return choice;
}

const Choice<const OutputFormat *> &format_choice() {
  static const Choice<const OutputFormat *> choice = [] {
    std::vector<Word<const OutputFormat *>> words;
    for (const OutputFormat &format : output_formats()) {
      words.push_back({std::string(format.word), &format});
    }
    return Choice<const OutputFormat *>(std::move(words));
  }();
  return choice;
}

template <typename Value>
Value word_value(std::string_view option, const Choice<Value> &choice, std::string_view value) {
  const std::string word = folded(value);
  for (const Word<Value> &known : choice.words) {
    if (known.word == word) {
      return known.value;
    }
  }
  reject_value(option, choice.takes, value);
}

std::uint64_t whole_number(std::string_view option, std::string_view takes, std::string_view value,
                           std::uint64_t low, std::uint64_t high) {
  if (value.empty()) {
    reject_value(option, takes, value);
  }
  std::uint64_t number = 0;
  for (const char digit : value) {
    if (digit < '0' || digit > '9' || number > (high - static_cast<unsigned>(digit - '0')) / 10) {
      reject_value(option, takes, value);
    }
    number = number * 10 + static_cast<unsigned>(digit - '0');
  }
  if (number < low) {
    reject_value(option, takes, value);
  }
  return number;
}

// A Spanish decimal comma ("0,5") reads as the point the dialog takes.
std::string with_decimal_point(std::string_view value) {
  std::string text(value);
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
    text[text.find(',')] = '.';
  }
  return text;
}

// The level is read as the dialog reads its typed line, so that the same
// text gives the same number, and accepted in the dialog's range.
float level_value(std::string_view value) {
  const NumberLine line = parse_number_line(with_decimal_point(value));
  const bool blank = value.find_first_not_of(" \t") == std::string_view::npos;
  if (blank || line.verdict != NumberLine::Verdict::number || !(line.value >= 0) ||
      !(line.value <= 18)) {
    reject_value("--level", level_takes, value);
  }
  return line.value;
}

// The texts that CLI11 reads for the options, turned into options later so
// that every error can be told in Spanish.
struct OptionTexts {
  std::string count;
  std::string index;
  std::string seed;
  std::string level;
  std::string race;
  std::string sex;
  std::string format;
  std::vector<std::string> codes;
};

struct Registered {
  CLI::Option *count;
  CLI::Option *index;
  CLI::Option *seed;
  CLI::Option *level;
  CLI::Option *race;
  CLI::Option *sex;
  CLI::Option *format;
  CLI::Option *code;
};

constexpr std::string_view description =
    "guerrero crea guerreros para un juego de rol de fantasía. Sin opciones abre la\n"
    "pantalla interactiva; con cualquier opción escribe los guerreros en la salida\n"
    "estándar (un archivo, una tubería) sin tocar el terminal.\n";

constexpr std::string_view footer_before_formats =
    "Sin --level cada guerrero sale al azar, como con ESPACIO en la pantalla. Con\n"
    "--level se hace como en el diálogo de INTRO: --race y --sex son azar si no se\n"
    "dan, y no valen sin --level. La misma --seed da los mismos guerreros en\n"
    "cualquier máquina; sin ella la tanda parte de la hora del día. En json y csv\n"
    "cada guerrero lleva su seed e index: con las mismas opciones, --seed S\n"
    "--index I lo hace de nuevo. Lleva también su code: --code C, sin más\n"
    "opciones que --format, lo hace de nuevo; la página web lo da bajo la hoja.\n"
    "\n";

constexpr std::string_view examples =
    "Ejemplos:\n"
    "  guerrero -n 5                                  cinco guerreros al azar\n"
    "  guerrero --level 7 --race enano --sex mujer    una enana de nivel 7\n"
    "  guerrero -n 20 --level 3 --race azar           veinte de nivel 3\n"
    "  guerrero -n 1000 --format json --seed 42 > tanda.jsonl\n"
    "  guerrero --seed 42 --index 13 --format markdown >> notas.md\n"
    "  guerrero --code 00M0-0000-00MR-BBQ             el guerrero de ese código\n"
    "  guerrero -n 3 --format ansi | less -R\n"
    "\n"
    "Todo lo demás, en la página de manual: man 6 guerrero\n";

constexpr std::string_view version_text =
    "guerrero " GUERRERO_VERSION "\n"
    "Licencia MIT: se puede usar, copiar, cambiar y repartir libremente, sin\n"
    "garantía de ningún tipo (el texto entero, en el archivo LICENSE).";

// The help's paragraphs keep within this many columns.
constexpr std::size_t help_width = 78;

std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

// Breaks the text into lines at blanks, as many words to a line as fit.
std::string wrapped(std::string_view text) {
  std::string lines;
  std::size_t line_length = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (line_length > 0) {
      const bool fits = line_length + 1 + characters(word) <= help_width;
      lines += fits ? ' ' : '\n';
      line_length = fits ? line_length + 1 : 0;
    }
    lines += word;
    line_length += characters(word);
    start = end + 1;
  }
  return lines + "\n";
}

// "Formatos: text es A; ansi, B; ...": the verb is said once and left out
// after it.
std::string formats_paragraph() {
  std::string paragraph = "Formatos:";
  for (const OutputFormat &format : output_formats()) {
    const bool first = &format == &output_formats().front();
    paragraph += first ? " " : "; ";
    paragraph += format.word;
    paragraph += first ? " es " : ", ";
    paragraph += format.help;
  }
  return wrapped(paragraph + ".");
}

std::string format_help() {
  std::vector<std::string> words;
  for (const OutputFormat &format : output_formats()) {
    words.emplace_back(format.word);
  }
  words.front() += " (por defecto)";
  return listed(words);
}

CLI::Option *add_value(CLI::App &app, std::string_view names, std::string &text,
                       std::string_view help, std::string_view type_name) {
  return app.add_option(std::string(names), text, std::string(help))
      ->type_name(std::string(type_name))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->group("Opciones");
}

// Each --code adds its warrior, in the order given.
CLI::Option *add_codes(CLI::App &app, std::vector<std::string> &codes) {
  return app
      .add_option("--code", codes, "un guerrero por código (el code de json y csv), en su orden")
      ->type_name("C")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->group("Opciones");
}

Registered register_options(CLI::App &app, OptionTexts &texts) {
  app.description(std::string(description));
  app.footer(std::string(footer_before_formats) + formats_paragraph() + "\n" +
             std::string(examples));
  app.allow_extras();
  app.set_help_flag("-h,--help", "muestra esta ayuda y termina")->group("Opciones");
  app.set_version_flag("-V,--version", std::string(version_text), "muestra la versión y termina")
      ->group("Opciones");
  const auto formatter = app.get_formatter();
  formatter->label("Usage", "Uso");
  formatter->label("OPTIONS", "OPCIONES");
  formatter->column_width(24);
  return {
      add_value(app, "-n,--count", texts.count, "cuántos guerreros, de 1 a 1000000; 1 si no se da",
                "N"),
      add_value(app, "--index", texts.index, "solo el guerrero I (de 1 a 1000000); necesita --seed",
                "I"),
      add_value(app, "--seed", texts.seed, "hora de partida, en centésimas desde las 0:00", "S"),
      add_value(app, "--level", texts.level, "nivel de 0 a 18, como en el diálogo de INTRO",
                "NIVEL"),
      add_value(app, "--race", texts.race, race_choice().takes, "RAZA"),
      add_value(app, "--sex", texts.sex, sex_choice().takes, "SEXO"),
      add_value(app, "--format", texts.format, format_help(), "FORMATO"),
      add_codes(app, texts.codes),
  };
}

bool given(const CLI::Option *option) {
  return option->count() > 0;
}

// CLI11 keeps what it did not recognise; the first of it is the error.
void reject_extras(const std::vector<std::string> &extras) {
  bool after_separator = false;
  for (const std::string &extra : extras) {
    if (extra == "--" && !after_separator) {
      after_separator = true;
      continue;
    }
    if (!after_separator && extra.size() > 1 && extra.front() == '-') {
      const std::string option = extra.substr(0, extra.find('='));
      throw UsageError("opción desconocida " + in_quotes(option) + "; las opciones son " +
                       std::string(every_option));
    }
    throw UsageError("argumento de más " + in_quotes(extra) + ": guerrero solo lleva opciones (" +
                     std::string(every_option) + ")");
  }
}

std::optional<ChosenAnswers> chosen_answers(const Registered &options, const OptionTexts &texts) {
  for (const auto &[option, name] :
       {std::pair{options.race, "--race"}, std::pair{options.sex, "--sex"}}) {
    if (given(option) && !given(options.level)) {
      throw UsageError(std::string(name) +
                       " necesita --level: la raza y el sexo se eligen con el nivel, como en el "
                       "diálogo");
    }
  }
  if (!given(options.level)) {
    return std::nullopt;
  }
  ChosenAnswers answers;
  answers.level = level_value(texts.level);
  if (given(options.race)) {
    answers.race_key = word_value("--race", race_choice(), texts.race);
  }
  if (given(options.sex)) {
    answers.sex_key = word_value("--sex", sex_choice(), texts.sex);
  }
  return answers;
}

// A code names one warrior, whatever else would make it.
std::vector<WarriorOrigin> coded_origins(const Registered &options,
                                         const std::vector<std::string> &codes) {
  for (const auto &[option, name] :
       {std::pair{options.count, "--count"}, std::pair{options.index, "--index"},
        std::pair{options.seed, "--seed"}, std::pair{options.level, "--level"},
        std::pair{options.race, "--race"}, std::pair{options.sex, "--sex"}}) {
    if (given(option)) {
      throw UsageError("--code no va con " + std::string(name) +
                       ": el código ya dice qué guerrero es; solo admite --format");
    }
  }
  std::vector<WarriorOrigin> origins;
  for (const std::string &code : codes) {
    const CodeReading reading = read_warrior_code(code);
    if (!reading.origin) {
      throw UsageError("--code " + in_quotes(code) + ": " + std::string(reading.error));
    }
    origins.push_back(*reading.origin);
  }
  return origins;
}

BatchOptions batch_options(const Registered &options, const OptionTexts &texts) {
  BatchOptions batch;
  if (given(options.code)) {
    batch.origins = coded_origins(options, texts.codes);
  }
  if (given(options.count)) {
    batch.count =
        static_cast<long>(whole_number("--count", count_takes, texts.count, 1, max_count));
  }
  if (given(options.index)) {
    batch.index =
        static_cast<long>(whole_number("--index", index_takes, texts.index, 1, max_count));
  }
  if (given(options.seed)) {
    batch.seed = whole_number("--seed", seed_takes, texts.seed, 0, max_seed);
  }
  batch.answers = chosen_answers(options, texts);
  if (given(options.format)) {
    batch.format = word_value("--format", format_choice(), texts.format);
  }
  if (batch.index && given(options.count)) {
    throw UsageError("--index no va con --count: --index I escribe solo el guerrero I de la tanda");
  }
  if (batch.index && !batch.seed) {
    throw UsageError("--index necesita --seed: sin ella cada tanda es otra");
  }
  return batch;
}

std::array<ValueOption, 8> value_options() {
  return {{{"--count", count_takes},
           {"--code", code_takes},
           {"--index", index_takes},
           {"--seed", seed_takes},
           {"--level", level_takes},
           {"--race", race_choice().takes},
           {"--sex", sex_choice().takes},
           {"--format", format_choice().takes}}};
}

std::string missing_value_text(const ValueOption &option) {
  return "falta el valor de " + std::string(option.name) + ": " + std::string(option.takes);
}

// CLI11 names the option at the start of the message of a missing value.
std::string missing_value_message(const CLI::ArgumentMismatch &error) {
  const std::string_view message = error.what();
  for (const ValueOption &option : value_options()) {
    if (message.substr(0, message.find(':')) == option.name) {
      return missing_value_text(option);
    }
  }
  return "falta el valor de una opción; las opciones son " + std::string(every_option);
}

bool is_help_flag(std::string_view argument) {
  if (argument == "--help") {
    return true;
  }
  // A cluster of the short flags, such as "-hV"; "-c h" is no cluster.
  return argument.size() > 1 && argument[0] == '-' &&
         argument.find_first_not_of("hV", 1) == std::string_view::npos &&
         argument.find('h') != std::string_view::npos;
}

// Help wins over everything else on the line, as a user who asks for it
// expects, whatever CLI11 would make of the rest.
bool asks_for_help(std::span<const char *const> arguments) {
  for (std::size_t i = 1; i < arguments.size() && std::string_view(arguments[i]) != "--"; ++i) {
    if (is_help_flag(arguments[i])) {
      return true;
    }
  }
  return false;
}

// Whether an argument is an option rather than a value: "-1" and "-.5" are
// values (a level out of range, to be told so).
bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' &&
         !(std::isdigit(static_cast<unsigned char>(argument[1])) || argument[1] == '.');
}

// An option that takes a value, followed by another option or by nothing.
std::optional<ValueOption> option_missing_its_value(std::span<const char *const> arguments) {
  for (std::size_t i = 1; i < arguments.size() && std::string_view(arguments[i]) != "--"; ++i) {
    for (const ValueOption &option : value_options()) {
      const bool named = arguments[i] == option.name ||
                         (option.name == "--count" && std::string_view(arguments[i]) == "-n");
      if (named && (i + 1 == arguments.size() || is_option(arguments[i + 1]))) {
        return option;
      }
    }
  }
  return std::nullopt;
}

CommandLine usage_error(const std::string &message) {
  CommandLine line;
  line.exit_status = usage_error_status;
  line.error = std::string(program_name) + ": " + message + "\n";
  return line;
}

// The argument after --code is its code, whatever it starts with: joined
// to the option's name, neither the help's look-out nor CLI11 can take
// "-c h" or "----" for options. An empty code goes apart instead, since
// CLI11 reads "--code=" as a name still waiting for its value.
std::vector<std::string> with_codes_joined(std::span<const char *const> arguments) {
  std::vector<std::string> joined(arguments.begin(), arguments.end());
  for (std::size_t at = 1; at < joined.size() && joined[at] != "--"; ++at) {
    const auto next = joined.begin() + static_cast<std::ptrdiff_t>(at + 1);
    if (joined[at] == "--code=") {
      joined[at] = "--code";
      joined.insert(next, "");
      ++at;
    } else if (joined[at] == "--code" && at + 1 < joined.size() && !next->empty()) {
      joined[at] += "=" + *next;
      joined.erase(next);
    }
  }
  return joined;
}

} // namespace

CommandLine parse_command_line(std::span<const char *const> given_arguments) {
  const std::vector<std::string> joined = with_codes_joined(given_arguments);
  std::vector<const char *> pointers;
  for (const std::string &argument : joined) {
    pointers.push_back(argument.c_str());
  }
  const std::span<const char *const> arguments(pointers);
  CLI::App app{"", std::string(program_name)};
  OptionTexts texts;
  const Registered options = register_options(app, texts);
  if (asks_for_help(arguments)) {
    CommandLine line;
    line.output = app.help();
    return line;
  }
  if (const auto option = option_missing_its_value(arguments)) {
    return usage_error(missing_value_text(*option));
  }
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
    reject_extras(app.remaining());
    CommandLine line;
    line.run = true;
    line.options = batch_options(options, texts);
    return line;
  } catch (const CLI::CallForHelp &) {
    CommandLine line;
    line.output = app.help();
    return line;
  } catch (const CLI::CallForVersion &version) {
    CommandLine line;
    line.output = std::string(version.what()) + "\n";
    return line;
  } catch (const CLI::ArgumentMismatch &error) {
    return usage_error(missing_value_message(error));
  } catch (const CLI::ParseError &) {
    return usage_error("no se entiende la línea de órdenes; las opciones son " +
                       std::string(every_option));
  } catch (const UsageError &error) {
    return usage_error(error.what());
  }
}

} // namespace guerrero
