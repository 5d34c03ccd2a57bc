/*
 * Tests how the reader splits catalogue lines into items, through small catalogues written in
 * place. Text and number reads share one position that moves across items and lines, and rewinding
 * sets it back to the start. The tests cover blanks, quotes and commas, the two error messages,
 * and the fact that texts are views into the lines, which must therefore outlive them.
 */
#include "catalogue/table_reader.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace guerrero {
namespace {

using Lines = std::vector<std::string_view>;

// Reads exactly `count` items and copies each into a string; items left over go unnoticed.
std::vector<std::string> read_texts(const Lines &lines, std::size_t count) {
  TableReader reader(lines);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    texts.emplace_back(reader.read_text());
  }
  return texts;
}

// Takes any callable and returns the message of its CatalogueError, or "no error", so a missing
// exception shows as a plain text mismatch. Other exceptions pass through.
std::string error_of(auto &&read) {
  try {
    read();
  } catch (const CatalogueError &error) {
    return error.what();
  }
  return "no error";
}

struct TextCase {
  const char *what;
  Lines lines;
  std::vector<std::string> texts;

  // GoogleTest finds this friend by argument-dependent lookup and prints the description instead
  // of the raw bytes of the case.
  friend void PrintTo(const TextCase &c, std::ostream *out) { *out << c.what; }
};

class ReadText : public testing::TestWithParam<TextCase> {};

TEST_P(ReadText, ReturnsTheItemsInOrder) {
  const TextCase &c = GetParam();
  EXPECT_EQ(read_texts(c.lines, c.texts.size()), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ReadText,
    testing::Values(
        TextCase{"blanks around unquoted items dropped", {" a, b ,  c d  "}, {"a", "b", "c d"}},
        TextCase{"quoted items keep inner blanks and commas",
                 {" \"-  -  28\" , \" x, y \""},
                 {"-  -  28", " x, y "}},
        TextCase{"a quote left open runs to the line end",
                 {" \"open, still", " next"},
                 {"open, still", "next"}},
        TextCase{"a quote inside an unquoted item is ordinary",
                 {" say \"hi\" now, b"},
                 {"say \"hi\" now", "b"}},
        TextCase{"only spaces are trimmed at the end", {" a\t, b"}, {"a\t", "b"}},
        TextCase{"blanks, tabs, line feeds and empty lines skipped",
                 {"\t\n first", "", "   ", " second"},
                 {"first", "second"}},
        TextCase{"a comma at the line end leads to the next line", {" a,", " b"}, {"a", "b"}},
        TextCase{"two commas enclose an empty item", {" a,,b"}, {"a", "", "b"}}));

TEST(ReadNumber, ParsesItemsAsSinglePrecision) {
  const Lines lines = {" 0, 2500000 ,7", " 1.5"};
  TableReader reader(lines);
  EXPECT_EQ(reader.read_number(), 0.0F);
  EXPECT_EQ(reader.read_number(), 2500000.0F);
  EXPECT_EQ(reader.read_number(), 7.0F);
  EXPECT_EQ(reader.read_number(), 1.5F);
}

TEST(ReadNumber, MixesWithTexts) {
  // Both kinds of read advance the same position, and an item that looks like a number can still
  // be read as text.
  const Lines lines = {" 12, abc, 3"};
  TableReader reader(lines);
  EXPECT_EQ(reader.read_number(), 12.0F);
  EXPECT_EQ(reader.read_text(), "abc");
  EXPECT_EQ(reader.read_text(), "3");
}

TEST(SyntaxError, WhenSomethingButACommaFollowsAnItem) {
  const Lines after_quote = {" \"a\" b, c"};
  EXPECT_EQ(error_of([&] { TableReader(after_quote).read_text(); }), "Syntax error");
  // Two reads are needed for " 3, y", where the 3 is valid and only the second read fails; the
  // other lines already fail at the first. "inf" must be refused too, although common float
  // parsers accept it.
  for (const std::string_view line : {" 12 x", " 12x", " x", " inf", " 3, y"}) {
    const Lines lines = {line};
    TableReader reader(lines);
    EXPECT_EQ(error_of([&] {
                reader.read_number();
                reader.read_number();
              }),
              "Syntax error")
        << line;
  }
}

// Blank and empty lines after the last item do not count as items, and a failed read leaves the
// reader failing in the same way for texts and numbers.
TEST(OutOfData, WhenReadingPastTheLastItem) {
  const Lines lines = {" a", "  ", ""};
  TableReader reader(lines);
  EXPECT_EQ(reader.read_text(), "a");
  EXPECT_EQ(error_of([&] { reader.read_text(); }), "Out of DATA");
  EXPECT_EQ(error_of([&] { reader.read_number(); }), "Out of DATA");

  const Lines empty;
  EXPECT_EQ(error_of([&] { TableReader(empty).read_text(); }), "Out of DATA");
}

TEST(Rewind, StartsAgainAtTheFirstItem) {
  const Lines lines = {" a, b", " c"};
  TableReader reader(lines);
  // Rewinding before anything was read must change nothing.
  reader.rewind();
  EXPECT_EQ(reader.read_text(), "a");
  EXPECT_EQ(reader.read_text(), "b");
  EXPECT_EQ(reader.read_text(), "c");
  reader.rewind();
  EXPECT_EQ(reader.read_text(), "a");
}

TEST(Rewind, RecoversAfterOutOfData) {
  const Lines lines = {" a"};
  TableReader reader(lines);
  reader.read_text();
  EXPECT_THROW(reader.read_text(), CatalogueError);
  reader.rewind();
  EXPECT_EQ(reader.read_text(), "a");
}

TEST(TextItems, AreViewsIntoTheCatalogue) {
  const Lines lines = {" abc, \"d e\""};
  TableReader reader(lines);
  // Equal addresses prove that nothing was copied. The first text starts after the leading blank,
  // at offset 1, and the second just after its opening quote, at offset 7.
  EXPECT_EQ(reader.read_text().data(), lines[0].data() + 1);
  EXPECT_EQ(reader.read_text().data(), lines[0].data() + 7);
}

} // namespace
} // namespace guerrero
