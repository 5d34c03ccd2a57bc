#pragma once

#include <optional>
#include <string>

namespace guerrero {

// Puts the characters of the locale's encoding together from the bytes
// the terminal sends, one byte at a time, holding a sequence until it is
// complete. The terminal library's own wide-character read loses every
// byte that follows a malformed sequence, up to the end of what has
// arrived (the rest of a paste, a Latin-1 letter and the keys typed after
// it); here only the malformed bytes are dropped.
class CharacterAssembler {
public:
  // The character that `byte` completes, if any.
  std::optional<char32_t> add(char byte);

private:
  std::string pending_;
};

} // namespace guerrero
