// The one CSV form: cells quoted only where RFC 4180 needs it, CR LF, headings
// with the machine name, the byte order mark before the first line written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/csv.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

// The separator belongs to the case because it decides the quoting: 2,5 needs quotes in a comma
// file and none in a semicolon file.
struct CellCase {
  const char* text;
  char separator;
  const char* cell;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << "\" by '" << c.separator << "'"; }

class CsvCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(CsvCells, QuotedWhereTheTextWouldBreakTheLine) {
  EXPECT_EQ(csvCell(GetParam().text, GetParam().separator), GetParam().cell);
}

// Besides the separator, a line feed, a lone CR or a quote forces quoting, and inner quotes are
// doubled. The Cyrillic heading is quoted for its comma, not for its letters.
INSTANTIATE_TEST_SUITE_P(Table, CsvCells,
                         ::testing::Values(CellCase{"2.5", ',', "2.5"}, CellCase{"2,5", ',', "\"2,5\""},
                                           CellCase{"2,5", ';', "2,5"}, CellCase{"a;b", ';', "\"a;b\""},
                                           CellCase{"a;b", ',', "a;b"}, CellCase{"say \"x\"", ',', "\"say \"\"x\"\"\""},
                                           CellCase{"two\nlines", ';', "\"two\nlines\""},
                                           CellCase{"cr\r", ',', "\"cr\r\""}, CellCase{"a\tb", '\t', "\"a\tb\""},
                                           CellCase{"", ',', ""}, CellCase{"Xк, м [Xk]", ',', "\"Xк, м [Xk]\""}));

TEST(CsvLines, CrLfAfterEveryLineAndHeadingsWithTheMachineName) {
  // An empty cell leaves nothing between its separators, and a row without cells is still a line
  // end.
  EXPECT_EQ(csvLine({"a", "", "b,c"}, ','), "a,,\"b,c\"\r\n");
  EXPECT_EQ(csvLine({}, ','), "\r\n");
  // The machine name follows in brackets when it differs from the heading; an equal one is not
  // repeated.
  EXPECT_EQ(csvHeading("T2, с", "Tk[2]"), "T2, с [Tk[2]]");
  EXPECT_EQ(csvHeading("R2", "R2"), "R2");
  // A decimal comma moves the separator to a semicolon, so that numbers such as 2,5 need no
  // quotes.
  EXPECT_EQ(csvFormatFor({','}).separator, ';');
  EXPECT_EQ(csvFormatFor({'.'}).separator, ',');
}

TEST(CsvFileTest, MarkBeforeTheFirstTextAndAnEmptyFileWithout) {
  const auto dir = testing::freshTestFolder("kalvo-csv-");
  // Read in binary, so that the mark and the CR LF pairs are compared byte for byte.
  auto text = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // One object is opened three times, which shows that each open starts the file and its mark
  // afresh.
  CsvFile f;
  ASSERT_TRUE(f.open(dir / "a.csv"));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(text(dir / "a.csv"), "") << "nothing written, no mark";
  ASSERT_TRUE(f.open(dir / "a.csv"));
  f.write("x\r\n");
  // Text sent through body() follows what write() put there, with no second mark.
  f.body() << "y\r\n";
  ASSERT_TRUE(f.close());
  EXPECT_EQ(text(dir / "a.csv"), "\xEF\xBB\xBFx\r\ny\r\n");
  ASSERT_TRUE(f.open(dir / "a.csv"));
  f.write("z\r\n");
  ASSERT_TRUE(f.close());
  EXPECT_EQ(text(dir / "a.csv"), "\xEF\xBB\xBFz\r\n") << "opened again: written anew, marked once";
  EXPECT_FALSE(f.open(dir / "missing" / "b.csv"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kalvo
