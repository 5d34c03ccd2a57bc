// The reference for the end-to-end tests: runs the program's own main loop
// on the in-memory console with a fixed time of day and scripted keys, and
// prints, as JSON, the screen shown at every key wait and at the end.
//
// Usage: guerrero_screen_model --time HH:MM:SS.hh [--code CODE] [--keys KEYS]
//                              [--at N,N...|marks]
//
// With --code the program shows that warrior's sheet before the first key,
// as the web page does for a code in its address.
//
// KEYS (or standard input when --keys is absent) is UTF-8 text, each
// character one key as a terminal delivers it, with these escapes:
//   \r \n \t \b \e \\ \<   Enter, line feed, tab, backspace, Escape, '\', '<'
//   \xHH                  the character U+00HH (control characters)
//   <Up> <F1> ...         an extended key (the names in `named_keys`)
//   \|                    a mark: no key; the output gives the number of
//                         the wait that follows the keys before it
// Characters are decoded exactly as the terminal backend decodes them, so a
// letter outside the code page is no key at all, as on the terminal.
//
// Wait N is the screen the program shows while it waits for key N; with
// --at only the listed waits are printed, or with "--at marks" the first
// and those the marks name (a long paste has thousands of waits).

#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoding.hpp"
#include "dice/clock.hpp"
#include "generation/warrior_code.hpp"
#include "presentation/main_loop.hpp"
#include "text/cp437.hpp"

namespace guerrero {
namespace {

// Stand-ins for the terminal library's function key codes: any distinct
// numbers will do, since the model hands them straight to the decoder.
constexpr FunctionKeyCodes model_key_codes = {
    .f0 = 1000,
    .enter = 1100,
    .backspace = 1101,
    .home = 1102,
    .up = 1103,
    .page_up = 1104,
    .left = 1105,
    .right = 1106,
    .end = 1107,
    .down = 1108,
    .page_down = 1109,
    .insert = 1110,
    .delete_key = 1111,
    .back_tab = 1112,
};

struct NamedKey {
  std::string_view name;
  int code;
};

constexpr NamedKey named_keys[] = {
    {"Up", model_key_codes.up},
    {"Down", model_key_codes.down},
    {"Left", model_key_codes.left},
    {"Right", model_key_codes.right},
    {"Home", model_key_codes.home},
    {"End", model_key_codes.end},
    {"PgUp", model_key_codes.page_up},
    {"PgDn", model_key_codes.page_down},
    {"Ins", model_key_codes.insert},
    {"Del", model_key_codes.delete_key},
    {"BTab", model_key_codes.back_tab},
    {"KEnter", model_key_codes.enter},
    {"KBackspace", model_key_codes.backspace},
};

class UsageError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

int function_key_code(std::string_view name) {
  if (name.size() >= 2 && name.front() == 'F') {
    const int number = std::stoi(std::string(name.substr(1)));
    if (number >= 1 && number <= 12) {
      return model_key_codes.f0 + number;
    }
  }
  for (const NamedKey &key : named_keys) {
    if (key.name == name) {
      return key.code;
    }
  }
  throw UsageError("unknown key <" + std::string(name) + ">");
}

char32_t escaped_character(std::string_view text, std::size_t &at) {
  if (at >= text.size()) {
    throw UsageError("a key text ends in a lone backslash");
  }
  const char escape = text[at++];
  switch (escape) {
  case 'r':
    return '\r';
  case 'n':
    return '\n';
  case 't':
    return '\t';
  case 'b':
    return '\b';
  case 'e':
    return 0x1B;
  case 'x': {
    if (at + 2 > text.size()) {
      throw UsageError("\\x needs two hex digits");
    }
    const auto code =
        static_cast<char32_t>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16));
    at += 2;
    return code;
  }
  case '\\':
  case '<':
    return static_cast<unsigned char>(escape);
  default:
    throw UsageError(std::string("unknown escape \\") + escape);
  }
}

// The keys of a key text, and the waits its marks stand before.
struct KeyScript {
  std::vector<Key> keys;
  std::vector<std::size_t> marks;
};

RawKey named_key(std::string_view text, std::size_t &at) {
  const std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) {
    throw UsageError("unclosed <key name>");
  }
  const int code = function_key_code(text.substr(at + 1, close - at - 1));
  at = close + 1;
  return {true, static_cast<std::uint32_t>(code)};
}

