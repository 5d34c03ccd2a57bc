/*
 * Moves a cursor of line and column through the catalogue and hands out the item it stands on. A
 * read takes three steps: skip_to_item finds the next character that is not blank, the read takes
 * the item, and finish_item passes the comma or line end behind it. A fault throws CatalogueError
 * and leaves the cursor where it was by then.
 */
#include "catalogue/table_reader.hpp"

#include <charconv>

namespace guerrero {

namespace {

constexpr char quote = '"';

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// A number begins with a digit or a decimal point, after an optional minus;
// from_chars alone would also take "inf" and "nan".
bool starts_number(std::string_view text) {
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  return !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
}

} // namespace

// Clearing the flag is enough, as the next skip_to_item sets line and column to 0.
void TableReader::rewind() {
  set_ = false;
}

std::string_view TableReader::read_text() {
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
    // For "a,b",c the item is a,b and the cursor lands on the comma at column 5; left on the
    // closing quote, finish_item would throw.
    column_ = close == std::string_view::npos ? end : end + 1;
  } else {
    const std::size_t comma = line.find(',', column_);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    item = line.substr(column_, end - column_);
    // With a comma right at the cursor the item is empty: the search gives npos, and npos + 1
    // wraps to 0.
    item = item.substr(0, item.find_last_not_of(' ') + 1);
    column_ = end;
  }
  finish_item();
  return item;
}

float TableReader::read_number() {
  skip_to_item();
  const std::string_view line = catalogue_[line_];
  float value = 0.0F;
  const auto [end, error] = std::from_chars(line.data() + column_, line.data() + line.size(), value,
                                            std::chars_format::fixed);
  // An exponent is not read: 1e5 stops after the 1, and finish_item then throws on the e.
  if (!starts_number(line.substr(column_)) || error != std::errc{}) {
    throw CatalogueError("Syntax error");
  }
  column_ = static_cast<std::size_t>(end - line.data());
  finish_item();
  return value;
}

void TableReader::read_texts(std::span<std::string_view> entries) {
  for (std::string_view &entry : entries) {
    entry = read_text();
  }
}

void TableReader::skip_to_item() {
  if (!set_) {
    line_ = 0;
    column_ = 0;
    set_ = true;
  }
  while (line_ < catalogue_.size()) {
    const std::string_view line = catalogue_[line_];
    while (column_ < line.size() && is_blank(line[column_])) {
      ++column_;
    }
    if (column_ < line.size()) {
      return;
    }
    // A comma that ends a line leaves the cursor at the line's end, so the next read goes on to
    // the following line and no empty item appears.
    ++line_;
    column_ = 0;
  }
  throw CatalogueError("Out of DATA");
}

void TableReader::finish_item() {
  const std::string_view line = catalogue_[line_];
  while (column_ < line.size() && is_blank(line[column_])) {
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
