// The chart data kalvo-batch hands to kalvo-plot: every bit of the numbers and
// every gap survive the way through the text; a document that is not a chart of
// this version, or whose curves do not fit its abscissas, is refused with its
// reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "study/chart_file.h"

namespace kalvo {
namespace {

// Two curves in two families over three abscissas, each curve with a gap in a different place, so
// that a gap moved or dropped on the way shows up.
ChartData twoFamilies() {
  ChartData c;
  c.xTitle = "Xк, м";
  c.yTitle = "время движения, с";
  // Deliberately unordered as data: the abscissas must come back in the order written, and 6.1 has
  // no exact binary form.
  c.x = {3, 6.1, 1e-21};
  c.families = 2;
  // Values whose shortest text is long, and the smallest positive double.
  c.curves.push_back({2, 0, "2-циклоида, Yк = -6", {2.10499999999998, std::nullopt, 0.1 + 0.2}});
  // The smallest denormal turns into zero if underflow is rounded away in reading, and -0.0 loses
  // its sign if it is written as a plain 0.
  c.curves.push_back({5, 1, "5-свободно, Yк = 0", {std::nullopt, std::numeric_limits<double>::denorm_min(), -0.0}});
  return c;
}

TEST(ChartFile, RoundTripKeepsTitlesBitsAndGaps) {
  const ChartData c = twoFamilies();
  std::string why;
  auto back = readChartJson(chartJson(c), why);
  // Fatal, since back is dereferenced in everything that follows.
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->xTitle, c.xTitle);
  EXPECT_EQ(back->yTitle, c.yTitle);
  EXPECT_EQ(back->x, c.x);
  EXPECT_EQ(back->families, 2);
  ASSERT_EQ(back->curves.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(back->curves[k].trajectory, c.curves[k].trajectory);
    EXPECT_EQ(back->curves[k].family, c.curves[k].family);
    EXPECT_EQ(back->curves[k].name, c.curves[k].name);
    // The size is settled before the loop indexes the values; a shorter list would be read past
    // its end.
    ASSERT_EQ(back->curves[k].y.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // Once both sides are known to agree on having a value, testing the original alone is enough
      // to skip a gap and to dereference both.
      ASSERT_EQ(back->curves[k].y[i].has_value(), c.curves[k].y[i].has_value()) << k << "," << i;
      if (!c.curves[k].y[i]) continue;
      // -0.0 == 0.0 is true, so the equality below cannot see a lost sign; the sign bit is
      // compared on its own.
      EXPECT_EQ(std::signbit(*back->curves[k].y[i]), std::signbit(*c.curves[k].y[i]));
      EXPECT_EQ(*back->curves[k].y[i], *c.curves[k].y[i]) << "to the last bit";
    }
  }
}

// The reason is compared as a whole, so each document must run into exactly the check it is named
// for.
struct BadChart {
  const char* name;
  std::string json;
  std::string why;
};
void PrintTo(const BadChart& c, std::ostream* os) { *os << c.name; }
class BadChartFile : public ::testing::TestWithParam<BadChart> {};

TEST_P(BadChartFile, IsRefusedWithItsReason) {
  std::string why;
  EXPECT_FALSE(readChartJson(GetParam().json, why));
  EXPECT_EQ(why, GetParam().why);
}

// The members a valid chart starts with, without braces or a trailing comma: each case puts "{"
// before it and goes on with ", ".
const std::string kHead = R"("format": "kalvo-chart", "version": 1, "x_title": "x", "y_title": "y")";
// The order of the checks shows here. A document with another format or version is refused for
// that, though it also lacks titles and curves. An array is valid JSON but is still answered with
// "not JSON", as the top level has to be an object. Families count from 0, so with one family the
// index 1 is already out of range.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadChartFile,
    ::testing::Values(BadChart{"NotJson", "{", "not JSON"}, BadChart{"AnArray", "[]", "not JSON"},
                      BadChart{"OtherFormat", R"({"format": "kalvo-setup", "version": 1})", "not a Kalvo chart"},
                      BadChart{"FormatNotText", R"({"format": 7})", "not a Kalvo chart"},
                      BadChart{"NewerVersion", R"({"format": "kalvo-chart", "version": 2})",
                               "a chart of another version"},
                      BadChart{"NoCurves", "{" + kHead + R"(, "x": [1], "families": 1})",
                               "a chart needs x_title, y_title, x, families and curves"},
                      BadChart{"NoFamily", "{" + kHead + R"(, "x": [1], "families": 0, "curves": []})",
                               "families must be at least 1"},
                      BadChart{"TextAbscissa", "{" + kHead + R"(, "x": ["1"], "families": 1, "curves": []})",
                               "an abscissa is not a finite number"},
                      BadChart{"ShortCurve", "{" + kHead + R"(, "x": [1, 2], "families": 1,
                 "curves": [{"trajectory": 1, "family": 0, "name": "1", "y": [1]}]})",
                               "a curve does not have one value per abscissa"},
                      BadChart{"SixthTrajectory", "{" + kHead + R"(, "x": [1], "families": 1,
                 "curves": [{"trajectory": 6, "family": 0, "name": "6", "y": [1]}]})",
                               "a curve's trajectory is not 1 to 5 or its family is out of range"},
                      BadChart{"FamilyBeyond", "{" + kHead + R"(, "x": [1], "families": 1,
                 "curves": [{"trajectory": 1, "family": 1, "name": "1", "y": [1]}]})",
                               "a curve's trajectory is not 1 to 5 or its family is out of range"},
                      BadChart{"ValueAsText", "{" + kHead + R"(, "x": [1], "families": 1,
                 "curves": [{"trajectory": 1, "family": 0, "name": "1", "y": ["1"]}]})",
                               "a curve's value is neither a finite number nor null"},
                      BadChart{"CurveWithoutName", "{" + kHead + R"(, "x": [1], "families": 1,
                 "curves": [{"trajectory": 1, "family": 0, "y": [1]}]})",
                               "a curve needs trajectory, family, name and y"}),
    [](const auto& test) { return std::string(test.param.name); });

