#pragma once

#include <algorithm>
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

} // namespace guerrero
