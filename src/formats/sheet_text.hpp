#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  // A blank or a minus sign, up to seven digits and a blank.
  std::array<char, 2 * sizeof(std::uint64_t)> whole_digits_{};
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
template <Markup... pieces> inline constexpr const auto &joined = joined_pieces<pieces...>;

// Joined markup where a table holds pieces of different lengths.
template <std::size_t Size> constexpr std::string_view view_of(const std::array<char, Size> &text) {
  return {text.data(), text.size()};
}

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

  constexpr const Form &operator[](unsigned char byte) const { return forms_[byte]; }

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

// Eight bytes of text looked at together, the first the lowest: most of a
// sheet's texts are printable ASCII that needs no escape and goes across as
// it is, and a test of eight bytes at once tells those from the rest. Each
// test marks the high bit of the bytes it finds; a byte above a marked one
// may be marked as well, which only ever marks a word already marked.
namespace text_words {

static_assert(std::endian::native == std::endian::little, "a text's first byte read as the lowest");

inline constexpr std::size_t size = sizeof(std::uint64_t);
inline constexpr std::uint64_t ones = 0x0101010101010101U;
inline constexpr std::uint64_t high_bits = ones * 0x80;

constexpr std::uint64_t zero_bytes(std::uint64_t word) {
  return (word - ones) & ~word & high_bits;
}

// The bytes equal to `byte` once the bits of `ignored` are set in them:
// with 0x02 ignored, '>' finds '<' as well.
constexpr std::uint64_t bytes_like(std::uint64_t word, unsigned char byte,
                                   unsigned char ignored = 0) {
  return zero_bytes((word | ones * ignored) ^ ones * byte);
}

// The bytes outside printable ASCII, 0x20 to 0x7E, the only ones whose
// UTF-8 form is the byte itself.
constexpr std::uint64_t unprintable_bytes(std::uint64_t word) {
  return ((word + ones) | word | (word - ones * 0x20)) & high_bits;
}

// The bytes from `first` to `last`, true of a word of printable ASCII.
constexpr std::uint64_t bytes_between(std::uint64_t word, unsigned char first, unsigned char last) {
  return (word + ones * (0x80 - first)) & ~(word + ones * (0x7F - last)) & high_bits;
}

} // namespace text_words

// The tests above as the escapes of a document name them, for a word of
// eight bytes and, where the processor has them, for sixteen at once.
struct EightBytes {
  using Word = std::uint64_t;
  static constexpr Word unprintable(Word word) { return text_words::unprintable_bytes(word); }
  static constexpr Word like(Word word, unsigned char byte, unsigned char ignored = 0) {
    return text_words::bytes_like(word, byte, ignored);
  }
  static constexpr Word between(Word word, unsigned char first, unsigned char last) {
    return text_words::bytes_between(word, first, last);
  }
};

#ifdef __SSE2__
// Each byte marked is all ones.
struct SixteenBytes {
  using Word = __m128i;
  static Word unprintable(Word bytes) {
    return _mm_cmpeq_epi8(cp437::plain_bytes(bytes), _mm_setzero_si128());
  }
  static Word like(Word bytes, unsigned char byte, unsigned char ignored = 0) {
    return _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(ignored))),
                          _mm_set1_epi8(static_cast<char>(byte)));
  }
  static Word between(Word bytes, unsigned char first, unsigned char last) {
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(first - 1))),
                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(last + 1))));
  }
};
#endif

namespace text_words {

// Whether `Escapes::marked` marks every byte that `Escapes::forms` writes
// as anything but itself, wherever in a word it stands.
template <typename Escapes> consteval bool marks_every_escape() {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const ByteForms::Form &form = Escapes::forms[static_cast<unsigned char>(byte)];
    if (form[ByteForms::longest] == 1 && static_cast<unsigned char>(form[0]) == byte) {
      continue;
    }
    for (std::size_t place = 0; place < size; ++place) {
      const std::uint64_t plain = ones * 'a';
      const std::uint64_t shift = 8 * place;
      const std::uint64_t word =
          (plain & ~(std::uint64_t{0xFF} << shift)) | (std::uint64_t{byte} << shift);
      if (Escapes::template marked<EightBytes>(word) == 0) {
        return false;
      }
    }
  }
  return true;
}

