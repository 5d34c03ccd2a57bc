#include "web/page_api.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dice/clock.hpp"
#include "formats/sheet_formats.hpp"
#include "generation/warrior_code.hpp"
#include "presentation/main_loop.hpp"
#include "text/cp437.hpp"

namespace guerrero {

namespace {

constexpr int bytes_per_cell = 3;
// What a bare bell sounds like on the page: a short beep.
constexpr Tone bell_tone = {800, 3};

// The page as the console's terminal: it keeps the last screen shown, in
// the layout the page's script reads, and the tones asked for since the
// last key.
class PageTerminal final : public Terminal {
public:
  void present(const Screen &screen, Position cursor, bool cursor_visible) override {
    std::size_t at = 0;
    for (int row = 1; row <= screen_rows; ++row) {
      for (int column = 1; column <= screen_columns; ++column) {
        const Cell &cell = screen.at(row, column);
        cells_[at++] = cell.character;
        cells_[at++] = cell.colours.foreground;
        cells_[at++] = cell.colours.background;
      }
    }
    cursor_ = cursor;
    cursor_visible_ = cursor_visible;
    ++version_;
  }

  // The page hands over keys as they come; it never asks for one.
  Key poll_key() override { return {}; }
  Key wait_key() override { throw InputClosed(); }

  void beep() override { play_tone(bell_tone); }
  void play_tone(Tone tone) override { tones_.push_back(tone); }

  void forget_tones() { tones_.clear(); }

  const std::vector<Tone> &tones() const { return tones_; }
  const std::uint8_t *cells() const { return cells_.data(); }
  Position cursor() const { return cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  int version() const { return version_; }

private:
  std::array<std::uint8_t, screen_rows * screen_columns * bytes_per_cell> cells_{};
  Position cursor_;
  bool cursor_visible_ = false;
  int version_ = 0;
  std::vector<Tone> tones_;
};

// One run of the program on the page, with the clock it reads.
struct PageRun {
  explicit PageRun(std::unique_ptr<Clock> run_clock)
      : clock(std::move(run_clock)), program(*clock) {}

  std::unique_ptr<Clock> clock;
  Program program;
};

PageTerminal terminal;
std::unique_ptr<PageRun> run;

// Shows the program's screen; the screen after the last key is shown even
// if it did not change, as the terminal's loop does.
void show() {
  Program &program = run->program;
  if (program.ended()) {
    program.console().present(terminal);
  } else {
    program.console().refresh(terminal);
  }
}

Key key_of(int code, int scan_code) {
  if (code == 0) {
    return Key{'\0', static_cast<char>(scan_code)};
  }
  return Key(1, static_cast<char>(code));
}

const Tone &tone_at(int index) {
  return terminal.tones().at(static_cast<std::size_t>(index));
}

// The text a call hands back to the page, kept until the next such call:
// the page reads it at once.
std::string answer;

const char *answered(std::string_view text) {
  answer = text;
  return answer.c_str();
}

constexpr std::string_view not_at_a_command = "el programa no espera ahora una orden";

const OutputFormat *format_named(std::string_view word) {
  for (const OutputFormat &format : output_formats()) {
    if (format.word == word) {
      return &format;
    }
  }
  return nullptr;
}

// The origins of codes one a line, or none at all if any line names no
// warrior.
std::vector<WarriorOrigin> origins_of(std::string_view codes) {
  std::vector<WarriorOrigin> origins;
  while (!codes.empty()) {
    const std::size_t end = std::min(codes.find('\n'), codes.size());
    const CodeReading reading = read_warrior_code(codes.substr(0, end));
    if (!reading.origin) {
      return {};
    }
    origins.push_back(*reading.origin);
    codes.remove_prefix(std::min(end + 1, codes.size()));
  }
  return origins;
}

std::string remade_document(std::string_view format_word, std::span<const WarriorOrigin> origins) {
  const OutputFormat *format = format_named(format_word);
  std::string document;
  if (format != nullptr && !origins.empty()) {
    append_remade_warriors(document, origins, *format);
  }
  return document;
}

} // namespace

} // namespace guerrero

using namespace guerrero;

extern "C" {

void guerrero_start(int frozen, int hours, int minutes, int seconds, int hundredths) {
  std::unique_ptr<Clock> clock;
  if (frozen != 0) {
    clock = std::make_unique<FixedClock>(TimeOfDay{hours, minutes, seconds, hundredths});
  } else {
    clock = std::make_unique<SystemClock>();
  }
  run = std::make_unique<PageRun>(std::move(clock));
  terminal.forget_tones();
  run->program.console().present(terminal);
}

void guerrero_press(int code, int scan_code) {
  terminal.forget_tones();
  if (run->program.ended()) {
    return;
  }
  run->program.press(key_of(code, scan_code));
  show();
}

int guerrero_screen_version() {
  return terminal.version();
}

const std::uint8_t *guerrero_cells() {
  return terminal.cells();
}

int guerrero_cursor_row() {
  return terminal.cursor().row;
}

int guerrero_cursor_column() {
  return terminal.cursor().column;
}

int guerrero_cursor_visible() {
  return terminal.cursor_visible() ? 1 : 0;
}

int guerrero_waiting() {
  return static_cast<int>(run->program.waiting());
}

int guerrero_ended() {
  return run->program.ended() ? 1 : 0;
}

int guerrero_tone_count() {
  return static_cast<int>(terminal.tones().size());
}

float guerrero_tone_frequency(int index) {
  return tone_at(index).frequency;
}

float guerrero_tone_ticks(int index) {
  return tone_at(index).ticks;
}

int guerrero_code_point(int byte) {
  return static_cast<int>(cp437::code_points.at(static_cast<std::size_t>(byte) & 0xFF));
}

const char *guerrero_code() {
  const std::optional<WarriorOrigin> &origin = run->program.shown_origin();
  return answered(origin ? WarriorCode(*origin).text() : std::string_view());
}

const char *guerrero_show_code(const char *code, int length) {
  terminal.forget_tones();
  Program &program = run->program;
  if (program.waiting() != Program::Waiting::command) {
    return answered(not_at_a_command);
  }
  const CodeReading reading =
      read_warrior_code(std::string_view(code, static_cast<std::size_t>(length)));
  if (!reading.origin) {
    return answered(reading.error);
  }
  program.show_warrior(*reading.origin);
  show();
  return answered({});
}

const char *guerrero_sheet_html() {
  const std::optional<WarriorOrigin> &origin = run->program.shown_origin();
  return answered(origin ? remade_document("html", {&*origin, 1}) : std::string());
}

const char *guerrero_document(const char *format, const char *codes) {
  return answered(remade_document(format, origins_of(codes)));
}

int guerrero_answer_size() {
  return static_cast<int>(answer.size());
}

const char *guerrero_version() {
  return GUERRERO_VERSION;
}
}
