// A study's axis from the texts of a form: the values kalvo-batch --sweep gives
// for the same axis (N points being the step (TO − FROM) / (N − 1)), "до"
// reached within rounding, and every unusable text refused with its message.
#include <gtest/gtest.h>

#include <variant>

#include "study/sweep.h"

namespace kalvo {
namespace {

// Passed to buildAxis for the typed texts and to parseSweep too, although the sweep's own numbers
// are written with a point: there it shows in the texts the axis gives back, such as 0,1 for 0.1.
constexpr NumberFormat kComma{','};

// Serves the axis built from a form and the one parsed from --sweep alike, so comparing two such
// lists compares the counts as well as each text.
std::vector<std::string> textsOf(const Sweep& s) {
  std::vector<std::string> texts;
  for (int64_t k = 0; k < s.count; ++k) texts.push_back(s.text(k));
  return texts;
}

// One axis written twice, for the form and for --sweep, with the texts that both must produce. In
// the initialisers below, the axis is field, from, to, then a step or a number of points, as the
// last member says.
struct AxisCase {
  const char* name;
  AxisTexts axis;     // typed with the decimal comma
  const char* sweep;  // the same axis for --sweep
  std::vector<std::string> texts;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type;
// without it a failure would print the case as raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class AxisValues : public ::testing::TestWithParam<AxisCase> {};

// The form's texts go through buildAxis and the --sweep text through parseSweep. Both axes are
// held to the expected texts first, then to each other's values.
TEST_P(AxisValues, AreThoseOfTheSweep) {
  const AxisCase& c = GetParam();
  // The last argument is the most values an axis may have; the refusals below reach it from both
  // the points and the step.
  auto built = buildAxis(c.axis, kComma, kComma, 1000);
  // Fatal, because std::get on the next line throws when the variant holds a refusal.
  ASSERT_TRUE(std::holds_alternative<Sweep>(built));
  const Sweep& axis = std::get<Sweep>(built);
  EXPECT_EQ(axis.field, c.axis.field);
  EXPECT_EQ(textsOf(axis), c.texts);
  std::string why;
  auto sweep = parseSweep(c.sweep, kComma, why);
  // Fatal as well: sweep is dereferenced from here on, and why tells what the parser objected to.
  ASSERT_TRUE(sweep) << why;
  EXPECT_EQ(textsOf(*sweep), textsOf(axis));
  // Texts carry fifteen digits, so two slightly different doubles can share one text. The values
  // are therefore compared with exact equality, not with a tolerance.
  for (int64_t k = 0; k < axis.count; ++k)
    EXPECT_EQ(sweep->value(k), axis.value(k)) << "value " << k << ", bit for bit";
}

// Four points from 0 to 1 give the step 1 / 3, and eleven give 0.1. Three points from -5 to -9
// give (-9 + 5) / 2 = -2. Steps of -2.5 from 0 towards -6 stop at -5, since -7.5 would pass the
// end: "до" need not be a value itself. A single point takes only "от", for N - 1 would be zero,
// and its "до" of 5 goes unused; the blanks around -8 are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, AxisValues,
    ::testing::Values(
        // 1/3 to the fifteen digits a field holds.
        AxisCase{"ThirdsByPoints",
                 {19, "0", "1", "4", AxisTexts::Points},
                 "Text19=0:1:0.3333333333333333",
                 {"0", "0,333333333333333", "0,666666666666667", "1"}},
        AxisCase{"TenthsByPoints",
                 {19, "0", "1", "11", AxisTexts::Points},
                 "Text19=0:1:0.1",
                 {"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1"}},
        // 0.3 / 0.1 is 2.9999999999999996 in binary: "до" is reached within rounding.
        AxisCase{"TenthsByStepUpToWhatBinaryMisses",
                 {7, "0", "0,3", "0,1", AxisTexts::Step},
                 "Text7=0:0.3:0.1",
                 {"0", "0,1", "0,2", "0,3"}},
        AxisCase{"DownwardsBySteps", {20, "0", "-6", "-2,5", AxisTexts::Step}, "Text20=0:-6:-2.5", {"0", "-2,5", "-5"}},
        AxisCase{"OnePoint", {9, " -8 ", "5", "1", AxisTexts::Points}, "Text9=-8:-8:1", {"-8"}},
        AxisCase{"PointsDownwards", {9, "-5", "-9", "3", AxisTexts::Points}, "Text9=-5:-9:-2", {"-5", "-7", "-9"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A form that must be refused, with both the reason code and the complete message, so rewording a
// message means changing this table too.
struct RefusedCase {
  const char* name;
  AxisTexts axis;
  AxisRefusal::Reason reason;
  const char* message;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class AxisRefused : public ::testing::TestWithParam<RefusedCase> {};

// A refusal is checked in two steps: its reason as buildAxis returns it, then the text axisMessage
// makes of it. The field's number is handed to axisMessage separately, while the box at fault
// comes from the refusal.
TEST_P(AxisRefused, WithTheMessageNamingFieldAndBox) {
  const RefusedCase& c = GetParam();
  auto built = buildAxis(c.axis, kComma, kComma, 1000);
  // Fatal for the same reason as above: the two checks that follow read the refusal out of the
  // variant.
  ASSERT_TRUE(std::holds_alternative<AxisRefusal>(built));
  EXPECT_EQ(std::get<AxisRefusal>(built).reason, c.reason);
  EXPECT_EQ(messageText(axisMessage(std::get<AxisRefusal>(built), c.axis.field)), c.message);
}

// The limit of 1000 counts values, not steps: from 0 to 1 by 0,001 is a thousand steps but 1001
// values, one too many. The same excess typed as 1001 points is refused as a wrong number of
// points, a different reason. A text of blanks counts as empty, and 0.5 is no number where the
// comma is the decimal sign. Field 60 has no name of its own in the message and appears as Text60.
INSTANTIATE_TEST_SUITE_P(Table, AxisRefused,
                         ::testing::Values(RefusedCase{"EmptyFrom",
                                                       {19, "", "1", "4", AxisTexts::Points},
                                                       AxisRefusal::NotANumber,
                                                       "«Xк»: введите число в поле «от»."},
                                           RefusedCase{"BlankTo",
                                                       {19, "0", "  ", "0,5", AxisTexts::Step},
                                                       AxisRefusal::NotANumber,
                                                       "«Xк»: введите число в поле «до»."},
                                           RefusedCase{"EmptyStep",
                                                       {20, "0", "1", "", AxisTexts::Step},
                                                       AxisRefusal::NotANumber,
                                                       "«Yк»: введите число в поле «шаг»."},
                                           RefusedCase{"EmptyPoints",
                                                       {9, "0", "1", "", AxisTexts::Points},
                                                       AxisRefusal::NotANumber,
                                                       "«Xн»: введите число в поле «число точек»."},
                                           RefusedCase{"PointInsteadOfComma",
                                                       {19, "0.5", "1", "4", AxisTexts::Points},
                                                       AxisRefusal::NotANumber,
                                                       "«Xк»: введите число в поле «от»."},
                                           RefusedCase{"Letters",
                                                       {19, "0", "1", "x", AxisTexts::Step},
                                                       AxisRefusal::NotANumber,
                                                       "«Xк»: введите число в поле «шаг»."},
                                           RefusedCase{"ZeroStep",
                                                       {19, "0", "1", "0", AxisTexts::Step},
                                                       AxisRefusal::WrongStep,
                                                       "«Xк»: шаг должен быть не нулём и вести от «от» к «до»."},
                                           RefusedCase{"StepAway",
                                                       {19, "0", "1", "-0,1", AxisTexts::Step},
                                                       AxisRefusal::WrongStep,
                                                       "«Xк»: шаг должен быть не нулём и вести от «от» к «до»."},
                                           // (TO − FROM)·STEP underflows to −0: the way is still wrong.
                                           RefusedCase{"StepAwayUnderflowing",
                                                       {19, "1e-170", "-1e-170", "1e-170", AxisTexts::Step},
                                                       AxisRefusal::WrongStep,
                                                       "«Xк»: шаг должен быть не нулём и вести от «от» к «до»."},
                                           RefusedCase{"NoPoints",
                                                       {19, "0", "1", "0", AxisTexts::Points},
                                                       AxisRefusal::PointsNotWhole,
                                                       "«Xк»: число точек — целое от 1 до 1000."},
                                           RefusedCase{"PartOfAPoint",
                                                       {19, "0", "1", "2,5", AxisTexts::Points},
                                                       AxisRefusal::PointsNotWhole,
                                                       "«Xк»: число точек — целое от 1 до 1000."},
                                           RefusedCase{"PointsBeyondTheMost",
                                                       {19, "0", "1", "1001", AxisTexts::Points},
                                                       AxisRefusal::PointsNotWhole,
                                                       "«Xк»: число точек — целое от 1 до 1000."},
                                           RefusedCase{"StepsBeyondTheMost",
                                                       {19, "0", "1", "0,001", AxisTexts::Step},
                                                       AxisRefusal::TooMany,
                                                       "«Xк»: больше 1000 значений."},
                                           RefusedCase{"NotAStudyField",
                                                       {60, "", "1", "1", AxisTexts::Step},
                                                       AxisRefusal::NotANumber,
                                                       "«Text60»: введите число в поле «от»."}),
                         [](const auto& test) { return std::string(test.param.name); });

// --sweep says the same refusals in its own words.
TEST(SweepRefusal, UnderflowingWrongWayIsAWrongStep) {
  std::string why;
  // TO − FROM is -2e-170, and multiplied by the step it would be -2e-340, below the smallest
  // double, leaving −0, which is not less than zero. A test on the sign of that product would let
  // this axis through.
  EXPECT_FALSE(parseSweep("Text19=1e-170:-1e-170:1e-170", {'.'}, why));
  // The message quotes the whole argument as given, so the user can tell which --sweep was meant.
  EXPECT_EQ(why, "--sweep 'Text19=1e-170:-1e-170:1e-170': STEP must be non-zero and lead from FROM towards TO");
}

}  // namespace
}  // namespace kalvo