// What `Escapes::marked` marks in a word of eight bytes.
template <typename Escapes> struct MarksOf {
  GUERRERO_FORCE_INLINE constexpr std::uint64_t operator()(std::uint64_t word) const {
    return Escapes::template marked<EightBytes>(word);
  }
};

} // namespace text_words

// A sheet is some hundreds of short pieces, and a string's append costs
// more than the copy of one of them: they gather on the stack and go to the
// output a few thousand bytes at a time, a whole HTML sheet at once.
//
// The room they gather in is an object of its own, apart from the buffer
// that writes into it; the buffer's steps are always inlined, and every
// step out of line takes and gives back the write position rather than the
// buffer. A store through a char pointer could be any object whose address
// went elsewhere, and the buffer's own position would then be read again
// after every piece; this way it stays in a register for a whole sheet,
// provided the writers' own steps are inlined as well.
//
// Markup goes across in place, as moves of a length the compiler knows;
// texts and numbers, whose writing takes more code than a call, are
// written out of line. Every step that writes a text, a number or a piece
// of a length found while the sheet is written leaves `markup_room` bytes
// of room after it, so that markup of a length known while compiling goes
// across unchecked: no sheet writes more than that between two such steps.
class SheetBuffer {
public:
  static constexpr std::size_t capacity = 8192;
  static constexpr std::size_t markup_room = 2048;
  // A form's eighth byte, its length, may land just past the capacity, and
  // a number's digits are copied eight bytes at a time.
  static constexpr std::size_t overrun = 8;
  using Room = std::array<char, capacity + overrun>;

  SheetBuffer(std::string &out, Room &room)
      : out_(out), start_(room.data()), end_(room.data() + capacity), at_(start_) {}
  SheetBuffer(const SheetBuffer &) = delete;
  SheetBuffer &operator=(const SheetBuffer &) = delete;

  // Markup of a length known while compiling, already in UTF-8, which
  // becomes a few moves where it is written.
  template <std::size_t Size>
  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(const char (&utf8)[Size]) {
    return add_markup(utf8, Size - 1);
  }
  template <std::size_t Size>
  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(const std::array<char, Size> &utf8) {
    return add_markup(utf8.data(), Size);
  }

  // Markup picked while the sheet is written, already in UTF-8. An empty
  // view may hold no pointer at all, which memcpy must not be given.
  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(std::string_view utf8) {
    if (utf8.size() + markup_room > room()) [[unlikely]] {
      at_ = put_piece(out_, start_, at_, utf8);
    } else if (!utf8.empty()) {
      std::memcpy(at_, utf8.data(), utf8.size());
      at_ += utf8.size();
    }
    return *this;
  }

  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(const PaddedPiece &piece) {
    static_assert(PaddedPiece::size <= markup_room);
    std::memcpy(at_, piece.text.data(), PaddedPiece::size);
    at_ += piece.length;
    return *this;
  }

  GUERRERO_FORCE_INLINE SheetBuffer &operator+=(char byte) {
    *at_++ = byte;
    return *this;
  }

  // Program text in UTF-8, each byte in its form among `Escapes::forms`;
  // `Escapes::marked` finds, eight or sixteen bytes at a time, the bytes
  // whose form is not the byte itself.
  template <typename Escapes> GUERRERO_FORCE_INLINE void add_text(std::string_view cp437_text) {
    static_assert(text_words::marks_every_escape<Escapes>());
    at_ = put_text<Escapes>(out_, start_, at_, cp437_text);
  }

  // A number as every sheet shows it.
  GUERRERO_FORCE_INLINE void add_number(float value) { at_ = put_number(out_, start_, at_, value); }

  // Hands what is held to the output; the last thing a sheet does.
  GUERRERO_FORCE_INLINE void flush() { at_ = flush_held(out_, start_, at_); }

private:
  GUERRERO_FORCE_INLINE std::size_t room() const { return static_cast<std::size_t>(end_ - at_); }

  GUERRERO_FORCE_INLINE SheetBuffer &add_markup(const char *utf8, std::size_t size) {
    std::memcpy(at_, utf8, size);
    at_ += size;
    return *this;
  }

  // Each step below takes what is held, from `start` to `at`, and gives
  // back where the next piece goes. A sheet writes some dozens of texts and
  // numbers: written in place, each a hundred bytes of code and more, they
  // would make a sheet's code larger than the processor's cache of
  // instructions, and fetching it again for every sheet costs more than
  // the calls.

  // A piece larger than the whole room goes straight to the output.
  [[gnu::noinline]] static char *put_piece(std::string &out, char *start, char *at,
                                           std::string_view utf8);

