/*
 * Runs single arithmetic operations on Real and checks which FaultKind, if any, each one throws.
 * Each table row wraps its expression in a callable, so faultOf can run it inside a try block and
 * turn the outcome into an optional that compares directly with the expected one. A second test
 * compares unfaulted results with plain double arithmetic.
 */
#include "core/fault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <optional>

namespace kalvo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The kind of fault an operation throws, or none.
std::optional<FaultKind> faultOf(const std::function<void()>& op) {
  try {
    op();
  } catch (const Fault& f) {
    // Only Fault is caught; an exception of another type leaves this function and fails the test.
    return f.kind();
  }
  return std::nullopt;
}

struct CheckCase {
  const char* name;
  std::function<void()> op;
  // Empty means that the operation must finish without throwing.
  std::optional<FaultKind> fault;
};

// Every result at the ends of the doubles is still a number; the first result
// beyond them, or one that is no number at all, is the fault of its kind.
TEST(RealChecks, FiniteResultsPassAndEveryOtherOneIsItsFault) {
  const Real big = DBL_MAX, tiny = DBL_TRUE_MIN, zero = 0.0;
  // The kind follows the result, not the operands: atan(inf) is about 1.57 and passes, which also
  // shows that storing an infinity does not throw. A zero divisor takes precedence, so 0/0 expects
  // DivisionByZero although its IEEE result is NaN. The lambdas hold references to the locals
  // above, so they must run within this test.
  const CheckCase cases[] = {
      {"largest double", [&] { (void)(big * 1.0); }, std::nullopt},
      {"minus the largest double", [&] { (void)(-big - 0.0); }, std::nullopt},
      {"smallest subnormal", [&] { (void)(tiny * 1.0); }, std::nullopt},
      {"underflow to zero", [&] { (void)(tiny * tiny); }, std::nullopt},
      {"sum beyond the largest", [&] { (void)(big + big); }, FaultKind::Overflow},
      {"product beyond the largest, negative", [&] { (void)(big * -2.0); }, FaultKind::Overflow},
      {"quotient beyond the largest", [&] { (void)(big / 0.5); }, FaultKind::Overflow},
      {"infinity stored, then used", [&] { (void)(Real(kInf) + 1.0); }, FaultKind::Overflow},
      {"no number stored, then used", [&] { (void)(Real(kNaN) * 1.0); }, FaultKind::InvalidOperation},
      {"infinity minus infinity", [&] { (void)(Real(kInf) - kInf); }, FaultKind::InvalidOperation},
      {"division by zero", [&] { (void)(Real(1.0) / zero); }, FaultKind::DivisionByZero},
      {"zero by zero", [&] { (void)(zero / zero); }, FaultKind::DivisionByZero},
      {"square root of a negative number", [&] { (void)sqrt(Real(-1e-300)); }, FaultKind::InvalidOperation},
      {"sine of infinity", [&] { (void)sin(Real(kInf)); }, FaultKind::InvalidOperation},
      {"arctangent of infinity", [&] { (void)atan(Real(kInf)); }, std::nullopt},
      {"power of ten beyond the doubles", [&] { (void)pow10(309); }, FaultKind::Overflow},
      {"power of ten at the end of the doubles", [&] { (void)pow10(308); }, std::nullopt},
  };
  for (const CheckCase& c : cases) {
    // All rows share one EXPECT_EQ, so the trace tells which row failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(faultOf(c.op), c.fault);
  }
}

TEST(RealChecks, ACheckedResultIsTheDoubleResult) {
  const double a = 0.1, b = 3.0;
  // Exact equality is intended: the check may not change even the last bit of the rounded result.
  EXPECT_EQ((Real(a) * b).v, a * b);
  EXPECT_EQ((Real(a) / b).v, a / b);
  EXPECT_EQ((Real(a) - b).v, a - b);
  EXPECT_EQ(sqrt(Real(b)).v, std::sqrt(b));
}

}  // namespace
}  // namespace kalvo
