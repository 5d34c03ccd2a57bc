#include "generation/warrior_code.hpp"

#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace guerrero {

namespace {

// The code's symbols are numbers of 5 bits, written in Crockford's base 32,
// which leaves out I, L, O and U so that no two look alike.
constexpr std::string_view digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr unsigned symbol_bits = 5;
constexpr std::size_t group_length = 4;

// A code is, symbol by symbol: its kind (0 for a random warrior, or the
// chosen race and sex keys); in 10 symbols the dice's state and the first
// reading, 24 bits each, and one bit for each further reading that differs
// from the one before; for each of those, how far it lies from the one
// before, in groups of 4 bits (nearly always one group: the reseeds are
// made within a hundredth or two); for a chosen warrior the level's
// single-precision bits; and the check. A batch's warrior, whose readings
// are all the same, takes 15 symbols.
constexpr std::size_t start_symbols = 10;
constexpr unsigned reading_bits = 24;
constexpr unsigned step_flags = reseeds_per_warrior - 1;
static_assert(2 * reading_bits + step_flags <= start_symbols * 5);
constexpr std::size_t level_symbols = 7;
constexpr std::size_t check_symbols = 4;
constexpr std::size_t longest_step_symbols = 6;
constexpr std::size_t most_symbols =
    1 + start_symbols + step_flags * longest_step_symbols + level_symbols + check_symbols;
static_assert(most_symbols + (most_symbols - 1) / group_length <= WarriorCode::longest);

constexpr std::uint32_t state_limit = 1U << 24;
// A day, and the leap second a local clock may show at its end.
constexpr auto reading_limit = static_cast<std::uint32_t>(hundredths_per_day + 100);
constexpr unsigned step_bits = 4;
constexpr unsigned more_steps = 1U << step_bits;

constexpr int sex_keys = static_cast<int>(sex_names.size()) + 1;
constexpr int race_keys = static_cast<int>(race_names.size()) + 1;
static_assert(race_keys * sex_keys < 32, "every chosen race and sex needs a kind of its own");

// A cyclic check of 20 bits over the symbols' bits (x^20 + x^3 + 1): it
// finds every change within 20 bits, so every wrong symbol and every two
// neighbours swapped.
constexpr unsigned check_bits = check_symbols * symbol_bits;
constexpr std::uint32_t check_mask = (1U << check_bits) - 1;
constexpr std::uint32_t check_polynomial = 0x9;

// What the check becomes for each value of a symbol's bits shifted out of
// its top, so that a symbol takes one step rather than one per bit.
constexpr std::array<std::uint32_t, 32> check_steps = [] {
  std::array<std::uint32_t, 32> steps{};
  for (std::uint32_t top = 0; top < steps.size(); ++top) {
    std::uint32_t check = top << (check_bits - symbol_bits);
    for (unsigned bit = 0; bit < symbol_bits; ++bit) {
      const bool carry = ((check >> (check_bits - 1)) & 1U) != 0;
      check = (check << 1) & check_mask;
      if (carry) {
        check ^= check_polynomial;
      }
    }
    steps[top] = check;
  }
  return steps;
}();

std::uint32_t next_check(std::uint32_t check, std::uint8_t symbol) {
  const std::uint32_t top = ((check >> (check_bits - symbol_bits)) ^ symbol) & 31U;
  return ((check << symbol_bits) & check_mask) ^ check_steps[top];
}

std::uint32_t check_of(std::span<const std::uint8_t> symbols) {
  std::uint32_t check = check_mask;
  for (const std::uint8_t symbol : symbols) {
    check = next_check(check, symbol);
  }
  return check;
}

std::uint32_t bits_of(float level) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &level, sizeof bits);
  return bits;
}

float level_of(std::uint32_t bits) {
  float level = 0;
  std::memcpy(&level, &bits, sizeof level);
  return level;
}

// Writes the symbols as the code's text as they come, in groups, and
// keeps the check of those written.
class SymbolWriter {
public:
  explicit SymbolWriter(char *text) : text_(text) {}

  void fixed(std::uint64_t value, std::size_t count) {
    for (std::size_t at = count; at-- > 0;) {
      add(static_cast<std::uint8_t>((value >> (at * symbol_bits)) & 31U));
    }
  }
  void step(std::uint32_t value) {
    while (value >= more_steps) {
      add(static_cast<std::uint8_t>(more_steps | (value & (more_steps - 1))));
      value >>= step_bits;
    }
    add(static_cast<std::uint8_t>(value));
  }
  void add(std::uint8_t symbol) {
    check_ = next_check(check_, symbol);
    if (in_group_ == group_length) {
      text_[length_++] = '-';
      in_group_ = 0;
    }
    text_[length_++] = digits[symbol];
    ++in_group_;
  }
  // The check of the symbols before it, which ends the code.
  void end_with_check() { fixed(check_, check_symbols); }
  std::size_t length() const { return length_; }

private:
  char *text_;
  std::size_t length_ = 0;
  std::size_t in_group_ = 0;
  std::uint32_t check_ = check_mask;
};

