#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/table_catalogue.hpp"
#include "catalogue/table_reader.hpp"

namespace guerrero::testing {

// The item that follows a table's own items in a small catalogue: reading it
// right after the table shows that the table took exactly its items.
inline constexpr std::string_view after_table = "after";

// Items named by a prefix and their number: "M1", "M2", ...
inline std::vector<std::string> numbered(std::string_view prefix, int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) {
    items.push_back(std::string(prefix).append(std::to_string(i)));
  }
  return items;
}

// A catalogue of one item per line, with `after_table` last. Tables read
// from it are views into it, so it must outlive them.
class SmallCatalogue {
public:
  explicit SmallCatalogue(std::initializer_list<std::vector<std::string>> groups) {
    for (const auto &group : groups) {
      for (const auto &item : group) {
        lines_.push_back(std::string(" ").append(item));
      }
    }
    lines_.push_back(std::string(" ").append(after_table));
    for (const auto &line : lines_) {
      views_.push_back(line);
    }
  }
  SmallCatalogue(const SmallCatalogue &) = delete;
  SmallCatalogue &operator=(const SmallCatalogue &) = delete;

  TableCatalogue catalogue() const { return views_; }
  // The catalogue without `after_table`: its items end with the groups'.
  TableCatalogue items_only() const { return catalogue().first(views_.size() - 1); }

  // The table `read` makes from the start of the catalogue, which must take
  // every item up to `after_table`.
  template <typename Read> auto read_table(Read read) const {
    TableReader reader(catalogue());
    const auto table = read(reader);
    EXPECT_EQ(reader.read_text(), after_table) << "the table took too few or too many items";
    return table;
  }

private:
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
};

} // namespace guerrero::testing
