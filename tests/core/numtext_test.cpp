#include "core/numtext.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fault.h"

namespace kalvo {
namespace {

struct FormatCase {
  const char* name;
  double value;
  const char* dot;
  const char* comma;
};

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, GeneralForm) {
  const auto& c = GetParam();
  EXPECT_EQ(formatNumber(c.value, {'.'}), c.dot);
  EXPECT_EQ(formatNumber(c.value, {','}), c.comma);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumber,
    ::testing::Values(FormatCase{"Zero", 0.0, "0", "0"}, FormatCase{"NegativeZero", -0.0, "0", "0"},
                      FormatCase{"Integer", 6378, "6378", "6378"}, FormatCase{"NegativeInteger", -4, "-4", "-4"},
                      FormatCase{"Fraction", -2.455, "-2.455", "-2,455"},
                      FormatCase{"Thousandth", 0.001, "0.001", "0,001"},
                      FormatCase{"SmallestPlain", 2e-5, "0.00002", "0,00002"},
                      FormatCase{"Tiny", 1e-21, "1E-21", "1E-21"},
                      FormatCase{"TinyMantissa", -1.5e-6, "-1.5E-06", "-1,5E-06"},
                      FormatCase{"LargestPlain", 999999999999999.0, "999999999999999", "999999999999999"},
                      FormatCase{"Huge", 1e15, "1E+15", "1E+15"},
                      FormatCase{"Earth", 5.976e24, "5.976E+24", "5,976E+24"},
                      FormatCase{"FifteenDigits", 3.14159265358979323, "3.14159265358979", "3,14159265358979"},
                      FormatCase{"RoundsUp", 0.99999999999999999, "1", "1"},
                      FormatCase{"AlmostOne", 0.9999999999999999, "1", "1"},
                      FormatCase{"Half", 0.5, "0.5", "0,5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
  const char* name;
  const char* text;
  char decimal;
  bool converts;
  double value;
};

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ConvertsOrNot) {
  const auto& c = GetParam();
  auto v = parseNumber(c.text, {c.decimal});
  ASSERT_EQ(v.has_value(), c.converts);
  if (c.converts) EXPECT_EQ(*v, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumber,
    ::testing::Values(ParseCase{"Plain", "9", '.', true, 9}, ParseCase{"Negative", "-2.455", '.', true, -2.455},
                      ParseCase{"Comma", "-2,455", ',', true, -2.455},
                      ParseCase{"DotUnderCommaLocale", "-2.455", ',', false, 0},
                      ParseCase{"CommaUnderDotLocale", "0,05", '.', false, 0},
                      ParseCase{"Exponent", "1E-21", '.', true, 1e-21}, ParseCase{"LowerExponent", "5e3", '.', true, 5000},
                      ParseCase{"Blanks", "  7 ", '.', true, 7}, ParseCase{"Plus", "+3", '.', true, 3},
                      ParseCase{"LeadingSeparator", ".5", '.', true, 0.5}, ParseCase{"TrailingSeparator", "5.", '.', true, 5},
                      ParseCase{"Empty", "", '.', false, 0}, ParseCase{"OnlyBlanks", "   ", '.', false, 0},
                      ParseCase{"Word", "abc", '.', false, 0}, ParseCase{"Trailing", "5x", '.', false, 0},
                      ParseCase{"Inner", "1 2", '.', false, 0}, ParseCase{"BareExponent", "1E", '.', false, 0},
                      ParseCase{"Infinity", "inf", '.', false, 0}, ParseCase{"Beyond", "1E999", '.', false, 0},
                      ParseCase{"Underflow", "1E-999", '.', true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberText, RoundTripsFifteenDigits) {
  // Every value written and read back agrees to 15 significant digits.
  for (double v : {1e-21, 6.378e6, -9.0044382818637, 0.137177321311773, 123456.789012345, 4.2e-300}) {
    double back = readNumber(formatNumber(v, {','}), {','});
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
  }
}

TEST(NumberText, SixteenBitRoundsHalfToEvenAndChecksRange) {
  EXPECT_EQ(readInt16("21", {'.'}), 21);
  EXPECT_EQ(readInt16("2.5", {'.'}), 2);
  EXPECT_EQ(readInt16("3.5", {'.'}), 4);
  EXPECT_EQ(readInt16("-4.5", {'.'}), -4);
  EXPECT_EQ(readInt16("32767.4", {'.'}), 32767);
  EXPECT_EQ(readInt16("-32768", {'.'}), -32768);
  EXPECT_THROW(readInt16("32767.5", {'.'}), Fault);
  EXPECT_THROW(readInt16("-32769", {'.'}), Fault);
  EXPECT_THROW(readInt16("1e10", {'.'}), Fault);
  EXPECT_THROW(readInt16("x", {'.'}), Fault);
}

TEST(CheckedReal, FaultsWhereTheyOccur) {
  EXPECT_THROW(Real(1) / 0.0, Fault);
  EXPECT_THROW(Real(0) / 0.0, Fault);
  EXPECT_THROW(Real(1e300) * 1e300, Fault);
  EXPECT_THROW(sqrt(Real(-1e-300)), Fault);
  // An overflow is caught even when a later operation would have hidden it.
  EXPECT_THROW((Real(1) / (Real(1e200) * 1e200)), Fault);
  EXPECT_EQ((Real(3) / 4).v, 0.75);
  EXPECT_EQ(sgn(Real(-2)).v, -1);
  EXPECT_EQ(sgn(Real(0)).v, 0);
}

}  // namespace
}  // namespace kalvo
