// Numbers as shown to a reader: twelve significant digits at most, so that the
// binary noise of a sum of steps (2,84999999999996) reads as the 2,85 it is.
#include <gtest/gtest.h>

#include "core/number_display.h"

namespace kalvo {
namespace {

// One text as a field holds it and the form a reader is to see. The decimal character counts for
// both: it separates the fraction in text and in shown.
struct ShownCase {
  const char* name;
  const char* text;
  char decimal;
  const char* shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class Shown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Shown, AtMostTwelveSignificantDigits) {
  const auto& c = GetParam();
  // A text that is not a number comes back unchanged: abc stays abc, and an empty text stays
  // empty.
  EXPECT_EQ(shownNumber(c.text, NumberFormat{c.decimal}), c.shown);
}

// 2,40499999999997 has fifteen digits: after the twelfth, 997 is left over, which rounds up and
// carries to 2,40500000000, and the trailing zeros go. The zero before the separator is not
// counted, so 0,137177321312 has twelve and stays. An integer of fifteen digits takes an exponent,
// because plain digits would need three invented ones.
INSTANTIATE_TEST_SUITE_P(
    Table, Shown,
    ::testing::Values(ShownCase{"TravelTimeNoise", "2,84999999999996", ',', "2,85"},
                      ShownCase{"TrailingNinesCarry", "2,40499999999997", ',', "2,405"},
                      ShownCase{"StudyNoise", "15,060000000001", ',', "15,06"},
                      ShownCase{"PointLocale", "2.84999999999996", '.', "2.85"},
                      ShownCase{"TwelveDigitsKept", "0,137177321312", ',', "0,137177321312"},
                      ShownCase{"FewerDigitsKept", "12,3769472201", ',', "12,3769472201"},
                      ShownCase{"Negative", "-6,70814363341045", ',', "-6,70814363341"},
                      ShownCase{"SmallExponent", "-1,23456789012345E-300", ',', "-1,23456789012E-300"},
                      ShownCase{"LargeIntegerNoMadeUpDigits", "123456789012345", '.', "1.23456789012E+14"},
                      ShownCase{"SmallFixed", "0,00002", ',', "0,00002"}, ShownCase{"Integer", "1000", ',', "1000"},
                      ShownCase{"Zero", "0", ',', "0"}, ShownCase{"NotANumber", "abc", ',', "abc"},
                      ShownCase{"Empty", "", ',', ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ShownTravelTime, ZeroIsNotMeasured) {
  const NumberFormat ru{','};
  EXPECT_EQ(shownTravelTime("0", ru), "—");
  EXPECT_EQ(shownTravelTime("2,84999999999996", ru), "2,85");
  EXPECT_EQ(shownTravelTime("", ru), "") << "a field never written";
}

}  // namespace
}  // namespace kalvo
