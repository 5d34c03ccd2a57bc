#pragma once

namespace guerrero::palette {

// The colour numbers of the PC text palette that the program's screens use.
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int light_grey = 7;
inline constexpr int dark_grey = 8;
inline constexpr int light_blue = 9;
inline constexpr int light_cyan = 11;
inline constexpr int light_red = 12;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;

} // namespace guerrero::palette