// Characters that decode to no key drop out, as on the terminal. A mark
// (\|) notes the number of the wait that follows the keys before it.
KeyScript parse_keys(std::string_view text) {
  KeyScript script;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.substr(at, 2) == "\\|") {
      script.marks.push_back(script.keys.size() + 1);
      at += 2;
      continue;
    }
    RawKey raw;
    if (text[at] == '<') {
      raw = named_key(text, at);
    } else if (text[at] == '\\') {
      raw = {false, escaped_character(text, ++at)};
    } else {
      raw = {false, cp437::decode_utf8(text, at)};
    }
    if (Key key = decode_key(raw, model_key_codes); !key.empty()) {
      script.keys.push_back(std::move(key));
    }
  }
  return script;
}

// What the terminal shows at one moment.
struct Shown {
  Screen screen;
  Position cursor;
  bool cursor_visible = false;
  int beeps = 0;
};

// Keeps the last presented screen and notes it at the chosen key waits
// (at all of them when none are chosen).
class RecordingTerminal final : public Terminal {
public:
  RecordingTerminal(std::vector<Key> keys, std::optional<std::set<std::size_t>> chosen)
      : keys_(std::move(keys)), chosen_(std::move(chosen)) {}

  void present(const Screen &screen, Position cursor, bool cursor_visible) override {
    shown_.screen = screen;
    shown_.cursor = cursor;
    shown_.cursor_visible = cursor_visible;
  }

  // The model has no idle moments: every key is already typed, and none
  // comes after the last, so polling is waiting.
  Key poll_key() override { return wait_key(); }

  Key wait_key() override {
    Key key = next_key();
    if (key.empty()) {
      throw InputClosed();
    }
    return key;
  }

  void beep() override { ++shown_.beeps; }

  std::size_t wait_count() const { return wait_count_; }
  const std::map<std::size_t, Shown> &noted_waits() const { return noted_waits_; }
  const Shown &shown() const { return shown_; }

private:
  Key next_key() {
    ++wait_count_;
    if (!chosen_ || chosen_->contains(wait_count_)) {
      noted_waits_.emplace(wait_count_, shown_);
    }
    shown_.beeps = 0;
    return next_ < keys_.size() ? keys_[next_++] : Key();
  }

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::optional<std::set<std::size_t>> chosen_;
  Shown shown_;
  std::size_t wait_count_ = 0;
  std::map<std::size_t, Shown> noted_waits_;
};

struct Ending {
  std::string how;
  int status = 0;
};

Ending run_program(Terminal &terminal, const Clock &clock,
                   const std::optional<WarriorOrigin> &first_warrior) {
  try {
    Program program(clock);
    if (first_warrior) {
      program.show_warrior(*first_warrior);
    }
    return {"ended", run_main_loop(program, terminal)};
  } catch (const InputClosed &) {
    return {"keys ran out", 0};
  }
}

// A row as a JSON string of the characters the terminal paints.
std::string row_json(const Screen &screen, int row) {
  std::string characters;
  for (int column = 1; column <= screen_columns; ++column) {
    characters.push_back(static_cast<char>(screen.at(row, column).character));
  }
  std::string text = "\"";
  for (const char byte : cp437::to_utf8(characters)) {
    if (byte == '"' || byte == '\\') {
      text.push_back('\\');
    }
    text.push_back(byte);
  }
  return text + "\"";
}

// A row's colours as a JSON string: one hex digit of foreground and one of
// background per cell.
std::string colours_json(const Screen &screen, int row) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string text = "\"";
  for (int column = 1; column <= screen_columns; ++column) {
    const Colours colours = screen.at(row, column).colours;
    text.push_back(hex[colours.foreground & 0xF]);
    text.push_back(hex[colours.background & 0xF]);
  }
  return text + "\"";
}

std::string rows_json(const Screen &screen, std::string (*row_text)(const Screen &, int)) {
  std::string text = "[";
  for (int row = 1; row <= screen_rows; ++row) {
    if (row > 1) {
      text += ',';
    }
    text += row_text(screen, row);
  }
  return text + "]";
}