  // Most texts are a word or two of plain ASCII, written here with no
  // register to save; every other goes on to `put_any_text`.
  template <typename Escapes>
  [[gnu::noinline]] static char *put_text(std::string &out, char *start, char *at,
                                          std::string_view cp437_text) {
    constexpr std::size_t short_room = text_words::size * ByteForms::longest + markup_room;
    if (cp437_text.size() < text_words::size && room_after(start, at) >= short_room &&
        copied_short_unmarked<Escapes>(at, cp437_text)) {
      return at + cp437_text.size();
    }
    return put_any_text<Escapes>(out, start, at, cp437_text);
  }

  // Copies a text shorter than eight bytes as one word and tells whether
  // `Escapes` marks none of its bytes; the test of sixteen bytes takes
  // fewer steps, even for one word.
  template <typename Escapes>
  GUERRERO_FORCE_INLINE static bool copied_short_unmarked(char *at, std::string_view cp437_text) {
#ifdef __SSE2__
    if (cp437_text.empty()) {
      return true;
    }
    const std::uint64_t word = short_word(cp437_text);
    std::memcpy(at, &word, text_words::size);
    const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(word));
    const int marks = _mm_movemask_epi8(Escapes::template marked<SixteenBytes>(bytes));
    return (marks & ((1 << cp437_text.size()) - 1)) == 0;
#else
    return short_marks(cp437_text, text_words::MarksOf<Escapes>{}, StoresAt{at}) == 0;
#endif
  }

  template <typename Escapes>
  [[gnu::noinline]] static char *put_any_text(std::string &out, char *start, char *at,
                                              std::string_view cp437_text) {
    if (cp437_text.size() * ByteForms::longest + markup_room > room_after(start, at)) [[unlikely]] {
      return add_text_past_room(out, start, at, cp437_text, Escapes::forms);
    }
    return write_text<Escapes>(at, cp437_text);
  }

  // Nearly every figure is a whole number from 0 to 9,999,999, whose
  // digits are written at once.
  [[gnu::noinline]] static char *put_number(std::string &out, char *start, char *at, float value);
  // Every other number, and any number once the room is nearly full, by the
  // screen's rule less its leading blank.
  [[gnu::noinline]] static char *put_other_number(std::string &out, char *start, char *at,
                                                  float value);

  static std::size_t room_after(const char *start, const char *at) {
    return static_cast<std::size_t>(start + capacity - at);
  }

  // A text of printable ASCII without escapes is copied as it is while it
  // is looked at; any other is then written again over that copy, byte by
  // byte. `at` has room for eight bytes and for every byte's form.
  template <typename Escapes>
  GUERRERO_FORCE_INLINE static char *write_text(char *at, std::string_view cp437_text) {
    if (copied_unmarked<Escapes>(at, cp437_text)) {
      return at + cp437_text.size();
    }
    return write_forms(at, cp437_text, Escapes::forms);
  }

  // Copies a text and tells whether `Escapes` marks none of its bytes.
  template <typename Escapes>
  GUERRERO_FORCE_INLINE static bool copied_unmarked(char *at, std::string_view cp437_text) {
#ifdef __SSE2__
    if (cp437_text.size() >= text_words::size) {
      return sixteen_marks<Escapes>(at, cp437_text) == 0;
    }
#endif
    return read_words(cp437_text, text_words::MarksOf<Escapes>{}, StoresAt{at}) == 0;
  }

#ifdef __SSE2__
  // The bytes of a text of eight or more that `Escapes` marks, up to the
  // first sixteen marked, read and copied sixteen at a time, the last
  // sixteen overlapping the ones before; a text of up to sixteen is read
  // as its first eight bytes and its last eight.
  template <typename Escapes>
  GUERRERO_FORCE_INLINE static int sixteen_marks(char *at, std::string_view cp437_text) {
    constexpr std::size_t sixteen = sizeof(__m128i);
    const std::size_t length = cp437_text.size();
    const char *from = cp437_text.data();
    const auto marks = [](__m128i bytes) GUERRERO_FORCE_INLINE {
      return _mm_movemask_epi8(Escapes::template marked<SixteenBytes>(bytes));
    };
    if (length <= sixteen) {
      std::uint64_t first;
      std::uint64_t last;
      std::memcpy(&first, from, text_words::size);
      std::memcpy(&last, from + length - text_words::size, text_words::size);
      std::memcpy(at, &first, text_words::size);
      std::memcpy(at + length - text_words::size, &last, text_words::size);
      return marks(_mm_set_epi64x(static_cast<long long>(last), static_cast<long long>(first)));
    }
    const auto copy = [&](std::size_t place) GUERRERO_FORCE_INLINE {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + place));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(at + place), bytes);
      return marks(bytes);
    };
    for (std::size_t place = 0; place + sixteen < length; place += sixteen) {
      if (const int found = copy(place); found != 0) {
        return found;
      }
    }
    return copy(length - sixteen);
  }
