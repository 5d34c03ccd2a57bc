#include "formats/warrior_record.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "generation/races.hpp"
#include "text/cp437.hpp"

namespace guerrero::record {

namespace {

constexpr float largest_whole_exactly_held = 16777216.0F;

constexpr std::uint32_t thousand = 1000;

char *write_small(char *to, std::uint32_t below_a_thousand) {
  const SmallNumberDigits &digits = small_number_digits[below_a_thousand];
  std::memcpy(to, digits.bytes.data(), digits.bytes.size());
  return to + digits.length;
}

// Three digits, leading zeros and all, stored as one word, as the small
// numbers' four bytes are, into the room every number has.
char *write_three_digits(char *to, std::uint32_t below_a_thousand) {
  const auto digits = static_cast<std::uint32_t>(number_text::three_digits(below_a_thousand));
  std::memcpy(to, &digits, sizeof digits);
  return to + 3;
}

// Whole numbers below a thousand million, as experience, seeds and a
// batch's places are, in groups of three digits after the first, with no
// count of the digits first.
char *write_whole(char *to, std::uint64_t value) {
  constexpr std::uint32_t million = thousand * thousand;
  if (value >= std::uint64_t{thousand} * million) {
    return std::to_chars(to, to + number_room, value).ptr;
  }
  const auto whole = static_cast<std::uint32_t>(value);
  if (whole < thousand) {
    return write_small(to, whole);
  }
  if (whole < million) {
    return write_three_digits(write_small(to, whole / thousand), whole % thousand);
  }
  to = write_three_digits(write_small(to, whole / million), whole / thousand % thousand);
  return write_three_digits(to, whole % thousand);
}

} // namespace

char *write_count(char *to, std::uint64_t value) {
  return write_whole(to, value);
}

// nlohmann/json's own routine writes a fraction, as the JSON lines have
// always been written; it needs no more room than number_room.
char *write_number_beyond_table(char *to, float value) {
  if (std::fabs(value) <= largest_whole_exactly_held) {
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<float>(whole) == value) {
      if (whole < 0) {
        *to++ = '-';
      }
      return write_whole(to, static_cast<std::uint64_t>(std::abs(std::int64_t{whole})));
    }
  }
  if (!std::isfinite(value)) {
    constexpr std::string_view null = "null";
    return std::copy(null.begin(), null.end(), to);
  }
  return nlohmann::detail::to_chars(to, to + number_room, value);
}

#ifdef __SSE2__

// A short text is copied aside to be looked at; the last sixteen bytes of a
// longer one overlap the ones before.
bool holds_either(std::string_view text, char first, char second) {
  using namespace sixteen;
  const EitherByte either(first, second);
  const char *from = text.data();
  const std::size_t size = text.size();
  if (size < sixteen::size) {
    std::array<char, sixteen::size> aside{};
    return size > 0 && any_set(either.in(copy_short(aside.data(), from, size)));
  }
  for (std::size_t at = 0; at + sixteen::size < size; at += sixteen::size) {
    if (any_set(either.in(load(from + at)))) {
      return true;
    }
  }
  return any_set(either.in(load(from + size - sixteen::size)));
}

// The last sixteen bytes of a longer text overlap the ones before.
char *copy_any_if_plain(char *to, std::string_view text, char first, char second) {
  using namespace sixteen;
  const char *from = text.data();
  const std::size_t size = text.size();
  if (size <= sixteen::size) {
    return copy_short_if_plain(to, text, first, second);
  }
  const PlainAndNeither plain(first, second);
  __m128i all_plain = plain.in(copy(to + size - sixteen::size, from + size - sixteen::size));
  for (std::size_t at = 0; at + sixteen::size < size; at += sixteen::size) {
    all_plain = _mm_and_si128(all_plain, plain.in(copy(to + at, from + at)));
  }
  return all_set(all_plain) ? to + size : nullptr;
}

#else

