#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "formats/finished_warrior.hpp"

namespace guerrero {

// Rows 1 to 24 of the screen in UTF-8, each without its trailing blanks.
void append_text_sheet(std::string &out, const Screen &screen);

// The same rows with the colours of their cells as SGR sequences of the
// PC palette, the attributes reset at the end of every row that set any.
void append_ansi_sheet(std::string &out, const Screen &screen);
// The same, the colours taken from their runs rather than the cells.
void append_ansi_sheet(std::string &out, const Screen &screen, const ColourRuns &colours);

// A sheet for campaign notes, in Spanish.
void append_markdown_sheet(std::string &out, const FinishedWarrior &finished);

// JSON Lines: one object per warrior, the record of doc/guerrero.schema.json.
void append_json_line(std::string &out, const FinishedWarrior &finished);

// A printable HTML document, one sheet per warrior and per page.
void append_html_head(std::string &out);
void append_html_sheet(std::string &out, const FinishedWarrior &finished);
void append_html_tail(std::string &out);

// CSV: the header row, then one row per warrior.
void append_csv_header(std::string &out);
void append_csv_row(std::string &out, const FinishedWarrior &finished);

// One way of writing a batch's warriors.
struct OutputFormat {
  // What --format takes for it.
  std::string_view word;
  // What it writes, as the help tells it after the word.
  std::string_view help;
  // Whether the batch prints each sheet on its screen, which only the
  // formats that copy the sheet off it need, and whether with its colours.
  SheetOnScreen sheet;
  // What goes between one warrior and the next.
  std::string_view between;
  void (*append)(std::string &out, const FinishedWarrior &finished);
  // What opens the output before the first warrior and closes it after
  // the last, for the formats that need them.
  void (*start)(std::string &out) = nullptr;
  void (*end)(std::string &out) = nullptr;
};

// Every format, the default first.
std::span<const OutputFormat> output_formats();

// Writes the warriors of a batch one after another in one format.
class SheetWriter {
public:
  explicit SheetWriter(const OutputFormat &format) : format_(&format) {}
  void append(std::string &out, const FinishedWarrior &finished);
  // Closes the output once the last warrior is written.
  void finish(std::string &out);

private:
  void start(std::string &out);

  const OutputFormat *format_;
  bool started_ = false;
};

// The warriors of these origins made again, in one document of one format:
// what `guerrero --code A --code B --format F` writes.
void append_remade_warriors(std::string &out, std::span<const WarriorOrigin> origins,
                            const OutputFormat &format);

} // namespace guerrero
