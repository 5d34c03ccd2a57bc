#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "generation/warrior.hpp"
#include "text/cp437.hpp"
#include "text/force_inline.hpp"

namespace guerrero {

// A number as the sheet shows it, without the blank that stands before a
// number that is not negative. Nearly every figure on a sheet is a whole
// number of up to seven digits, whose text is held here without a string.
class SheetNumber {
public:
  explicit SheetNumber(float value);
  // The text may lie inside the object, which is therefore not copied.
  SheetNumber(const SheetNumber &) = delete;
  SheetNumber &operator=(const SheetNumber &) = delete;

  std::string_view text() const { return text_; }

private:
  // A blank or a minus sign, and up to eight digits.
  std::array<char, 9> whole_digits_{};
  std::string other_;
  std::string_view text_;
};

// A piece of markup given as a template argument.
template <std::size_t Size> struct Markup {
  std::array<char, Size - 1> text{};
  consteval Markup(const char (&literal)[Size]) { std::copy_n(literal, Size - 1, text.begin()); }
};

template <Markup... pieces>
inline constexpr auto joined_pieces = [] {
  std::array<char, (pieces.text.size() + ... + 0)> whole{};
  auto at = whole.begin();
  ((at = std::copy(pieces.text.begin(), pieces.text.end(), at)), ...);
  return whole;
}();

// Pieces of markup joined while compiling: a label and the markup around
// it go to a sheet in one copy of a length the compiler knows.
template <Markup... pieces>
inline constexpr std::string_view joined{joined_pieces<pieces...>.data(),
                                         joined_pieces<pieces...>.size()};

// A piece of markup padded to a fixed size, so that one picked from a table
// while the sheet is written still goes across in moves the compiler knows.
struct PaddedPiece {
  static constexpr std::size_t size = 64;
  std::array<char, size> text{};
  std::size_t length = 0;

  consteval explicit PaddedPiece(std::string_view piece) : length(piece.size()) {
    if (piece.size() > size) {
      throw "a padded piece of markup longer than its room";
    }
    std::copy(piece.begin(), piece.end(), text.begin());
  }
};

// "00" to "99", two digits at a time.
inline constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t number = 0; number < 100; ++number) {
    pairs[2 * number] = static_cast<char>('0' + number / 10);
    pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
  }
  return pairs;
}();

// What each code page 437 byte becomes in a document: its UTF-8 form, or
// the escape the document's markup needs in its place. A form takes up to
// seven bytes and its length the eighth, so that a byte is written with
// one copy of eight bytes and no branch.
class ByteForms {
public:
  static constexpr std::size_t longest = 7;
  using Form = std::array<char, longest + 1>;

  struct Escape {
    char byte;
    std::string_view form;
  };

  consteval explicit ByteForms(std::initializer_list<Escape> escapes) {
    for (std::size_t byte = 0; byte < forms_.size(); ++byte) {
      const cp437::Utf8Form &utf8 = cp437::utf8_forms[byte];
      set(byte, {utf8.bytes.data(), utf8.length});
    }
    for (const Escape &escape : escapes) {
      set(static_cast<unsigned char>(escape.byte), escape.form);
    }
  }

  const Form &operator[](unsigned char byte) const { return forms_[byte]; }

private:
  consteval void set(std::size_t byte, std::string_view form) {
    Form &to = forms_[byte];
    for (std::size_t at = 0; at < form.size(); ++at) {
      to[at] = form[at];
    }
    to[longest] = static_cast<char>(form.size());
  }

  std::array<Form, 256> forms_{};
};

// A sheet is some hundreds of short pieces, and a string's append costs
// more than the copy of one of them: they gather on the stack and go to the
// output a few thousand bytes at a time.
//
// The room they gather in is an object of its own, apart from the buffer
// that writes into it; the buffer's steps are always inlined, and every
// step out of line takes and gives back the write position rather than the
// buffer. A store through a char pointer could be any object whose address
// went elsewhere, and the buffer's own position would then be read again
// after every piece; this way it stays in a register for a whole sheet,
// provided the writers' own steps are inlined as well.
class SheetBuffer {
public:
  static constexpr std::size_t capacity = 4096;
  // A form's eighth byte, its length, may land just past the capacity, and
  // a number's digits are copied eight bytes at a time.
  static constexpr std::size_t overrun = 8;
  using Room = std::array<char, capacity + overrun>;

  SheetBuffer(std::string &out, Room &room)
      : out_(out), start_(room.data()), end_(room.data() + capacity), at_(start_) {}
  SheetBuffer(const SheetBuffer &) = delete;
  SheetBuffer &operator=(const SheetBuffer &) = delete;