#endif

  // Each word read, stored at its place from `at` on.
  struct StoresAt {
    char *at;
    GUERRERO_FORCE_INLINE void operator()(std::size_t from, std::uint64_t word) const {
      std::memcpy(at + from, &word, text_words::size);
    }
  };

  // Reads a text eight bytes at a time, the last eight overlapping the ones
  // before, or a text shorter than eight as one word with zeros above it;
  // gives each word to `each` with its place in the text, and gives back
  // what `marked` marks in the text's bytes up to the first word marked.
  template <typename Marked, typename Each>
  GUERRERO_FORCE_INLINE static std::uint64_t read_words(std::string_view text, Marked marked,
                                                        Each each) {
    const std::size_t length = text.size();
    if (length < text_words::size) {
      return short_marks(text, marked, each);
    }
    const auto read_word = [&](std::size_t from) GUERRERO_FORCE_INLINE {
      std::uint64_t word;
      std::memcpy(&word, text.data() + from, text_words::size);
      each(from, word);
      return marked(word);
    };
    // Done at the first word marked, since the text is then written again
    // whole; which also keeps the compiler from making the loop a vector
    // loop, a long piece of code for texts that are seldom long.
    for (std::size_t from = 0; from + text_words::size < length; from += text_words::size) {
      if (const std::uint64_t marks = read_word(from); marks != 0) {
        return marks;
      }
    }
    return read_word(length - text_words::size);
  }

  // The same for a text shorter than eight bytes.
  template <typename Marked, typename Each>
  GUERRERO_FORCE_INLINE static std::uint64_t short_marks(std::string_view text, Marked marked,
                                                         Each each) {
    const std::size_t length = text.size();
    if (length == 0) {
      return 0;
    }
    const std::uint64_t word = short_word(text);
    each(0, word);
    return marked(word) & text_words::high_bits >> (8 * (text_words::size - length));
  }

  // The bytes of a text of one to seven, the first the lowest and zeros
  // above them, read in two pieces that may overlap.
  GUERRERO_FORCE_INLINE static std::uint64_t short_word(std::string_view text) {
    if (text.size() >= sizeof(std::uint32_t)) {
      return first_and_last<std::uint32_t>(text);
    }
    if (text.size() >= sizeof(std::uint16_t)) {
      return first_and_last<std::uint16_t>(text);
    }
    return static_cast<unsigned char>(text[0]);
  }

  template <typename Piece>
  GUERRERO_FORCE_INLINE static std::uint64_t first_and_last(std::string_view text) {
    Piece first;
    Piece last;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
    return first | std::uint64_t{last} << (8 * (text.size() - sizeof last));
  }

  // Each byte's form, copied whole: the next one writes over the rest.
  GUERRERO_FORCE_INLINE static char *write_each_form(char *at, std::string_view cp437_text,
                                                     const ByteForms &forms) {
#pragma GCC unroll 4
    for (const char byte : cp437_text) {
      const ByteForms::Form &form = forms[static_cast<unsigned char>(byte)];
      std::memcpy(at, form.data(), form.size());
      at += form[ByteForms::longest];
    }
    return at;
  }

  [[gnu::noinline]] static char *flush_held(std::string &out, char *start, const char *at);
  // A text with more forms than the room left, in as many pieces as it
  // takes.
  [[gnu::noinline]] static char *add_text_past_room(std::string &out, char *start, char *at,
                                                    std::string_view cp437_text,
                                                    const ByteForms &forms);
  // A text with a byte to escape or beyond ASCII, each byte in its form.
  [[gnu::noinline]] static char *write_forms(char *at, std::string_view cp437_text,
                                             const ByteForms &forms);
  // The digits of a whole number; `at` has room for eight bytes.
  [[gnu::noinline]] static char *write_digits(char *at, std::uint32_t whole);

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
