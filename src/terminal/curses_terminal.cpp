// The wide-character half of ncurses (cchar_t, setcchar) is declared only
// on request.
#define NCURSES_WIDECHAR 1

#include "terminal/curses_terminal.hpp"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/key_decoding.hpp"
#include "terminal/character_assembler.hpp"
#include "terminal/signal_watch.hpp"
#include "terminal/terminal_output.hpp"
#include "terminal/terminal_text.hpp"
#include "terminal/terminal_type.hpp"
#include "text/message_text.hpp"

namespace guerrero {

namespace {

// A lone Escape must reach the program quickly; the library's default wait
// of a second, to tell it from the start of a function key, is too long.
constexpr int escape_delay_ms = 50;

FunctionKeyCodes library_key_codes() {
  return {
      .f0 = KEY_F0,
      .enter = KEY_ENTER,
      .backspace = KEY_BACKSPACE,
      .home = KEY_HOME,
      .up = KEY_UP,
      .page_up = KEY_PPAGE,
      .left = KEY_LEFT,
      .right = KEY_RIGHT,
      .end = KEY_END,
      .down = KEY_DOWN,
      .page_down = KEY_NPAGE,
      .insert = KEY_IC,
      .delete_key = KEY_DC,
      .keypad_home = KEY_A1,
      .keypad_page_up = KEY_A3,
      .keypad_end = KEY_C1,
      .keypad_page_down = KEY_C3,
      .back_tab = KEY_BTAB,
  };
}

// Sequences that common terminals send for these keys whatever their
// terminfo entry says: tmux and the Linux console send ESC [1~ for Home
// under any TERM, and cursor keys come in both of xterm's modes.
struct ExtraSequence {
  const char *sequence;
  int key;
};
constexpr std::array<ExtraSequence, 28> extra_sequences = {{
    {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},   {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},   {"\033[8~", KEY_END},   {"\033[F", KEY_END},    {"\033OF", KEY_END},
    {"\033[A", KEY_UP},     {"\033OA", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT},  {"\033OC", KEY_RIGHT},  {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
}};

// The terminal's colour for each PC colour 0 to 7: the PC counts black,
// blue, green, cyan, red, magenta, brown, grey, while ANSI terminals count
// black, red, green, yellow, blue, magenta, cyan, white. On both, 8 to 15
// are the bright versions of 0 to 7.
constexpr std::array<short, 8> terminal_colour_of_pc = {
    COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};
constexpr int bright = 8;

// LINES and COLUMNS override the window's size; the library refuses a
// size it cannot hold, which is then no fault of the terminal type.
std::string size_variables() {
  std::string sizes;
  for (const char *name : {"LINES", "COLUMNS"}) {
    if (const char *value = std::getenv(name); value != nullptr && *value != '\0') {
      const std::string shown = escaped_for_message(std::string(value).substr(0, 12));
      sizes += (sizes.empty() ? "" : " y ") + std::string(name) + "=" + shown;
    }
  }
  return sizes;
}

// The number of bytes the terminal holds for reading; 0 on a readable
// terminal means it has reached its end.
int bytes_waiting() {
  int count = 0;
  return ::ioctl(STDIN_FILENO, FIONREAD, &count) == 0 ? count : 0;
}

bool input_closed(short events) {
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    return true;
  }
  return (events & POLLIN) != 0 && bytes_waiting() == 0;
}

// Ctrl+S and Ctrl+Q are keys like any other here. As flow control they
// would stop the output until Ctrl+Q, and a screen that no longer follows
// the keys looks like a hang. The library saves the mode as its own, so
// that it comes back after a suspend; leaving restores the user's mode.
void stop_flow_control() {
  termios mode{};
  if (::tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_iflag & IXON) != 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0) {
      def_prog_mode();
    }
  }
}

bool terminal_in_use = false;

bool asks_for_no_colour() {
  const char *no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && *no_colour != '\0';
}

// A terminal's output that stops being read must not keep the program
// from ending or stopping: the writes that give the terminal back get
// this long, and then it goes on without them.
constexpr int give_back_timeout_ms = 200;

// The library started on a duplicate of standard output, and the
// terminal's mode before it changed anything.
struct Library {
  SCREEN *screen;
  FILE *output;
  termios shell_mode;
};

// A stream of its own on the terminal of standard output, for the library
// to write on and close; null when there is none.
FILE *duplicate_of_standard_output() {
  const int descriptor = ::dup(STDOUT_FILENO);
  if (descriptor < 0) {
    return nullptr;
  }
  FILE *stream = ::fdopen(descriptor, "w");
  if (stream == nullptr) {
    ::close(descriptor);
  }
  return stream;
}

} // namespace

