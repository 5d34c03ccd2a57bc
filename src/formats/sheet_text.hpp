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
class SheetBuffer {
public:
  explicit SheetBuffer(std::string &out) : out_(out) {}
  SheetBuffer(const SheetBuffer &) = delete;
  SheetBuffer &operator=(const SheetBuffer &) = delete;

  // Markup and labels, already in UTF-8. Kept short, so that each piece
  // becomes a few moves where it is written. An empty view may hold no
  // pointer at all, which memcpy must not be given.
  SheetBuffer &operator+=(std::string_view utf8) {
    if (utf8.size() > room()) [[unlikely]] {
      add_past_room(utf8);
    } else if (!utf8.empty()) {
      std::memcpy(at_, utf8.data(), utf8.size());
      at_ += utf8.size();
    }
    return *this;
  }

  SheetBuffer &operator+=(const PaddedPiece &piece) {
    if (room() < PaddedPiece::size) [[unlikely]] {
      flush();
    }
    std::memcpy(at_, piece.text.data(), PaddedPiece::size);
    at_ += piece.length;
    return *this;
  }

  SheetBuffer &operator+=(char byte) {
    if (room() == 0) [[unlikely]] {
      flush();
    }
    *at_++ = byte;
    return *this;
  }

  // Program text in UTF-8, each byte in its form among `forms`. The write
  // position stays in a local: a store through a char pointer could be the
  // member's own bytes, which would have it read again after every byte.
  void add_text(std::string_view cp437_text, const ByteForms &forms) {
    if (cp437_text.size() * ByteForms::longest > room()) [[unlikely]] {
      add_text_past_room(cp437_text, forms);
      return;
    }
    char *at = at_;
#pragma GCC unroll 4
    for (const char byte : cp437_text) {
      const ByteForms::Form &form = forms[static_cast<unsigned char>(byte)];
      std::memcpy(at, form.data(), form.size());
      at += form[ByteForms::longest];
    }
    at_ = at;
  }

  // A number as every sheet shows it.
  void add_number(float value);

  // Hands what is held to the output; the last thing a sheet does.
  void flush() {
    out_.append(held_.data(), static_cast<std::size_t>(at_ - held_.data()));
    at_ = held_.data();
  }

private:
  static constexpr std::size_t capacity = 4096;

  // What is held goes first; a piece larger than the whole buffer then goes
  // straight to the output. Out of line, so that the common case above
  // stays small enough to be written in place.
  [[gnu::noinline]] void add_past_room(std::string_view utf8);
  // A text with more forms than the room left, in as many pieces as it
  // takes.
  [[gnu::noinline]] void add_text_past_room(std::string_view cp437_text, const ByteForms &forms);

  std::size_t room() const {
    return static_cast<std::size_t>(held_.data() + capacity - at_);
  }

  std::string &out_;
  // A form's eighth byte, its length, may land just past the capacity, and
  // a number's digits are copied eight bytes at a time.
  static constexpr std::size_t overrun = 8;
  std::array<char, capacity + overrun> held_;
  char *at_ = held_.data();
};

// Strength as the sheet shows it: "17", "18/76", and "18/00" for a
// percentile of 100, in the manner of percentile dice.
void append_strength(SheetBuffer &out, const Warrior &warrior);

} // namespace guerrero
