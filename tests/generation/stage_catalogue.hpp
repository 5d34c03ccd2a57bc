#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/table_catalogue.hpp"
#include "catalogue/table_reader.hpp"

namespace guerrero::testing {

// The item that follows a stage's own items in a test catalogue: reading it
// right after the stage shows that the stage took exactly its items.
inline constexpr std::string_view after_stage = "after";

// Items named by a prefix and their number: "M1", "M2", ...
inline std::vector<std::string> numbered(std::string_view prefix, int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) {
    items.push_back(std::string(prefix) + std::to_string(i));
  }
  return items;
}

// A catalogue of one item per line, with `after_stage` last.
class StageCatalogue {
public:
  explicit StageCatalogue(std::initializer_list<std::vector<std::string>> groups) {
    for (const auto &group : groups) {
      for (const auto &item : group) {
        lines_.push_back(" " + item);
      }
    }
    lines_.push_back(" " + std::string(after_stage));
    for (const auto &line : lines_) {
      views_.push_back(line);
    }
  }
  StageCatalogue(const StageCatalogue &) = delete;
  StageCatalogue &operator=(const StageCatalogue &) = delete;

  TableCatalogue catalogue() const { return views_; }

private:
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
};

// A reader of the program's own catalogue whose next read is `item`,
// counting items from 1.
inline TableReader built_in_reader_at(int item) {
  TableReader reader(built_in_catalogue());
  for (int i = 1; i < item; ++i) {
    reader.read_text();
  }
  return reader;
}

} // namespace guerrero::testing
