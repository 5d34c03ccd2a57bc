#pragma once

#include <span>
#include <string_view>

namespace guerrero {

// The built-in word lists and rule tables: 395 lines of comma-separated
// items, 970 items in all, in code page 437. Every line begins with a blank.
using TableCatalogue = std::span<const std::string_view>;

// The program's own catalogue.
TableCatalogue built_in_catalogue();

} // namespace guerrero
