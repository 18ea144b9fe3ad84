// sincos is only a cheaper way to the numbers sin and cos give: the step uses it
// where it needs both, and every model value depends on its bits being theirs.
#include "core/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/fault.h"

namespace kalvo {
namespace {

// Arguments where the implementations branch: zero and the tiny ones (sin x = x,
// cos x = 1), both sides of π/4, the multiples of π/2 the reduction folds onto,
// the medium and the large reductions, and what is not a finite number.
std::vector<double> edgeArguments() {
  std::vector<double> xs = {0.0,
                            -0.0,
                            0x1p-1074,
                            0x1p-30,
                            0x1.6a09e6p-27,
                            0x1.6a09e8p-27,
                            0x1p-26,
                            0.7853981633974483,
                            0.7853981633974484,
                            1.5707963267948966,
                            2.356194490192345,
                            3.141592653589793,
                            3.1415926535,
                            4.71238898038469,
                            6.283185307179586,
                            1e5,
                            1e22,
                            1e300,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (int k = -40; k <= 40; ++k)
    for (double d : {-1e-15, 0.0, 1e-15}) xs.push_back(k * 1.5707963267948966 + d);
  const size_t n = xs.size();
  for (size_t i = 0; i < n; ++i) xs.push_back(-xs[i]);
  return xs;
}

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

TEST(PortableMath, SincosGivesTheBitsOfSinAndCos) {
  std::vector<double> xs = edgeArguments();
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> angle(-8.0, 8.0), exponent(-30.0, 30.0);
  for (int k = 0; k < 200000; ++k) xs.push_back(angle(random));
  for (int k = 0; k < 20000; ++k) xs.push_back(std::pow(2.0, exponent(random)));
  for (double x : xs) {
    double s = 1, c = 1;
    pmath::sincos(x, s, c);
    // NaN's payload may differ between two NaN results; the model faults on either.
    if (std::isnan(pmath::sin(x))) {
      EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << x;
      continue;
    }
    ASSERT_EQ(bits(s), bits(pmath::sin(x))) << "sin " << x;
    ASSERT_EQ(bits(c), bits(pmath::cos(x))) << "cos " << x;
  }
}

// The checked pair faults where sin would, with its kind: a formula that used the
// sine first still stops at it.
TEST(PortableMath, CheckedSincosFaultsAsSinDoes) {
  for (double x : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    Real s, c;
    try {
      sincos(Real(x), s, c);
      ADD_FAILURE() << x << " did not fault";
    } catch (const Fault& f) {
      EXPECT_EQ(f.kind(), FaultKind::InvalidOperation) << x;
    }
  }
  Real s, c;
  sincos(Real(2.0), s, c);
  EXPECT_EQ(bits(s.v), bits(pmath::sin(2.0)));
  EXPECT_EQ(bits(c.v), bits(pmath::cos(2.0)));
}

}  // namespace
}  // namespace kalvo