// The bounds of what is read, on either side: texts of 1000 characters (two
// bytes each here) and a million values are read; one more of either is refused.
TEST(ChartFile, TextsAndValuesUpToTheirBounds) {
  // Every title and name gets the same text, and four curves join the abscissas, so a document
  // holds five values per point.
  auto document = [](size_t letters, size_t points) {
    std::string text;
    for (size_t k = 0; k < letters; ++k) text += "ж";
    ChartData c{text, text, std::vector<double>(points, 1.0), {}, 1};
    for (int t = 1; t <= 4; ++t) c.curves.push_back({t, 0, text, std::vector<std::optional<double>>(points, 2.0)});
    return chartJson(c);
  };
  std::string why;
  // Both bounds are met at once: 5 × 200000 is exactly a million values.
  auto read = readChartJson(document(1000, 200000), why);
  ASSERT_TRUE(read) << why;
  // size() counts bytes, and "ж" takes two in UTF-8: 2000 bytes are 1000 characters, so the bound
  // is not on bytes.
  EXPECT_EQ(read->xTitle.size(), 2000u);
  EXPECT_EQ(read->curves.size(), 4u);
  // All the texts are too long here, and the x title is the one reported; two points keep the
  // number of values out of it.
  EXPECT_FALSE(readChartJson(document(1001, 2), why));
  EXPECT_EQ(why, "x_title is longer than 1000 characters");
  // One more point adds five values, 1000005 in all.
  EXPECT_FALSE(readChartJson(document(1, 200001), why));
  EXPECT_EQ(why, "more than 1000000 values (abscissas and curve values together)");
  // Blanks alone are not JSON either, so this answer shows that the size is checked before the
  // text is parsed.
  EXPECT_FALSE(readChartJson(std::string(kMaxChartBytes + 1, ' '), why));
  EXPECT_EQ(why, "larger than 64 MiB, more than a chart can hold");
}

}  // namespace
}  // namespace kalvo
