#pragma once

#include <string_view>

#include "text/cp437.hpp"

namespace guerrero {

// The two texts of the title screen that belong to whoever hands the
// program out: the author in the credit line and a telephone number to call.
struct TitleSettings {
  std::string_view author = "Korvandel Ediciones"_cp;
  std::string_view telephone = "900 000 000"_cp;
};

} // namespace guerrero
