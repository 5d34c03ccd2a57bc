#include "terminal/character_assembler.hpp"

#include <cwchar>

namespace guerrero {

namespace {

constexpr auto incomplete = static_cast<std::size_t>(-2);
constexpr auto malformed = static_cast<std::size_t>(-1);

} // namespace

std::optional<char32_t> CharacterAssembler::add(char byte) {
  for (;;) {
    pending_.push_back(byte);
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t result = std::mbrtowc(&character, pending_.data(), pending_.size(), &state);
    if (result == incomplete) {
      return std::nullopt;
    }
    const bool byte_alone = pending_.size() == 1;
    pending_.clear();
    if (result != malformed) {
      return static_cast<char32_t>(character);
    }
    // A byte that starts nothing is dropped; one that cuts a sequence
    // short drops the sequence and is read anew.
    if (byte_alone) {
      return std::nullopt;
    }
  }
}

} // namespace guerrero
