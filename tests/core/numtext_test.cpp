/*
 * Checks how numbers become text and text becomes numbers, with a decimal point or a comma. Tables
 * of cases run formatNumber and parseNumber over the edges of their forms and of the doubles'
 * range, and further tests cover the process locale, the longest text read, a round trip and the
 * narrowing to sixteen bits. parseNumber answers a bad text with an empty optional, whereas
 * readNumber and readInt16 throw a Fault. The last test is about Real, whose arithmetic throws at
 * the operation that leaves the finite numbers.
 */
#include "core/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/fault.h"

namespace kalvo {
namespace {

// One value with its text under each separator; without a fraction the two are the same.
struct FormatCase {
  const char* name;
  double value;
  const char* dot;
  const char* comma;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, GeneralForm) {
  const auto& c = GetParam();
  EXPECT_EQ(formatNumber(c.value, {'.'}), c.dot);
  EXPECT_EQ(formatNumber(c.value, {','}), c.comma);
}

// The plain form reaches down to 0.00002 and up to fifteen integer digits; -1.5e-6 and 1e15
// already take an exponent of at least two digits. AlmostOne has sixteen nines, so rounding to
// fifteen digits carries it to 1. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumber,
    ::testing::Values(
        FormatCase{"Zero", 0.0, "0", "0"}, FormatCase{"NegativeZero", -0.0, "0", "0"},
        FormatCase{"Integer", 6378, "6378", "6378"}, FormatCase{"NegativeInteger", -4, "-4", "-4"},
        FormatCase{"Fraction", -2.455, "-2.455", "-2,455"}, FormatCase{"Thousandth", 0.001, "0.001", "0,001"},
        FormatCase{"SmallestPlain", 2e-5, "0.00002", "0,00002"}, FormatCase{"Tiny", 1e-21, "1E-21", "1E-21"},
        FormatCase{"TinyMantissa", -1.5e-6, "-1.5E-06", "-1,5E-06"},
        FormatCase{"LargestPlain", 999999999999999.0, "999999999999999", "999999999999999"},
        FormatCase{"Huge", 1e15, "1E+15", "1E+15"}, FormatCase{"Earth", 5.976e24, "5.976E+24", "5,976E+24"},
        FormatCase{"FifteenDigits", 3.14159265358979323, "3.14159265358979", "3,14159265358979"},
        FormatCase{"RoundsUp", 0.99999999999999999, "1", "1"}, FormatCase{"AlmostOne", 0.9999999999999999, "1", "1"},
        FormatCase{"Half", 0.5, "0.5", "0,5"}),
    [](const auto& test) { return std::string(test.param.name); });

// One text to read and what it should give. Where converts is false, value is not compared and its
// 0 is a filler.
struct ParseCase {
  const char* name;
  const char* text;
  char decimal;
  bool converts;
  double value;
  bool pointToo = false;  // a typed "." read beside the comma (the window, the page)
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ConvertsOrNot) {
  const auto& c = GetParam();
  auto v = parseNumber(c.text, {c.decimal, c.pointToo});
  // An assertion, so that the optional is not dereferenced below when a text that should convert
  // did not.
  ASSERT_EQ(v.has_value(), c.converts);
  if (c.converts) {
    // Compared exactly, so reading has to give the very double the compiler forms from the
    // literal. The sign of an underflow is not checked, since -0 equals 0.
    EXPECT_EQ(*v, c.value);
  }
}

// The range is judged by the whole number, not by its exponent alone: 123456789E+305 is about
// 1.2E+313 and does not convert, and neither does 0,0000001E+320, which is 1E+313. 1000000E-330 is
// 1E-324, less than half the smallest double above zero, so it converts to 0, while 4.9E-324 is
// still read as that smallest double.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumber,
    ::testing::Values(
        ParseCase{"Plain", "9", '.', true, 9}, ParseCase{"Negative", "-2.455", '.', true, -2.455},
        ParseCase{"Comma", "-2,455", ',', true, -2.455}, ParseCase{"DotUnderCommaLocale", "-2.455", ',', false, 0},
        ParseCase{"CommaUnderDotLocale", "0,05", '.', false, 0}, ParseCase{"Exponent", "1E-21", '.', true, 1e-21},
        ParseCase{"LowerExponent", "5e3", '.', true, 5000}, ParseCase{"Blanks", "  7 ", '.', true, 7},
        ParseCase{"Plus", "+3", '.', true, 3}, ParseCase{"LeadingSeparator", ".5", '.', true, 0.5},
        ParseCase{"TrailingSeparator", "5.", '.', true, 5}, ParseCase{"Empty", "", '.', false, 0},
        ParseCase{"OnlyBlanks", "   ", '.', false, 0}, ParseCase{"Word", "abc", '.', false, 0},
        ParseCase{"Trailing", "5x", '.', false, 0}, ParseCase{"Inner", "1 2", '.', false, 0},
        ParseCase{"BareExponent", "1E", '.', false, 0}, ParseCase{"Infinity", "inf", '.', false, 0},
        ParseCase{"Beyond", "1E999", '.', false, 0}, ParseCase{"Underflow", "1E-999", '.', true, 0},
        ParseCase{"BeyondWithComma", "1,5E+400", ',', false, 0},
        ParseCase{"JustBeyondWithComma", "2,5E+309", ',', false, 0}, ParseCase{"JustBeyond", "2.5E+309", '.', false, 0},
        ParseCase{"BeyondByTheMantissa", "123456789E+305", '.', false, 0},
        ParseCase{"BeyondDespiteLeadingZeros", "0,0000001E+320", ',', false, 0},
        ParseCase{"BeyondByAHugeExponent", "1E+99999999999999999999", '.', false, 0},
        ParseCase{"UnderflowWithComma", "-1,5E-400", ',', true, 0},
        ParseCase{"UnderflowDespiteALongMantissa", "1000000E-330", '.', true, 0},
        ParseCase{"UnderflowBehindZeros", "0.001E-330", '.', true, 0},
        ParseCase{"UnderflowByAHugeExponent", "7E-99999999999999999999", '.', true, 0},
        ParseCase{"Subnormal", "4.9E-324", '.', true, 4.9e-324},
        ParseCase{"PointTypedBesideTheComma", "8.5", ',', true, 8.5, true},
        ParseCase{"CommaBesideATypedPoint", "-2,455", ',', true, -2.455, true},
        ParseCase{"PointTypedInAnExponent", "-2.25E-07", ',', true, -2.25e-7, true},
        ParseCase{"PointAndCommaTogether", "1.2,5", ',', false, 0, true},
        ParseCase{"TwoPoints", "1.2.5", ',', false, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

// A process locale with the decimal comma, as the window runs in a Russian
// locale; built from the system's locale sources when none is installed.
class CommaLocale {
 public:
  // Does not report a failure: the caller has to ask active() afterwards. The process id in the
  // directory's name keeps test processes running side by side out of each other's files.
  CommaLocale() {
    if (trySet()) return;
    m_dir = std::filesystem::temp_directory_path() / ("kalvo-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    std::string cmd = "localedef -i ru_RU -f UTF-8 '" + (m_dir / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    // Only a command that could not be started ends the attempt here; whether localedef built a
    // usable locale is left to the second trySet.
    if (std::system(cmd.c_str()) == -1) return;
    ::setenv("LOCPATH", m_dir.c_str(), 1);
    trySet();
  }
  // The locale belongs to the whole process, so later tests would inherit the comma if it were not
  // put back to "C". The directory is removed only if this object made one.
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
  }
  // Asks the locale in force rather than remembering what trySet returned, so it also covers a
  // locale that was set but has no comma.
  bool active() const { return std::localeconv()->decimal_point[0] == ','; }

 private:
  // Changes the number category alone; when the locale is not found, setlocale returns null and
  // leaves the current one in force.
  static bool trySet() { return std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr; }
  // Empty when the locale was already installed, which tells the destructor that there is nothing
  // to delete.
  std::filesystem::path m_dir;
};

// The conversion of numbers beyond the doubles' range never goes through the
// process locale: in a comma locale they still do not convert, and an underflow
// still reads as 0, whichever separator the field uses.
TEST(NumberText, ReadingDoesNotFollowTheProcessLocale) {
  CommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma could be set";
  for (char decimal : {',', '.'}) {
    SCOPED_TRACE(decimal);
    // Puts the separator under test in place of each #, so one text serves both passes of the
    // loop.
    auto text = [&](std::string t) {
      for (char& c : t)
        if (c == '#') c = decimal;
      return t;
    };
    EXPECT_FALSE(parseNumber(text("1#5E+400"), {decimal}).has_value());
    EXPECT_FALSE(parseNumber(text("2#5E+309"), {decimal}).has_value());
    EXPECT_FALSE(parseNumber(text("-2#5E+309"), {decimal}).has_value());
    // An optional compared with a number is equal only if it holds one, so a text that fails to
    // convert fails here too.
    EXPECT_EQ(parseNumber(text("1#5E-400"), {decimal}), 0.0);
    EXPECT_EQ(parseNumber(text("1#5"), {decimal}), 1.5);
  }
}

// A text is read as a number up to kMaxNumberTextLength characters, blanks
// included, and not beyond, whatever it holds.
TEST(NumberText, ReadsTextsUpToTheLongestAndNoLonger) {
  const size_t most = kMaxNumberTextLength;
  struct LengthCase {
    const char* name;
    std::string text;
    std::optional<double> read;
  };
  // LongestZeros has 2 + (most - 3) + 1 = most characters, with its 5 in decimal place most - 2.
  // The expected 5e-98 therefore ties this row to a limit of 100 and has to change with it.
  const LengthCase cases[] = {
      {"LongestZeros", "0." + std::string(most - 3, '0') + "5", 5e-98},
      {"LongestDigits", std::string(most, '1'), std::stod(std::string(most, '1'))},
      {"LongestWithBlanks", std::string(most - 1, ' ') + "7", 7},
      {"OneTooLong", std::string(most + 1, '1'), std::nullopt},
      {"OneTooLongByABlank", std::string(most, '1') + " ", std::nullopt},
      {"OneTooLongByBlanksAlone", std::string(most, ' ') + "7", std::nullopt},
      {"TwentyThousandDigits", std::string(20000, '9'), std::nullopt},
      {"TwentyThousandDecimals", "1." + std::string(20000, '5'), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two empty optionals compare equal, so this one line covers the refused texts as well as the
    // read ones.
    EXPECT_EQ(parseNumber(c.text, {'.'}), c.read);
  }
  EXPECT_THROW(readNumber(std::string(most + 1, '1'), {'.'}), Fault);
}

TEST(NumberText, RoundTripsFifteenDigits) {
  // Every value written and read back agrees to 15 significant digits.
  for (double v : {1e-21, 6.378e6, -9.0044382818637, 0.137177321311773, 123456.789012345, 4.2e-300}) {
    double back = readNumber(formatNumber(v, {','}), {','});
    // Rounding to fifteen digits moves a value by at most 5e-15 of its size, which the tolerance
    // of 1e-14 leaves room for. It is relative because the values run from 4.2e-300 to 6.378e6.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
  }
}

// The range is checked on the rounded number: 32767.4 becomes 32767 and fits, while 32767.5 goes
// to the even 32768 and is a fault.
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

// Plain doubles would carry on with an infinity or a NaN. In the nested case 1e200 * 1e200
// overflows, and dividing 1 by that infinity would give a harmless looking 0, so the check has to
// sit in each operation and not on the final result.
TEST(CheckedReal, FaultsWhereTheyOccur) {
  EXPECT_THROW(Real(1) / 0.0, Fault);
  EXPECT_THROW(Real(0) / 0.0, Fault);
  EXPECT_THROW(Real(1e300) * 1e300, Fault);
  // Even the slightest negative argument is a fault; it is not taken for a rounding error and read
  // as 0.
  EXPECT_THROW(sqrt(Real(-1e-300)), Fault);
  // An overflow is caught even when a later operation would have hidden it.
  EXPECT_THROW((Real(1) / (Real(1e200) * 1e200)), Fault);
  EXPECT_EQ((Real(3) / 4).v, 0.75);
  EXPECT_EQ(sgn(Real(-2)).v, -1);
  // Zero has a sign of its own, 0, and is not counted with the positive numbers.
  EXPECT_EQ(sgn(Real(0)).v, 0);
}

}  // namespace
}  // namespace kalvo