std::string shown_json(const Shown &shown) {
  std::ostringstream json;
  json << "{\"cursor\":[" << shown.cursor.row << "," << shown.cursor.column << "]"
       << ",\"cursor_visible\":" << (shown.cursor_visible ? "true" : "false")
       << ",\"beeps\":" << shown.beeps << ",\"rows\":" << rows_json(shown.screen, row_json)
       << ",\"colours\":" << rows_json(shown.screen, colours_json) << "}";
  return json.str();
}

std::string numbers_json(const std::vector<std::size_t> &numbers) {
  std::string text = "[";
  for (const std::size_t number : numbers) {
    if (text.size() > 1) {
      text += ',';
    }
    text += std::to_string(number);
  }
  return text + "]";
}

void print_json(const RecordingTerminal &terminal, const Ending &ending,
                const std::vector<std::size_t> &marks) {
  std::cout << "{\"wait_count\":" << terminal.wait_count() << ",\"marks\":" << numbers_json(marks)
            << ",\"waits\":{";
  bool first = true;
  for (const auto &[number, shown] : terminal.noted_waits()) {
    std::cout << (first ? "" : ",\n") << "\"" << number << "\":" << shown_json(shown);
    first = false;
  }
  std::cout << "},\n\"end\":{\"how\":\"" << ending.how << "\",\"status\":" << ending.status
            << ",\"shown\":" << shown_json(terminal.shown()) << "}}\n";
}

TimeOfDay parse_time(const std::string &text) {
  TimeOfDay time;
  char end = '\0';
  if (std::sscanf(text.c_str(), "%d:%d:%d.%d%c", &time.hours, &time.minutes, &time.seconds,
                  &time.hundredths, &end) != 4) {
    throw UsageError("--time wants HH:MM:SS.hh, not " + text);
  }
  return time;
}

std::set<std::size_t> parse_wait_numbers(const std::string &text) {
  std::set<std::size_t> numbers;
  std::istringstream list(text);
  for (std::string number; std::getline(list, number, ',');) {
    numbers.insert(std::stoul(number));
  }
  return numbers;
}

WarriorOrigin parse_code(const std::string &text) {
  const CodeReading reading = read_warrior_code(text);
  if (!reading.origin) {
    throw UsageError("--code " + text + ": " + std::string(reading.error));
  }
  return *reading.origin;
}

struct Options {
  TimeOfDay time;
  std::optional<WarriorOrigin> first_warrior;
  std::optional<std::string> keys;
  std::optional<std::set<std::size_t>> chosen_waits;
  bool marked_waits = false;
};

Options parse_options(const std::vector<std::string> &arguments) {
  Options options;
  bool time_given = false;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    if (i + 1 >= arguments.size()) {
      throw UsageError(arguments[i] + " needs a value");
    }
    const std::string &value = arguments[i + 1];
    if (arguments[i] == "--time") {
      options.time = parse_time(value);
      time_given = true;
    } else if (arguments[i] == "--code") {
      options.first_warrior = parse_code(value);
    } else if (arguments[i] == "--keys") {
      options.keys = value;
    } else if (arguments[i] == "--at" && value == "marks") {
      options.marked_waits = true;
    } else if (arguments[i] == "--at") {
      options.chosen_waits = parse_wait_numbers(value);
    } else {
      throw UsageError("unknown option " + arguments[i]);
    }
  }
  if (!time_given) {
    throw UsageError("--time is required");
  }
  return options;
}

int run(const std::vector<std::string> &arguments) {
  const Options options = parse_options(arguments);
  const std::string key_text =
      options.keys ? *options.keys : std::string(std::istreambuf_iterator<char>(std::cin), {});
  KeyScript script = parse_keys(key_text);
  auto chosen_waits = options.chosen_waits;
  if (options.marked_waits) {
    chosen_waits.emplace(script.marks.begin(), script.marks.end());
    chosen_waits->insert(1);
  }
  RecordingTerminal terminal(std::move(script.keys), std::move(chosen_waits));
  const FixedClock clock(options.time);
  const Ending ending = run_program(terminal, clock, options.first_warrior);
  print_json(terminal, ending, script.marks);
  return 0;
}

} // namespace
} // namespace guerrero

int main(int argc, char **argv) {
  try {
    return guerrero::run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception &error) {
    std::cerr << "guerrero_screen_model: " << error.what() << "\n"
              << "usage: guerrero_screen_model --time HH:MM:SS.hh [--code CODE] [--keys KEYS] "
                 "[--at N,N...|marks]\n";
    return 2;
  }
}
