// Chart documents of the right shape with a value of the wrong kind in each
// place: a number where a list belongs is no list of one (the JSON reader
// would walk a lone number as if it were one), a fraction no whole number.
#include <gtest/gtest.h>

#include <string>

#include "study/chart_file.h"

namespace kalvo {
namespace {

// A table of JSON texts is run through readChartJson, each row holding a document and the exact
// reason expected for its refusal. Most texts are put together by chart() and oneCurve() around a
// sound head, so that a single value is wrong; rows about the format, the version or a title spell
// the document out themselves. The parameterized test wants no exception, no chart and that
// reason. A last test outside the table reads a valid document, which guards against a reader that
// refuses too much.
struct Malformed {
  const char* name;
  std::string json;
  std::string why;
};
// gtest finds this by argument-dependent lookup; without it a failing row would be printed as the
// raw bytes of the struct.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class MalformedChart : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedChart, IsRefusedWithItsReason) {
  std::string why;
  std::optional<ChartData> chart;
  // A bad document has to come back as an empty optional with a reason, so an exception ends the
  // row here.
  ASSERT_NO_THROW(chart = readChartJson(GetParam().json, why));
  EXPECT_FALSE(chart) << "accepted";
  // The whole text is compared, so rewording a message in the reader means changing it here too.
  EXPECT_EQ(why, GetParam().why);
}

// Members without the outer braces and without a trailing comma; chart() adds both.
const std::string kHead = R"("format": "kalvo-chart", "version": 1, "x_title": "x", "y_title": "y")";
const std::string kMembers = "a chart needs x_title, y_title, x, families and curves";
const std::string kCurveMembers = "a curve needs trajectory, family, name and y";
// The arguments are pasted in as raw JSON, so a text value must bring its own quotes: "1" gives
// the number 1, "\"1\"" the text.
std::string chart(const std::string& x, const std::string& families, const std::string& curves) {
  return "{" + kHead + ", \"x\": " + x + ", \"families\": " + families + ", \"curves\": " + curves + "}";
}
// With one abscissa and one family, a fitting curve has one value in y and family 0.
std::string oneCurve(const std::string& members) { return chart("[1]", "1", "[{" + members + "}]"); }

// The rows also pin the order of the checks. The version rows lack titles and curves yet expect
// the version's message, so the version is judged before the members. Trajectory 1.5 gets the
// message about members but 0 the one about range, so kind comes before range.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedChart,
    ::testing::Values(
        Malformed{"AbscissaANumber", chart("1", "1", "[]"), kMembers},
        Malformed{"AbscissasAnObject", chart(R"({"a": 1})", "1", "[]"), kMembers},
        Malformed{"AbscissasNull", chart("null", "1", "[]"), kMembers},
        Malformed{"CurvesAnObject", chart("[1]", "1", "{}"), kMembers},
        Malformed{"CurvesANumber", chart("[1]", "1", "2"), kMembers},
        Malformed{"FamiliesAFraction", chart("[1]", "1.5", "[]"), kMembers},
        Malformed{"FamiliesAText", chart("[1]", "\"1\"", "[]"), kMembers},
        Malformed{"TitleANumber",
                  R"({"format": "kalvo-chart", "version": 1, "x_title": 1, "y_title": "y", "x": [], "families": 1,
                      "curves": []})",
                  kMembers},
        Malformed{"VersionAFraction", R"({"format": "kalvo-chart", "version": 1.5})", "a chart of another version"},
        Malformed{"VersionAText", R"({"format": "kalvo-chart", "version": "1"})", "a chart of another version"},
        Malformed{"FormatInAList", R"({"format": ["kalvo-chart"], "version": 1})", "not a Kalvo chart"},
        Malformed{"CurveValuesANumber", oneCurve(R"("trajectory": 1, "family": 0, "name": "1", "y": 1)"),
                  kCurveMembers},
        Malformed{"CurveValuesAnObject", oneCurve(R"("trajectory": 1, "family": 0, "name": "1", "y": {"a": 1})"),
                  kCurveMembers},
        Malformed{"TrajectoryAFraction", oneCurve(R"("trajectory": 1.5, "family": 0, "name": "1", "y": [1])"),
                  kCurveMembers},
        Malformed{"FamilyAText", oneCurve(R"("trajectory": 1, "family": "0", "name": "1", "y": [1])"), kCurveMembers},
        Malformed{"NameANumber", oneCurve(R"("trajectory": 1, "family": 0, "name": 1, "y": [1])"), kCurveMembers},
        Malformed{"CurveAList", chart("[1]", "1", "[[1, 0, \"1\", [1]]]"), kCurveMembers},
        Malformed{"TrajectoryZero", oneCurve(R"("trajectory": 0, "family": 0, "name": "1", "y": [1])"),
                  "a curve's trajectory is not 1 to 5 or its family is out of range"},
        Malformed{"FamilyNegative", oneCurve(R"("trajectory": 5, "family": -1, "name": "1", "y": [1])"),
                  "a curve's trajectory is not 1 to 5 or its family is out of range"},
        Malformed{"ValueTrue", oneCurve(R"("trajectory": 5, "family": 0, "name": "1", "y": [true])"),
                  "a curve's value is neither a finite number nor null"},
        Malformed{"AbscissaNull", chart("[null]", "1", "[]"), "an abscissa is not a finite number"},
        Malformed{"TitleWithAControl",
                  R"({"format": "kalvo-chart", "version": 1, "x_title": "a\u0007", "y_title": "y", "x": [],
                      "families": 1, "curves": []})",
                  "x_title holds a control character"}),
    [](const auto& test) { return std::string(test.param.name); });

// Every edge of what is valid, in one chart: trajectories 1 and 5, the last
// family, a gap, no curve for a family.
TEST(WellFormedChart, EdgesAreRead) {
  std::string why;
  // Curves use families 0 and 2 of three, leaving family 1 empty. The abscissas descend and the
  // first name is empty, and neither is a reason to refuse.
  auto c = readChartJson(chart("[0, -1e300]", "3",
                               R"([{"trajectory": 1, "family": 0, "name": "", "y": [null, 2]},
                                   {"trajectory": 5, "family": 2, "name": "5", "y": [-0.5, 1e-300]}])"),
                         why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->x, (std::vector<double>{0, -1e300}));
  EXPECT_EQ(c->families, 3);
  ASSERT_EQ(c->curves.size(), 2u);
  EXPECT_EQ(c->curves[0].trajectory, 1);
  // A null in y becomes an empty optional, whereas a null in x is refused in the table above.
  EXPECT_FALSE(c->curves[0].y[0]);
  EXPECT_EQ(c->curves[0].y[1], 2);
  EXPECT_EQ(c->curves[1].trajectory, 5);
  EXPECT_EQ(c->curves[1].family, 2);
  EXPECT_EQ(c->curves[1].y[1], 1e-300);
}

}  // namespace
}  // namespace kalvo
