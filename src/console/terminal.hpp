#pragma once

#include <stdexcept>
#include <string>

#include "console/screen.hpp"

namespace guerrero {

// A key as the console hands it out: one character for an ordinary key
// (Enter is code 13, Escape 27), or two for an extended key: code 0, then
// the PC scan code. Empty means no key.
using Key = std::string;

// A tone the program sounds: `frequency` hertz for `ticks` ticks of the PC
// timer, 18.2 to the second.
struct Tone {
  float frequency = 0.0F;
  float ticks = 0.0F;
};

// What the console needs from a real screen, keyboard and speaker. The
// console's screen is the truth; a terminal only shows it.
class Terminal {
public:
  virtual ~Terminal() = default;

  // Shows the screen; the cursor is drawn at `cursor` only when visible.
  virtual void present(const Screen &screen, Position cursor, bool cursor_visible) = 0;

  // The oldest waiting key, or the empty key when none waits. Never blocks.
  virtual Key poll_key() = 0;

  // Blocks until a key arrives and returns it, exactly as a loop over
  // poll_key would, but without spending CPU while it waits.
  virtual Key wait_key() = 0;

  virtual void beep() = 0;
  // A terminal that has only its bell rings it, whatever the tone.
  virtual void play_tone([[maybe_unused]] Tone tone) { beep(); }
};

// The keyboard is gone (the terminal closed, or a test ran out of keys).
class InputClosed : public std::runtime_error {
public:
  InputClosed() : std::runtime_error("input closed") {}
};

// A signal asked the program to stop; the terminal is restored on the way out.
class Interrupted : public std::runtime_error {
public:
  explicit Interrupted(int signal_number)
      : std::runtime_error("interrupted"), signal_number_(signal_number) {}
  int signal_number() const { return signal_number_; }

private:
  int signal_number_;
};

} // namespace guerrero