std::uint8_t kind_of(const std::optional<ChosenAnswers> &chosen) {
  return chosen ? static_cast<std::uint8_t>(1 + chosen->race_key * sex_keys + chosen->sex_key) : 0;
}

std::uint32_t step_between(const WarriorReadings &readings, std::size_t reading) {
  return (readings[reading] - readings[reading - 1]) % state_limit;
}

// Which readings after the first differ from the one before, as bits, the
// second reading's highest.
std::uint32_t step_flags_of(const WarriorReadings &readings) {
  std::uint32_t flags = 0;
  for (std::size_t reading = 1; reading < reseeds_per_warrior; ++reading) {
    flags = (flags << 1) | (step_between(readings, reading) != 0 ? 1U : 0U);
  }
  return flags;
}

bool has_step(std::uint32_t flags, std::size_t reading) {
  return ((flags >> (reseeds_per_warrior - 1 - reading)) & 1U) != 0;
}

constexpr std::string_view no_code = "falta el código del guerrero";
constexpr std::string_view foreign_character =
    "el código lleva algo que no es suyo: solo lleva letras y cifras, y guiones entre ellas";
// U is the one letter left out for no look-alike, so it is told apart.
constexpr std::string_view letter_u = "el código nunca lleva la letra U: quizá sea una V";
constexpr std::string_view cut_short = "el código está incompleto: falta alguna letra del final";
constexpr std::string_view too_long = "el código lleva letras de más";
constexpr std::string_view check_failed =
    "el código no es válido: alguna letra está cambiada; cópialo otra vez tal como salió";
constexpr std::string_view no_warrior = "el código no es el de ningún guerrero";

// The symbol a typed character stands for, read as generously as
// Crockford's base 32 allows: O for 0, I and L for 1, in either case.
std::optional<std::uint8_t> symbol_of(char typed) {
  char upper = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
  if (upper == 'O') {
    upper = '0';
  } else if (upper == 'I' || upper == 'L') {
    upper = '1';
  }
  const std::size_t at = digits.find(upper);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(at);
}

bool is_spacing(char typed) {
  return typed == '-' || typed == ' ' || typed == '\t' || typed == '\n' || typed == '\r';
}

// Reads the symbols of a code in order, noting when it ran out.
class SymbolReader {
public:
  explicit SymbolReader(std::span<const std::uint8_t> symbols) : symbols_(symbols) {}

  std::uint64_t fixed(std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t at = 0; at < count; ++at) {
      value = (value << symbol_bits) | next();
    }
    return value;
  }
  std::uint32_t step() {
    std::uint64_t value = 0;
    for (unsigned shift = 0; shift < longest_step_symbols * step_bits; shift += step_bits) {
      const std::uint8_t symbol = next();
      value |= std::uint64_t{symbol & (more_steps - 1)} << shift;
      if ((symbol & more_steps) == 0) {
        return static_cast<std::uint32_t>(value);
      }
    }
    valid_ = false;
    return 0;
  }
  std::uint8_t next() {
    if (at_ == symbols_.size()) {
      ran_out_ = true;
      return 0;
    }
    return symbols_[at_++];
  }
  std::size_t read() const { return at_; }
  bool ran_out() const { return ran_out_; }
  bool valid() const { return valid_; }

private:
  std::span<const std::uint8_t> symbols_;
  std::size_t at_ = 0;
  bool ran_out_ = false;
  bool valid_ = true;
};

// The origin the symbols before the check describe, if they describe one.
std::optional<WarriorOrigin> origin_of(SymbolReader &reader) {
  WarriorOrigin origin;
  const std::uint8_t kind = reader.next();
  const std::uint64_t start = reader.fixed(start_symbols);
  const auto flags = static_cast<std::uint32_t>(start & ((1U << step_flags) - 1));
  origin.readings[0] = static_cast<std::uint32_t>((start >> step_flags) % state_limit);
  origin.dice_state = static_cast<std::uint32_t>(start >> (step_flags + reading_bits));
  for (std::size_t reading = 1; reading < reseeds_per_warrior; ++reading) {
    const std::uint32_t step = has_step(flags, reading) ? reader.step() : 0;
    origin.readings[reading] = (origin.readings[reading - 1] + step) % state_limit;
  }
  bool valid = reader.valid() && kind < race_keys * sex_keys + 1;
  for (const std::uint32_t reading : origin.readings) {
    valid = valid && reading < reading_limit;
  }
  if (kind > 0) {
    const float level = level_of(static_cast<std::uint32_t>(reader.fixed(level_symbols)));
    valid = valid && level >= 0 && level <= 18 && !std::signbit(level);
    origin.chosen = ChosenAnswers{level, (kind - 1) / sex_keys, (kind - 1) % sex_keys};
  }
  if (!valid) {
    return std::nullopt;
  }
  return origin;
}

