#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace guerrero {

// Copies a short text, such as a JSON key, eight bytes at a time,
// the last eight overlapping the ones before; returns the end of the copy.
// Most pieces are a few bytes long, where a general copy spends more on
// getting ready than on copying.
inline char *copy_short_text(char *to, std::string_view text) {
  constexpr std::size_t word = sizeof(std::uint64_t);
  if (text.size() < word) {
    return std::copy(text.begin(), text.end(), to);
  }
  for (std::size_t done = 0; done < text.size() - word; done += word) {
    std::memcpy(to + done, text.data() + done, word);
  }
  std::memcpy(to + text.size() - word, text.data() + text.size() - word, word);
  return to + text.size();
}

namespace moves {

template <class Unsigned> void move(char *to, const char *from) {
  Unsigned value = 0;
  std::memcpy(&value, from, sizeof value);
  std::memcpy(to, &value, sizeof value);
}

inline void copy_words(char *to, const char *from, std::size_t size) {
  constexpr std::size_t word = sizeof(std::uint64_t);
  const std::size_t last = size - word;
  move<std::uint64_t>(to, from);
  move<std::uint64_t>(to + last, from + last);
  if (size > 2 * word) {
    const std::size_t before_last = last - word;
    move<std::uint64_t>(to + word, from + word);
    move<std::uint64_t>(to + before_last, from + before_last);
    for (std::size_t done = 2 * word; done < before_last; done += word) {
      move<std::uint64_t>(to + done, from + done);
    }
  }
}

} // namespace moves

// Copies a text in a few moves. A sheet's texts come in every length, and
// the end of a loop over their bytes or words is what the processor
// cannot foresee, so a text of up to 16 bytes goes in two moves that
// overlap, of the widest size it holds twice, and only a longer one loops
// over its middle. The records' pieces above are copied the other way:
// each way is the faster for its own texts, and slower for the other's.
inline void copy_in_few_moves(char *to, std::string_view text) {
  const std::size_t size = text.size();
  const char *from = text.data();
  if (size >= sizeof(std::uint64_t)) {
    moves::copy_words(to, from, size);
  } else if (size >= sizeof(std::uint32_t)) {
    moves::move<std::uint32_t>(to, from);
    moves::move<std::uint32_t>(to + size - 4, from + size - 4);
  } else if (size > 0) {
    // One to three bytes: the first, the middle and the last cover them.
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

} // namespace guerrero