class CursesTerminal::State {
public:
  State(Library library, std::unique_ptr<SignalWatch> signals)
      : library_(library), signals_(std::move(signals)), key_codes_(library_key_codes()) {
    cbreak();
    noecho();
    nonl();
    stop_flow_control();
    intrflush(stdscr, FALSE);
    // The terminal's modes are set: from here on the library only writes,
    // and what it writes goes through the program's own waits.
    ::tcgetattr(STDOUT_FILENO, &program_mode_);
    output_ = TerminalOutput::take_over(::fileno(library_.output));
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // Each screen is painted in full even when keys are already waiting.
    typeahead(-1);
    set_escdelay(escape_delay_ms);
    for (const ExtraSequence &extra : extra_sequences) {
      define_key(extra.sequence, extra.key);
    }
    if (colours_shown_) {
      start_color();
    }
    curs_set(0);
    werase(stdscr);
    wrefresh(stdscr);
    // A signal met here is taken at the first key.
    if (output_) {
      output_->send(signals_->descriptor(), -1);
    }
  }

  ~State() { restore(); }
  State(const State &) = delete;
  State &operator=(const State &) = delete;

  void restore() {
    if (!is_open()) {
      return;
    }
    give_back_terminal();
    delscreen(library_.screen);
    std::fclose(library_.output);
    library_.screen = nullptr;
    output_.reset();
    signals_.reset();
    terminal_in_use = false;
  }

  void present(const Screen &screen, Position cursor, bool cursor_visible) {
    shown_ = screen;
    cursor_ = cursor;
    cursor_visible_ = cursor_visible;
    if (is_open()) {
      paint();
    }
  }

  Key poll_key() {
    require_open();
    take_signals();
    Key key = take_key();
    if (key.empty()) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (::poll(&input, 1, 0) > 0 && input_closed(input.revents)) {
        throw InputClosed();
      }
    }
    return key;
  }

  Key wait_key() {
    require_open();
    for (;;) {
      take_signals();
      if (Key key = take_key(); !key.empty()) {
        return key;
      }
      wait_for_input();
    }
  }

  void beep() {
    if (is_open()) {
      ::beep();
      send_output();
    }
  }

private:
  bool is_open() const { return library_.screen != nullptr; }

  // Waits for the terminal to take what the library wrote, following a
  // resize meanwhile; an ending signal ends the wait by Interrupted.
  void send_output() {
    while (output_ &&
           output_->send(signals_->descriptor(), -1) == TerminalOutput::Sent::interrupted) {
      take_signals();
    }
  }

  // After the terminal was given back there are no more keys.
  void require_open() const {
    if (!is_open()) {
      throw InputClosed();
    }
  }

  void take_signals() {
    const SignalWatch::Noted noted = signals_->take();
    if (noted.ending_signal != 0) {
      throw Interrupted(noted.ending_signal);
    }
    if (noted.stop_asked) {
      stop_for_a_while();
    }
    if (noted.resized) {
      follow_window_size();
    }
  }

  // The library's own restoring of the mode reaches its output, which is
  // no terminal any more; the mode is put back here, at once, whether the
  // last writes got through or not.
  void give_back_terminal() {
    endwin();
    if (output_) {
      output_->send(signals_->descriptor(), give_back_timeout_ms);
      ::tcsetattr(STDOUT_FILENO, TCSANOW, &library_.shell_mode);
    }
  }

  // Ctrl+Z: the terminal as the shell left it while the program is
  // stopped, and the screen painted again once it goes on.
  void stop_for_a_while() {
    give_back_terminal();
    signals_->stop_process();
    if (output_) {
      ::tcsetattr(STDOUT_FILENO, TCSANOW, &program_mode_);
    }
    clearok(curscr, TRUE);
    paint();
  }

  void follow_window_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resizeterm(size.ws_row, size.ws_col);
    }
    paint();
  }

  // The next key the library holds, without waiting; the empty key when
  // it holds none. A resize is the library's news, not a key.
  Key take_key() {
    for (;;) {
      const int code = wgetch(stdscr);
      if (code == ERR) {
        send_output();
        return {};
      }
      if (code == KEY_RESIZE) {
        paint();
        continue;
      }
      RawKey raw{true, static_cast<std::uint32_t>(code)};
      if (code < KEY_MIN) {
        const std::optional<char32_t> character = characters_.add(static_cast<char>(code));
        if (!character) {
          continue;
        }
        raw = {false, *character};
      }
      if (Key key = decode_key(raw, key_codes_); !key.empty()) {
        send_output();
        return key;
      }
    }
  }

  // Sleeps in the kernel until the terminal or a signal has something.
  void wait_for_input() const {
    std::array<pollfd, 2> watched = {{
        {STDIN_FILENO, POLLIN, 0},
        {signals_->descriptor(), POLLIN, 0},
    }};
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) {
        return;
      }
      throw InputClosed();
    }
    if (watched[1].revents == 0 && input_closed(watched[0].revents)) {
      throw InputClosed();
    }
  }

  void paint() {
    werase(stdscr);
    if (LINES < text_area_rows || COLS < screen_columns) {
      paint_size_notice();
    } else {
      paint_screen();
    }
    wrefresh(stdscr);
    send_output();
  }

  void paint_screen() {
    for (int row = 1; row <= text_area_rows; ++row) {
      for (int column = 1; column <= screen_columns; ++column) {
        paint_cell(row, column, shown_.at(row, column));
      }
    }
    if (cursor_visible_) {
      wmove(stdscr, std::min(cursor_.row, LINES) - 1, std::min(cursor_.column, screen_columns) - 1);
    }
    curs_set(cursor_visible_ ? 1 : 0);
  }

  void paint_size_notice() {
    const std::vector<std::string> notice = size_notice(COLS, LINES);
    for (int row = 0; row < std::min(LINES, static_cast<int>(notice.size())); ++row) {
      std::wstring line;
      for (const char byte : notice[static_cast<std::size_t>(row)]) {
        line.push_back(glyphs_[static_cast<unsigned char>(byte)]);
      }
      mvwaddnwstr(stdscr, row, 0, line.c_str(), COLS);
    }
    curs_set(0);
  }

  void paint_cell(int row, int column, const Cell &cell) {
    const wchar_t text[2] = {glyphs_[cell.character], L'\0'};
    const Appearance appearance = appearance_of(cell.colours);
    cchar_t painted{};
    setcchar(&painted, text, appearance.attributes, appearance.pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &painted);
  }

  struct Appearance {
    attr_t attributes = A_NORMAL;
    short pair = 0;
  };

  // With 16 colours the bright ones are colours of their own; with 8 the
  // bright foregrounds are drawn bold, which terminals show brighter.
  Appearance appearance_of(Colours colours) {
    const bool is_bright = colours.foreground >= bright;
    Appearance appearance;
    if (!colours_shown_) {
      return monochrome_appearance(colours);
    }
    if (is_bright && COLORS < 16) {
      appearance.attributes = A_BOLD;
    }
    auto foreground = terminal_colour_of_pc[colours.foreground % bright];
    if (is_bright && COLORS >= 16) {
      foreground = static_cast<short>(foreground + bright);
    }
    appearance.pair = pair_of(foreground, terminal_colour_of_pc[colours.background % bright]);
    return appearance;
  }

  // The terminal's own colours, as on a monochrome screen: a bright text
  // in bold, a text on a coloured ground in reverse, so that what stands
  // out in colour still stands out.
  static Appearance monochrome_appearance(Colours colours) {
    Appearance appearance;
    if (colours.foreground >= bright) {
      appearance.attributes |= A_BOLD;
    }
    if (colours.background % bright != 0) {
      appearance.attributes |= A_REVERSE;
    }
    return appearance;
  }

  // Colour pairs are made as they are first needed: an 8-colour terminal
  // has one pair too few for every combination, and the program uses few.
  short pair_of(short foreground, short background) {
    short &pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
    if (pair == 0 && next_pair_ < COLOR_PAIRS) {
      init_pair(next_pair_, foreground, background);
      pair = next_pair_++;
    }
    return pair;
  }

  Library library_;
  std::unique_ptr<SignalWatch> signals_;
  std::unique_ptr<TerminalOutput> output_;
  termios program_mode_{};
  FunctionKeyCodes key_codes_;
  CharacterAssembler characters_;
  std::array<wchar_t, 256> glyphs_ = terminal_glyphs();
  Screen shown_;
  Position cursor_;
  bool cursor_visible_ = false;
  // NO_COLOR, set and not empty, asks for the terminal's own colours.
  bool colours_shown_ = has_colors() && !asks_for_no_colour();
  std::array<short, 16 * 8> pairs_{};
  short next_pair_ = 1;
};

