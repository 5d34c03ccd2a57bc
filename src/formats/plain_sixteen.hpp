#pragma once

// Sixteen bytes of a text looked at in one step: whether a text is plain
// ASCII without two bytes a format must mark, and the copy that looks at
// it as it goes. Kept in a header, so that a text of up to two sixteens,
// as most of a record's are, is copied and looked at where it is written,
// with the two bytes known to the compiler.

namespace guerrero::record {

// The delete character, never plain ASCII: asking for a text without it
// asks for nothing beyond plain ASCII.
inline constexpr char no_further_byte = '\x7F';

} // namespace guerrero::record

#ifdef __SSE2__

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <string_view>

#include "text/force_inline.hpp"

namespace guerrero::record::sixteen {

inline constexpr std::size_t size = 16;

template <typename Piece> GUERRERO_FORCE_INLINE inline Piece read_piece(const char *from) {
  Piece piece{};
  std::memcpy(&piece, from, sizeof piece);
  return piece;
}

template <typename Piece> GUERRERO_FORCE_INLINE inline void write_piece(char *to, Piece piece) {
  std::memcpy(to, &piece, sizeof piece);
}

GUERRERO_FORCE_INLINE inline __m128i as_sixteen(std::uint64_t head, std::uint64_t tail) {
  return _mm_set_epi64x(static_cast<long long>(head), static_cast<long long>(tail));
}

GUERRERO_FORCE_INLINE inline __m128i as_sixteen(std::uint32_t head, std::uint32_t tail) {
  return _mm_set1_epi64x(static_cast<long long>(std::uint64_t{head} << 32 | tail));
}

// Copies a text of one to two pieces' bytes as its first and its last
// piece, which overlap when it is shorter than two, and gives its bytes,
// some of them twice, as sixteen.
template <typename Piece>
GUERRERO_FORCE_INLINE inline __m128i copy_two_pieces(char *to, const char *from, std::size_t size) {
  const auto head = read_piece<Piece>(from);
  const auto tail = read_piece<Piece>(from + size - sizeof(Piece));
  write_piece(to, head);
  write_piece(to + size - sizeof(Piece), tail);
  return as_sixteen(head, tail);
}

// The same for a text of 1 to 3 bytes: its first, middle and last.
GUERRERO_FORCE_INLINE inline __m128i copy_three_bytes(char *to, const char *from,
                                                      std::size_t size) {
  const std::uint32_t first = static_cast<unsigned char>(from[0]);
  const std::uint32_t middle = static_cast<unsigned char>(from[size / 2]);
  const std::uint32_t last = static_cast<unsigned char>(from[size - 1]);
  to[0] = from[0];
  to[size / 2] = from[size / 2];
  to[size - 1] = from[size - 1];
  const std::uint32_t four = first | middle << 8U | last << 16U | first << 24U;
  return _mm_set1_epi32(static_cast<int>(four));
}

// Copies a text of 1 to 16 bytes and gives its bytes, some of them more
// than once, as sixteen.
GUERRERO_FORCE_INLINE inline __m128i copy_short(char *to, const char *from, std::size_t size) {
  if (size >= sizeof(std::uint64_t)) {
    return copy_two_pieces<std::uint64_t>(to, from, size);
  }
  if (size >= sizeof(std::uint32_t)) {
    return copy_two_pieces<std::uint32_t>(to, from, size);
  }
  return copy_three_bytes(to, from, size);
}

GUERRERO_FORCE_INLINE inline __m128i load(const char *from) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
}

GUERRERO_FORCE_INLINE inline __m128i copy(char *to, const char *from) {
  const __m128i bytes = load(from);
  _mm_storeu_si128(reinterpret_cast<__m128i *>(to), bytes);
  return bytes;
}

// Ones in each byte of sixteen that equals either byte.
class EitherByte {
public:
  GUERRERO_FORCE_INLINE EitherByte(char first, char second)
      : first_(_mm_set1_epi8(first)), second_(_mm_set1_epi8(second)) {}
  GUERRERO_FORCE_INLINE __m128i in(__m128i bytes) const {
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, first_), _mm_cmpeq_epi8(bytes, second_));
  }

private:
  __m128i first_;
  __m128i second_;
};

// Ones in each byte of sixteen that is plain ASCII and neither byte. Read
// as signed, plain ASCII and the delete character are the bytes above 0x1F.
class PlainAndNeither {
public:
  GUERRERO_FORCE_INLINE PlainAndNeither(char first, char second) : either_(first, second) {}
  GUERRERO_FORCE_INLINE __m128i in(__m128i bytes) const {
    const __m128i up_to_delete = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F));
    const __m128i unwanted =
        _mm_or_si128(either_.in(bytes), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(no_further_byte)));
    return _mm_andnot_si128(unwanted, up_to_delete);
  }

private:
  EitherByte either_;
};

GUERRERO_FORCE_INLINE inline bool any_set(__m128i bytes) {
  return _mm_movemask_epi8(bytes) != 0;
}

GUERRERO_FORCE_INLINE inline bool all_set(__m128i bytes) {
  return _mm_movemask_epi8(bytes) == 0xFFFF;
}

// Copies a text of at most sixteen bytes that is plain ASCII and holds
// neither byte, and gives the end of the copy; gives null for any other
// text, having written over as many bytes as it has.
GUERRERO_FORCE_INLINE inline char *copy_short_if_plain(char *to, std::string_view text, char first,
                                                       char second) {
  if (text.empty()) {
    return to;
  }
  const PlainAndNeither plain(first, second);
  return all_set(plain.in(copy_short(to, text.data(), text.size()))) ? to + text.size() : nullptr;
}

// The same for a text of 17 to 32 bytes, copied as its first and its last
// sixteen, which overlap.
GUERRERO_FORCE_INLINE inline char *copy_two_if_plain(char *to, std::string_view text, char first,
                                                     char second) {
  const std::size_t last = text.size() - size;
  const PlainAndNeither plain(first, second);
  const __m128i head = plain.in(copy(to, text.data()));
  const __m128i tail = plain.in(copy(to + last, text.data() + last));
  return all_set(_mm_and_si128(head, tail)) ? to + text.size() : nullptr;
}

} // namespace guerrero::record::sixteen

#endif
