#pragma once

#include <string>
#include <string_view>

#include "batch/warrior_batch.hpp"
#include "console/screen.hpp"

namespace guerrero {

enum class SheetFormat { text, ansi, json, markdown };

// Rows 1 to 24 of the screen in UTF-8, each without its trailing blanks.
void append_text_sheet(std::string &out, const Screen &screen);

// The same rows with the colours of their cells as SGR sequences of the
// PC palette, the attributes reset at the end of every row that set any.
void append_ansi_sheet(std::string &out, const Screen &screen);

// A sheet for campaign notes, in Spanish.
void append_markdown_sheet(std::string &out, const FinishedWarrior &finished);

// JSON Lines: one object per warrior with every field of the record under
// its own name, what the sheet works out, and the seed and index that make
// the warrior again.
void append_json_line(std::string &out, const FinishedWarrior &finished);

// Writes the warriors of a batch one after another in one format. Sheets in
// text, ansi and markdown are set apart by one empty line; JSON Lines need
// no separator.
class SheetWriter {
public:
  explicit SheetWriter(SheetFormat format) : format_(format) {}
  void append(std::string &out, const FinishedWarrior &finished);

private:
  SheetFormat format_;
  bool wrote_one_ = false;
};

} // namespace guerrero