CursesTerminal::Opening CursesTerminal::open() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    return {nullptr, "necesita un terminal (la entrada y la salida deben ser un terminal); "
                     "para escribir guerreros sin pantalla: guerrero -n 1"};
  }
  if (terminal_in_use) {
    return {nullptr, "el terminal ya está en uso."};
  }
  if (std::string unusable = unusable_terminal_type(); !unusable.empty()) {
    return {nullptr, std::move(unusable)};
  }
  auto signals = SignalWatch::start();
  if (!signals) {
    return {nullptr, "no se pudo preparar la espera de teclas."};
  }
  termios shell_mode{};
  ::tcgetattr(STDOUT_FILENO, &shell_mode);
  FILE *library_output = duplicate_of_standard_output();
  SCREEN *library_screen =
      library_output == nullptr ? nullptr : newterm(nullptr, library_output, stdin);
  if (library_screen == nullptr) {
    if (library_output != nullptr) {
      std::fclose(library_output);
    }
    if (const std::string sizes = size_variables(); !sizes.empty()) {
      return {nullptr, "no se puede abrir un terminal de " + sizes +
                           "; corrige o quita esas variables del entorno."};
    }
    return {nullptr, "no se puede abrir el terminal."};
  }
  terminal_in_use = true;
  auto state = std::make_unique<State>(Library{library_screen, library_output, shell_mode},
                                       std::move(signals));
  return {std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state))), {}};
}

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::present(const Screen &screen, Position cursor, bool cursor_visible) {
  state_->present(screen, cursor, cursor_visible);
}

Key CursesTerminal::poll_key() {
  return state_->poll_key();
}

Key CursesTerminal::wait_key() {
  return state_->wait_key();
}

void CursesTerminal::beep() {
  state_->beep();
}

void CursesTerminal::restore() {
  state_->restore();
}

} // namespace guerrero
