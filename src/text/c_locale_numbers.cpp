#include "text/c_locale_numbers.hpp"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace guerrero {

namespace {

// Switches the calling thread to the C locale for as long as it lives.
class CLocaleScope {
public:
  CLocaleScope() : previous_(uselocale(c_locale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope &) = delete;
  CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
  static locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
  }
  locale_t previous_;
};

} // namespace

FloatReading read_float_in_c_locale(const std::string &text) {
  const CLocaleScope c_locale;
  char *end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  return {value, static_cast<std::size_t>(end - text.c_str())};
}

} // namespace guerrero