// Whether every value has room in its place; a frozen clock can be set to
// a time past any day's end.
bool fits_a_code(const WarriorOrigin &origin) {
  bool fits = origin.dice_state < state_limit;
  for (const std::uint32_t reading : origin.readings) {
    fits = fits && reading < state_limit;
  }
  if (origin.chosen) {
    fits = fits && origin.chosen->race_key >= 0 && origin.chosen->race_key < race_keys &&
           origin.chosen->sex_key >= 0 && origin.chosen->sex_key < sex_keys;
  }
  return fits;
}

// The symbols read as a code: its origin, or why they are none.
CodeReading read_symbols(std::span<const std::uint8_t> symbols) {
  SymbolReader reader(symbols);
  const std::optional<WarriorOrigin> origin = origin_of(reader);
  const std::size_t described = reader.read();
  const std::uint64_t check = reader.fixed(check_symbols);
  if (reader.ran_out()) {
    return {std::nullopt, cut_short};
  }
  if (reader.read() < symbols.size()) {
    return {std::nullopt, too_long};
  }
  if (check != check_of(symbols.first(described))) {
    return {std::nullopt, check_failed};
  }
  if (!origin) {
    return {std::nullopt, no_warrior};
  }
  return {origin, {}};
}

bool passes_check(std::span<const std::uint8_t> symbols) {
  const CodeReading reading = read_symbols(symbols);
  return reading.origin || reading.error == no_warrior;
}

// Whether one symbol changed, or two neighbours swapped, would make the
// symbols a code that passes its check. The first symbols say how long a
// code is, so a slip among them makes a whole code look cut short or too
// long; such a code is told that a letter is wrong, which is what it has.
bool one_slip_from_a_code(std::span<std::uint8_t> symbols) {
  for (std::size_t at = 0; at < symbols.size(); ++at) {
    const std::uint8_t typed = symbols[at];
    for (std::uint8_t other = 0; other < 32; ++other) {
      symbols[at] = other;
      if (other != typed && passes_check(symbols)) {
        symbols[at] = typed;
        return true;
      }
    }
    symbols[at] = typed;
  }
  for (std::size_t at = 0; at + 1 < symbols.size(); ++at) {
    std::swap(symbols[at], symbols[at + 1]);
    const bool passes = passes_check(symbols);
    std::swap(symbols[at], symbols[at + 1]);
    if (passes) {
      return true;
    }
  }
  return false;
}

} // namespace

WarriorCode::WarriorCode(const WarriorOrigin &origin) {
  if (!fits_a_code(origin)) {
    return;
  }
  SymbolWriter writer(text_.data());
  writer.add(kind_of(origin.chosen));
  const std::uint32_t flags = step_flags_of(origin.readings);
  writer.fixed((std::uint64_t{origin.dice_state} << (reading_bits + step_flags)) |
                   (std::uint64_t{origin.readings[0]} << step_flags) | flags,
               start_symbols);
  for (std::size_t reading = 1; reading < reseeds_per_warrior; ++reading) {
    if (has_step(flags, reading)) {
      writer.step(step_between(origin.readings, reading));
    }
  }
  if (origin.chosen) {
    writer.fixed(bits_of(origin.chosen->level), level_symbols);
  }
  writer.end_with_check();
  length_ = writer.length();
}

CodeReading read_warrior_code(std::string_view text) {
  std::array<std::uint8_t, most_symbols + 1> symbols{};
  std::size_t count = 0;
  for (const char typed : text) {
    if (is_spacing(typed)) {
      continue;
    }
    const std::optional<std::uint8_t> symbol = symbol_of(typed);
    if (!symbol) {
      return {std::nullopt, typed == 'U' || typed == 'u' ? letter_u : foreign_character};
    }
    if (count == symbols.size()) {
      return {std::nullopt, too_long};
    }
    symbols[count++] = *symbol;
  }
  if (count == 0) {
    return {std::nullopt, no_code};
  }
  const std::span<std::uint8_t> typed_symbols(symbols.data(), count);
  CodeReading reading = read_symbols(typed_symbols);
  if ((reading.error == cut_short || reading.error == too_long) &&
      one_slip_from_a_code(typed_symbols)) {
    reading.error = check_failed;
  }
  return reading;
}

RemadeWarrior remake_warrior(const WarriorOrigin &origin, Warrior &warrior,
                             const CatalogueTables &tables) {
  const ReplayClock clock(origin.readings);
  Dice dice(clock, origin.dice_state);
  reset_warrior(warrior);
  if (origin.chosen) {
    apply_chosen_answers(warrior, dice, *origin.chosen);
  }
  RemadeWarrior remade;
  remade.figures = generate_warrior(warrior, dice, tables);
  remade.dice_state_after = dice.state();
  return remade;
}

} // namespace guerrero