  // Markup and labels, already in UTF-8. Kept short, so that each piece
  // becomes a few moves where it is written. An empty view may hold no
  // pointer at all, which memcpy must not be given.
  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(std::string_view utf8) {
    if (utf8.size() > room()) [[unlikely]] {
      at_ = add_past_room(out_, start_, at_, utf8);
    } else if (!utf8.empty()) {
      std::memcpy(at_, utf8.data(), utf8.size());
      at_ += utf8.size();
    }
    return *this;
  }

  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(const PaddedPiece &piece) {
    if (room() < PaddedPiece::size) [[unlikely]] {
      flush();
    }
    std::memcpy(at_, piece.text.data(), PaddedPiece::size);
    at_ += piece.length;
    return *this;
  }

  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(char byte) {
    if (room() == 0) [[unlikely]] {
      flush();
    }
    *at_++ = byte;
    return *this;
  }

  // Program text in UTF-8, each byte in its form among `forms`.
  GUERRERO_FORCE_INLINE void add_text(std::string_view cp437_text, const ByteForms &forms) {
    if (cp437_text.size() * ByteForms::longest > room()) [[unlikely]] {
      at_ = add_text_past_room(out_, start_, at_, cp437_text, forms);
    } else {
      at_ = write_text(at_, cp437_text, forms);
    }
  }

  // A number as every sheet shows it. Nearly every figure is a whole
  // number from 0 to 9,999,999, whose digits are written at once.
  GUERRERO_FORCE_INLINE void add_number(float value) {
    constexpr float plain_digits_below = 1e7F;
    if (value >= 0 && value < plain_digits_below &&
        static_cast<float>(static_cast<std::uint32_t>(value)) == value) {
      if (room() < overrun) [[unlikely]] {
        flush();
      }
      const auto whole = static_cast<std::uint32_t>(value);
      if (whole < 100) {
        // Most figures: one or two digits, the first of a pair or both.
        const bool one_digit = whole < 10;
        std::memcpy(at_, &digit_pairs[2 * whole + (one_digit ? 1 : 0)], 2);
        at_ += one_digit ? 1 : 2;
      } else {
        at_ = write_digits(at_, whole);
      }
    } else {
      at_ = add_other_number(out_, start_, at_, value);
    }
  }

  // Hands what is held to the output; the last thing a sheet does.
  GUERRERO_FORCE_INLINE void flush() { at_ = flush_held(out_, start_, at_); }

private:
  GUERRERO_FORCE_INLINE std::size_t room() const { return static_cast<std::size_t>(end_ - at_); }

  // Each byte's form, copied whole: the next one writes over the rest.
  GUERRERO_FORCE_INLINE static char *write_text(char *at, std::string_view cp437_text,
                                                const ByteForms &forms) {
#pragma GCC unroll 4
    for (const char byte : cp437_text) {
      const ByteForms::Form &form = forms[static_cast<unsigned char>(byte)];
      std::memcpy(at, form.data(), form.size());
      at += form[ByteForms::longest];
    }
    return at;
  }

  // Out of line, so that the common cases above stay small enough to be
  // written in place. Each takes what is held, from `start` to `at`, and
  // gives back where the next piece goes.
  [[gnu::noinline]] static char *flush_held(std::string &out, char *start, const char *at);
  // What is held goes first; a piece larger than the whole room then goes
  // straight to the output.
  [[gnu::noinline]] static char *add_past_room(std::string &out, char *start, char *at,
                                               std::string_view utf8);
  // A text with more forms than the room left, in as many pieces as it
  // takes.
  [[gnu::noinline]] static char *add_text_past_room(std::string &out, char *start, char *at,
                                                    std::string_view cp437_text,
                                                    const ByteForms &forms);
  // The digits of a whole number; `at` has room for eight bytes.
  [[gnu::noinline]] static char *write_digits(char *at, std::uint32_t whole);
  // Every other number, by the screen's rule less its leading blank.
  [[gnu::noinline]] static char *add_other_number(std::string &out, char *start, char *at,
                                                  float value);

  std::string &out_;
  char *start_;
  char *end_;
  char *at_;
};

// Strength as the sheet shows it: "17", "18/76", and "18/00" for a
// percentile of 100, in the manner of percentile dice.
GUERRERO_FORCE_INLINE inline void append_strength(SheetBuffer &out, const Warrior &warrior) {
  out.add_number(warrior.strength);
  if (warrior.strength == 18) {
    if (warrior.strength_percentile == 100) {
      out += "/00";
    } else {
      out += '/';
      out.add_number(warrior.strength_percentile);
    }
  }
}

} // namespace guerrero
