#pragma once

#include <string>

namespace guerrero {

// The C library's strtof as it reads in the C locale, whatever locale the
// program runs in: a typed "2.5" is two and a half in Spain too. strtof is
// correctly rounded on every C library the program is built with, so the
// same text gives the same float everywhere. A number too large for single
// precision reads as infinity; `length` counts the characters read.
struct FloatReading {
  float value = 0.0F;
  std::size_t length = 0;
};
FloatReading read_float_in_c_locale(const std::string &text);

} // namespace guerrero
