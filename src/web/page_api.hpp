#pragma once

// The program for a web page, as C functions its script calls. The page
// owns one run at a time; every call returns at once, so the page never
// blocks: it hands over each key as it comes and paints what changed.

#include <cstdint>

extern "C" {

// Starts a new run: at the title screen, the dice seeded from the local
// time of day, or from the time given when `frozen` is not 0.
void guerrero_start(int frozen, int hours, int minutes, int seconds, int hundredths);

// Hands one key to the program: an ordinary key's code page 437 byte, or,
// when `code` is 0, the extended key with that PC scan code.
void guerrero_press(int code, int scan_code);

// Bumped whenever the shown screen changes, so the page paints only then.
int guerrero_screen_version();
// 80x25 cells, row by row, three bytes each: the code page 437 character,
// the foreground and the background colour number.
const std::uint8_t *guerrero_cells();
int guerrero_cursor_row();
int guerrero_cursor_column();
int guerrero_cursor_visible();

// What the next key is for: 0 a command, 1 the typed level, 2 the race
// menu, 3 the sex menu, 4 nothing (the run has ended).
int guerrero_waiting();
int guerrero_ended();

// The tones the last key asked for, oldest first.
int guerrero_tone_count();
float guerrero_tone_frequency(int index);
float guerrero_tone_ticks(int index);

// The Unicode code point the screen shows for a code page 437 byte, so the
// page uses the program's own table.
int guerrero_code_point(int byte);

// The code of the warrior on the screen, "" while no sheet shows.
const char *guerrero_code();

// Shows the sheet of the warrior of a typed or pasted code (`length` bytes
// of UTF-8, every one of them read: a NUL byte is no end of the code but a
// byte that has no place in one), as if it had just been made; the next
// warrior follows on from it. Returns "", or the Spanish sentence that says
// what is wrong with the code, and then the screen stays as it was. Only
// while the program waits for a command.
const char *guerrero_show_code(const char *code, int length);

// The printable sheet of the warrior on the screen as a whole HTML document,
// the one the batch writes for it; "" while no sheet shows.
const char *guerrero_sheet_html();

// The program's version, as the command line's --version gives it.
const char *guerrero_version();

// The warriors of several codes, one a line, in one document of a format
// ("html", "json", "csv", ...): byte for byte what the batch writes for
// `--code` given once for each, in their order. "" for a format it does not
// know or a code that names no warrior.
const char *guerrero_document(const char *format, const char *codes);

// The size in bytes of the text the last call above handed back, which may
// begin with a byte order mark that a decoder would drop.
int guerrero_answer_size();
}
