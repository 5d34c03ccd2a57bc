#pragma once

#include <deque>
#include <vector>

#include "console/terminal.hpp"

namespace guerrero {

// A terminal without a terminal: keys come from a script and every
// presented screen is kept. When the script runs out, a wait ends the run
// with InputClosed, as a closed terminal would.
class ScriptedTerminal final : public Terminal {
public:
  ScriptedTerminal() = default;
  explicit ScriptedTerminal(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}

  void type(const Key &key) { keys_.push_back(key); }
  // Types every byte of `text` as an ordinary key.
  void type_text(std::string_view text) {
    for (const char byte : text) {
      keys_.push_back(Key(1, byte));
    }
  }

  void present(const Screen &screen, Position cursor, bool cursor_visible) override {
    last_screen_ = screen;
    last_cursor_ = cursor;
    cursor_visible_ = cursor_visible;
    ++presents_;
  }

  Key poll_key() override {
    if (keys_.empty()) {
      return {};
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }

  Key wait_key() override {
    if (keys_.empty()) {
      throw InputClosed();
    }
    return poll_key();
  }

  void beep() override { ++beeps_; }

  const Screen &last_screen() const { return last_screen_; }
  Position last_cursor() const { return last_cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  int presents() const { return presents_; }
  int beeps() const { return beeps_; }
  std::size_t keys_left() const { return keys_.size(); }

private:
  std::deque<Key> keys_;
  Screen last_screen_;
  Position last_cursor_;
  bool cursor_visible_ = false;
  int presents_ = 0;
  int beeps_ = 0;
};

} // namespace guerrero