namespace {

constexpr std::size_t word = sizeof(std::uint64_t);
constexpr std::uint64_t byte_ones = 0x0101010101010101;
constexpr std::uint64_t byte_tops = 0x8080808080808080;

// The top bit of each of the eight bytes that equals `byte`, and maybe of
// bytes above one that does: it is zero after the exclusive or, and only a
// zero byte borrows into its own top bit, or lets a borrow run on.
std::uint64_t bytes_equal(std::uint64_t eight, char byte) {
  const std::uint64_t differences = eight ^ (byte_ones * static_cast<unsigned char>(byte));
  return (differences - byte_ones) & ~differences & byte_tops;
}

std::uint64_t read_eight(const char *bytes) {
  std::uint64_t eight = 0;
  std::memcpy(&eight, bytes, word);
  return eight;
}

bool eight_hold_either(const char *bytes, char first, char second) {
  const std::uint64_t eight = read_eight(bytes);
  return (bytes_equal(eight, first) | bytes_equal(eight, second)) != 0;
}

// Copies eight bytes and gives the top bit of those that are not plain or
// are either byte, and maybe of some above those.
std::uint64_t copy_eight(char *to, const char *from, char first, char second) {
  const std::uint64_t eight = read_eight(from);
  std::memcpy(to, &eight, word);
  return cp437::outside_plain_ascii(from) | bytes_equal(eight, first) | bytes_equal(eight, second);
}

} // namespace

// The last eight bytes overlap the ones before rather than leave a tail.
bool holds_either(std::string_view text, char first, char second) {
  if (text.size() < word) {
    return std::any_of(text.begin(), text.end(),
                       [&](char byte) { return byte == first || byte == second; });
  }
  for (std::size_t at = 0; at + word < text.size(); at += word) {
    if (eight_hold_either(text.data() + at, first, second)) {
      return true;
    }
  }
  return eight_hold_either(text.data() + text.size() - word, first, second);
}

// The last eight bytes overlap the ones before rather than leave a tail.
char *copy_any_if_plain(char *to, std::string_view text, char first, char second) {
  const char *from = text.data();
  const std::size_t size = text.size();
  if (size < word) {
    bool plain = true;
    for (std::size_t at = 0; at < size; ++at) {
      to[at] = from[at];
      plain =
          plain && cp437::is_plain_ascii_byte(from[at]) && from[at] != first && from[at] != second;
    }
    return plain ? to + size : nullptr;
  }
  std::uint64_t outside = 0;
  for (std::size_t at = 0; at + word < size; at += word) {
    outside |= copy_eight(to + at, from + at, first, second);
  }
  outside |= copy_eight(to + size - word, from + size - word, first, second);
  return outside == 0 ? to + size : nullptr;
}

#endif

char *OutputBlock::emptied(std::string &out, char *start, char *end) {
  out.append(start, end);
  return start;
}

void OutputBlock::put_utf8(std::string_view cp437_text) {
  each_block_piece(cp437_text, [&](std::string_view piece) {
    char *to = room(3 * piece.size());
    char *end = copy_if_plain(to, piece, no_further_byte, no_further_byte);
    advance(end != nullptr ? end : cp437::write_utf8(to, piece));
  });
}

namespace {

// The figures found in a text, as many as there is room for, and how many
// there are.
struct FiguresFound {
  SavingThrows figures{};
  std::size_t count = 0;

  void add(int figure) {
    if (count < figures.size()) {
      figures[count] = figure;
    }
    ++count;
  }
};

#ifdef __SSE2__

// A text of 8 to 16 bytes as sixteen, blanks after it, from its first and
// its last eight bytes: a shift by 64 bits or more leaves none.
__m128i padded_with_blanks(std::string_view text) {
  constexpr int eight = 8;
  const auto size = static_cast<int>(text.size());
  const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(text.data()));
  const __m128i tail =
      _mm_loadl_epi64(reinterpret_cast<const __m128i *>(text.data() + size - eight));
  const __m128i rest = _mm_srl_epi64(tail, _mm_cvtsi32_si128(eight * (2 * eight - size)));
  const __m128i blanks =
      _mm_sll_epi64(_mm_set1_epi8(' '), _mm_cvtsi32_si128(eight * (size - eight)));
  return _mm_unpacklo_epi64(head, _mm_or_si128(rest, blanks));
}

