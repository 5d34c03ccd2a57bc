#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "catalogue/table_catalogue.hpp"
#include "text/c_locale_numbers.hpp"

namespace guerrero {

// A fatal catalogue error: "Out of DATA" or "Syntax error".
class CatalogueError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Hands out the catalogue's items one after another, as texts or numbers.
// Texts are views into the catalogue, which outlives every reader. Every
// operation also runs while compiling, so the built-in catalogue is read
// once by the compiler and a fault in it stops the build.
class TableReader {
public:
  constexpr explicit TableReader(TableCatalogue catalogue) : catalogue_(catalogue) {}

  // Back to the unset state: the next read returns the first item.
  constexpr void rewind() { set_ = false; }
  constexpr std::string_view read_text();
  constexpr float read_number();
  // Reads one text into each entry, in order.
  constexpr void read_texts(std::span<std::string_view> entries) {
    for (std::string_view &entry : entries) {
      entry = read_text();
    }
  }

private:
  // Skips blanks, across line ends; throws "Out of DATA" at the end.
  constexpr void skip_to_item();
  // After an item: trailing blanks, then a comma or the end of the line.
  constexpr void finish_item();

  TableCatalogue catalogue_;
  bool set_ = false;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
};

namespace table_reading {

inline constexpr char quote = '"';

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A number begins with a digit or a decimal point, after an optional minus;
// strtof alone would also take "inf" and "nan".
constexpr bool starts_number(std::string_view text) {
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  return !text.empty() && (is_digit(text[0]) || text[0] == '.');
}

struct NumberPrefix {
  float value = 0.0F;
  std::size_t length = 0;
};

// The C library cannot run while compiling, and the built-in catalogue
// holds only whole numbers: the compiler reads those, exactly, and refuses
// anything else.
constexpr NumberPrefix whole_number_prefix(std::string_view text) {
  constexpr std::size_t most_exact_digits = 15;
  const bool negative = text.starts_with('-');
  std::size_t at = negative ? 1 : 0;
  const std::size_t first_digit = at;
  double magnitude = 0;
  while (at < text.size() && is_digit(text[at])) {
    magnitude = magnitude * 10 + (text[at++] - '0');
  }
  const std::size_t digits = at - first_digit;
  if (digits == 0 || digits > most_exact_digits || (at < text.size() && text[at] == '.')) {
    throw CatalogueError("Syntax error");
  }
  return {static_cast<float>(negative ? -magnitude : magnitude), at};
}

// The fixed-form number at the start of `text`: [-] digits [. digits], at
// least one digit. An exponent is no part of it, nor a number beyond range.
inline NumberPrefix number_prefix(std::string_view text) {
  std::size_t length = text.starts_with('-') ? 1 : 0;
  std::size_t digits = 0;
  const auto skip_digits = [&] {
    for (; length < text.size() && is_digit(text[length]); ++length) {
      ++digits;
    }
  };
  skip_digits();
  if (length < text.size() && text[length] == '.') {
    ++length;
    skip_digits();
  }
  if (digits == 0) {
    throw CatalogueError("Syntax error");
  }
  const FloatReading reading = read_float_in_c_locale(std::string(text.substr(0, length)));
  if (std::isinf(reading.value)) {
    throw CatalogueError("Syntax error");
  }
  return {reading.value, length};
}

} // namespace table_reading

constexpr std::string_view TableReader::read_text() {
  using table_reading::quote;
  skip_to_item();
  const std::string_view line = catalogue_[line_];
  std::string_view item;
  if (line[column_] == quote) {
    // A quoted item keeps its commas and blanks; a missing closing quote ends
    // it at the end of the line.
    const std::size_t start = column_ + 1;
    const std::size_t close = line.find(quote, start);
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    item = line.substr(start, end - start);
    column_ = close == std::string_view::npos ? end : end + 1;
  } else {
    const std::size_t comma = line.find(',', column_);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    item = line.substr(column_, end - column_);
    item = item.substr(0, item.find_last_not_of(' ') + 1);
    column_ = end;
  }
  finish_item();
  return item;
}

constexpr float TableReader::read_number() {
  skip_to_item();
  const std::string_view rest = catalogue_[line_].substr(column_);
  if (!table_reading::starts_number(rest)) {
    throw CatalogueError("Syntax error");
  }
  const table_reading::NumberPrefix number = std::is_constant_evaluated()
                                                 ? table_reading::whole_number_prefix(rest)
                                                 : table_reading::number_prefix(rest);
  column_ += number.length;
  finish_item();
  return number.value;
}

constexpr void TableReader::skip_to_item() {
  if (!set_) {
    line_ = 0;
    column_ = 0;
    set_ = true;
  }
  while (line_ < catalogue_.size()) {
    const std::string_view line = catalogue_[line_];
    while (column_ < line.size() && table_reading::is_blank(line[column_])) {
      ++column_;
    }
    if (column_ < line.size()) {
      return;
    }
    ++line_;
    column_ = 0;
  }
  throw CatalogueError("Out of DATA");
}

constexpr void TableReader::finish_item() {
  const std::string_view line = catalogue_[line_];
  while (column_ < line.size() && table_reading::is_blank(line[column_])) {
    ++column_;
  }
  if (column_ == line.size()) {
    ++line_;
    column_ = 0;
  } else if (line[column_] == ',') {
    ++column_;
  } else {
    throw CatalogueError("Syntax error");
  }
}

} // namespace guerrero
