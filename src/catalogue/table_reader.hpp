#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "catalogue/table_catalogue.hpp"

namespace guerrero {

// A fatal catalogue error: "Out of DATA" or "Syntax error".
class CatalogueError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Hands out the catalogue's items one after another, as texts or numbers.
// Texts are views into the catalogue, which outlives every reader.
class TableReader {
public:
  explicit TableReader(TableCatalogue catalogue) : catalogue_(catalogue) {}

  // Back to the unset state: the next read returns the first item.
  void rewind();
  std::string_view read_text();
  float read_number();
  // Reads one text into each entry, in order.
  void read_texts(std::span<std::string_view> entries);

private:
  // Skips blanks, across line ends; throws "Out of DATA" at the end.
  void skip_to_item();
  // After an item: trailing blanks, then a comma or the end of the line.
  void finish_item();

  TableCatalogue catalogue_;
  bool set_ = false;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
};

} // namespace guerrero