// The sheet's texts are 8 to 16 bytes of digits and blanks, with figures of
// one or two digits, and are read here from the masks of their digits and
// their blanks, each figure's value found at its first digit with no test
// of how many digits it has; there is none for any other text.
std::optional<FiguresFound> short_digit_figures(std::string_view text) {
  if (text.size() < sizeof(std::uint64_t) || text.size() > sixteen::size) {
    return std::nullopt;
  }
  const __m128i bytes = padded_with_blanks(text);
  const __m128i from_zero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(from_zero, _mm_set1_epi8(-1)),
                                       _mm_cmplt_epi8(from_zero, _mm_set1_epi8(10)));
  const auto digit_mask = static_cast<unsigned>(_mm_movemask_epi8(digits));
  const auto blank_mask =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  constexpr unsigned all_sixteen = 0xFFFF;
  if ((digit_mask | blank_mask) != all_sixteen ||
      (digit_mask & digit_mask >> 1U & digit_mask >> 2U) != 0) {
    return std::nullopt;
  }
  const __m128i units = _mm_and_si128(from_zero, digits);
  const __m128i twice = _mm_add_epi8(units, units);
  const __m128i eight_times = _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice));
  const __m128i with_next =
      _mm_add_epi8(_mm_add_epi8(eight_times, twice), _mm_srli_si128(units, 1));
  const __m128i next_is_digit = _mm_srli_si128(digits, 1);
  std::array<std::uint8_t, sixteen::size> values{};
  _mm_storeu_si128(reinterpret_cast<__m128i *>(values.data()),
                   _mm_or_si128(_mm_and_si128(next_is_digit, with_next),
                                _mm_andnot_si128(next_is_digit, units)));
  FiguresFound found;
  for (unsigned starts = digit_mask & ~(digit_mask << 1U); starts != 0; starts &= starts - 1) {
    found.add(values[static_cast<std::size_t>(std::countr_zero(starts))]);
  }
  return found;
}

#endif

// The sheet's texts hold digits and blanks alone, and are read here in one
// pass; there is none for a text with any other byte or a longer figure.
std::optional<FiguresFound> digit_figures(std::string_view text) {
#ifdef __SSE2__
  if (const std::optional<FiguresFound> found = short_digit_figures(text)) {
    return found;
  }
#endif
  constexpr int most_digits = 4;
  FiguresFound found;
  int figure = 0;
  int digits = 0;
  for (const char byte : text) {
    if (byte == ' ') {
      if (digits > 0) {
        found.add(figure);
        figure = 0;
        digits = 0;
      }
      continue;
    }
    const int digit = byte - '0';
    if (digit < 0 || digit > 9 || digits == most_digits) {
      return std::nullopt;
    }
    figure = 10 * figure + digit;
    ++digits;
  }
  if (digits > 0) {
    found.add(figure);
  }
  return found;
}

// Any text's figures, parted by one blank or more, each read as
// std::from_chars reads it: a sign, its digits, nothing past them; zero
// when it has none.
FiguresFound any_figures(std::string_view text) {
  FiguresFound found;
  each_part(text, " ", [&](std::string_view part) {
    int figure = 0;
    std::from_chars(part.data(), part.data() + part.size(), figure);
    found.add(figure);
  });
  return found;
}

GUERRERO_FORCE_INLINE inline std::optional<SavingThrows> saving_throws_of(std::string_view text) {
  const std::optional<FiguresFound> digits_only = digit_figures(text);
  const FiguresFound found = digits_only ? *digits_only : any_figures(text);
  if (found.count != found.figures.size()) {
    return std::nullopt;
  }
  return found.figures;
}

} // namespace

std::optional<SavingThrows> saving_throws(const Warrior &warrior) {
  return saving_throws_of(warrior.saving_throws);
}

std::optional<SavingThrows> saving_throws(std::string_view text) {
  return saving_throws_of(text);
}

ChosenWords chosen_words(const ChosenAnswers &answers) {
  constexpr std::array<std::string_view, 2> sex_words = {"varon", "mujer"};
  const auto race = static_cast<std::size_t>(answers.race_key);
  const auto sex = static_cast<std::size_t>(answers.sex_key);
  return {answers.level, race >= 1 && race <= races.size() ? races[race - 1].word : "azar",
          sex >= 1 && sex <= sex_words.size() ? sex_words[sex - 1] : "azar"};
}

} // namespace guerrero::record
