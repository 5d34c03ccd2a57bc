#include "formats/warrior_record.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "generation/races.hpp"

namespace guerrero::record {

namespace {

constexpr float largest_whole_exactly_held = 16777216.0F;

// Room for any number nlohmann/json writes.
constexpr std::size_t number_room = 64;

template <typename Integer> void append_integer(std::string &out, Integer value) {
  std::array<char, number_room> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), end);
}

} // namespace

void append_count(std::string &out, std::uint64_t value) {
  append_integer(out, value);
}

// nlohmann/json's own routine writes a fraction, as the JSON lines have
// always been written.
void append_number(std::string &out, float value) {
  if (value == std::floor(value) && std::fabs(value) <= largest_whole_exactly_held) {
    append_integer(out, static_cast<std::int64_t>(value));
  } else if (!std::isfinite(value)) {
    out += "null";
  } else {
    std::array<char, number_room> digits;
    out.append(digits.data(),
               nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value));
  }
}

std::optional<SavingThrows> saving_throws(const Warrior &warrior) {
  SavingThrows figures{};
  std::size_t found = 0;
  each_part(warrior.saving_throws, " ", [&](std::string_view figure) {
    if (found < figures.size()) {
      std::from_chars(figure.data(), figure.data() + figure.size(), figures[found]);
    }
    ++found;
  });
  if (found != figures.size()) {
    return std::nullopt;
  }
  return figures;
}

ChosenWords chosen_words(const ChosenAnswers &answers) {
  constexpr std::array<std::string_view, 2> sex_words = {"varon", "mujer"};
  const auto race = static_cast<std::size_t>(answers.race_key);
  const auto sex = static_cast<std::size_t>(answers.sex_key);
  return {answers.level, race >= 1 && race <= races.size() ? races[race - 1].word : "azar",
          sex >= 1 && sex <= sex_words.size() ? sex_words[sex - 1] : "azar"};
}

} // namespace guerrero::record
