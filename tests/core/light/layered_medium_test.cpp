#include "core/light/layered_medium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/fault.h"

namespace kalvo {
namespace {

double K(const LayerIndices& k, int n) { return k[layerIndex(n)].v; }

// The built-in distribution as the program's table lists it, top layer first.
const std::map<int, double> kTable = {
    {10, 2.0}, {9, 2.0},  {8, 2.0},  {7, 2.0},  {6, 1.8},  {5, 1.6},  {4, 1.4},  {3, 1.2},  {2, 1.0},  {1, 1.2},
    {0, 1.4},  {-1, 1.6}, {-2, 1.8}, {-3, 2.0}, {-4, 1.8}, {-5, 1.6}, {-6, 1.4}, {-7, 1.2}, {-8, 1.0}, {-9, 1.2},
};

TEST(BuildLayerIndices, BuiltInTableWhateverDnAndDegree) {
  for (double Dn : {0.05, -3.0, 1e307}) {
    for (int degree : {1, 2}) {
      LayerIndices k{};
      BuildLayerIndices(k, false, degree, Dn);
      for (const auto& [n, expected] : kTable) EXPECT_EQ(K(k, n), expected) << "layer " << n << " Dn " << Dn;
      EXPECT_EQ(K(k, 11), 2.0);
      EXPECT_EQ(K(k, -10), 1.2);
    }
  }
}

// Every layer against the general law K = 1 + |Dn|·(i - 1)^p, the ordinal i
// counted from the bottom for Dn >= 0 and from the top for Dn < 0.
struct LawCase {
  const char* name;
  int degree;
  double Dn;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const LawCase& c, std::ostream* os) { *os << c.name; }

class IndexLaw : public ::testing::TestWithParam<LawCase> {};

TEST_P(IndexLaw, EveryLayerFollowsTheOrdinalLaw) {
  const LawCase& c = GetParam();
  LayerIndices k{};
  BuildLayerIndices(k, true, c.degree, c.Dn);
  for (int n = -9; n <= 10; ++n) {
    int i = c.Dn >= 0 ? n + 10 : 11 - n;
    double expected = 1 + std::fabs(c.Dn) * std::pow(i - 1, c.degree);
    EXPECT_NEAR(K(k, n), expected, 1e-13 * expected) << "layer " << n;  // rounding of two products
  }
  EXPECT_EQ(K(k, 11), K(k, 10));
  EXPECT_EQ(K(k, -10), K(k, -9));
}

INSTANTIATE_TEST_SUITE_P(Laws, IndexLaw,
                         ::testing::Values(LawCase{"Degree1Rising", 1, 0.05}, LawCase{"Degree2Rising", 2, 0.05},
                                           LawCase{"Degree1Falling", 1, -0.05}, LawCase{"Degree2Falling", 2, -0.05},
                                           LawCase{"Degree1Zero", 1, 0.0}, LawCase{"Degree2Zero", 2, 0.0},
                                           LawCase{"Degree1Steep", 1, 0.7}),
                         [](const auto& test) { return std::string(test.param.name); });

// The values the program's description names.
struct SpotCase {
  const char* name;
  int degree;
  double Dn;
  int n;
  double K;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

class IndexSpot : public ::testing::TestWithParam<SpotCase> {};

TEST_P(IndexSpot, NamedValue) {
  const SpotCase& c = GetParam();
  LayerIndices k{};
  BuildLayerIndices(k, true, c.degree, c.Dn);
  EXPECT_NEAR(K(k, c.n), c.K, 1e-13);  // decimal Dn is not exact in binary
}

INSTANTIATE_TEST_SUITE_P(
    Spots, IndexSpot,
    ::testing::Values(SpotCase{"Degree1Bottom", 1, 0.05, -9, 1}, SpotCase{"Degree1Middle", 1, 0.05, 0, 1.45},
                      SpotCase{"Degree1Top", 1, 0.05, 10, 1.95}, SpotCase{"Degree1Above", 1, 0.05, 11, 1.95},
                      SpotCase{"Degree1Below", 1, 0.05, -10, 1}, SpotCase{"Degree2Bottom", 2, 0.05, -9, 1},
                      SpotCase{"Degree2Top", 2, 0.05, 10, 19.05}, SpotCase{"NegativeTop", 1, -0.05, 10, 1},
                      SpotCase{"NegativeBottom", 1, -0.05, -9, 1.95}, SpotCase{"NegativeBelow", 1, -0.05, -10, 1.95},
                      SpotCase{"NegativeDegree2Bottom", 2, -0.05, -9, 19.05}, SpotCase{"ZeroTop", 2, 0.0, 10, 1},
                      SpotCase{"ZeroBottom", 1, 0.0, -9, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BuildLayerIndices, IndexBeyondTheDoublesIsAFaultAndKeepsK) {
  for (auto [degree, Dn] : {std::pair{1, 1e308}, {2, 1e307}, {1, -1e308}, {2, -1e307}}) {
    LayerIndices k{};
    BuildLayerIndices(k, false, 1, 0);
    const LayerIndices before = k;
    EXPECT_THROW(BuildLayerIndices(k, true, degree, Dn), Fault) << "Dn " << Dn;
    EXPECT_EQ(k, before);
  }
}

// A profile is 20 black vertical segments, top layer first, each at K - 10 m
// across its own layer, in picture units of 2 m.
TEST(DrawIndexProfile, OneVerticalSegmentPerLayerAtItsIndex) {
  LayerIndices k{};
  BuildLayerIndices(k, false, 2, 0.05);
  RecordingSurface s(true);
  s.setScale(-5, 5, 5, -5);
  s.forgetCalls();
  DrawIndexProfile(k, s);
  ASSERT_EQ(s.calls().size(), 20u);
  int n = 10;
  for (const RecordingSurface::Call& c : s.calls()) {
    double x = (kTable.at(n) - 10) / 2;
    EXPECT_EQ(c.kind, RecordingSurface::Kind::Line);
    EXPECT_EQ(c.colour, kInk);
    EXPECT_NEAR(c.a, x, 1e-15);
    EXPECT_NEAR(c.c, x, 1e-15);
    EXPECT_EQ(c.b, n / 2.0);
    EXPECT_EQ(c.d, (n - 1) / 2.0);
    --n;
  }
}

TEST(DrawIndexProfile, UniformMediumIsOneStraightLineAtMinus9Metres) {
  LayerIndices k{};
  BuildLayerIndices(k, true, 1, 0.0);
  RecordingSurface s(true);
  s.setScale(-5, 5, 5, -5);
  DrawIndexProfile(k, s);
  double lowest = 5, highest = -5;
  for (const RecordingSurface::Call& c : s.calls()) {
    if (c.kind != RecordingSurface::Kind::Line) continue;
    EXPECT_EQ(c.a, -4.5);
    EXPECT_EQ(c.c, -4.5);
    lowest = std::min(lowest, c.d);
    highest = std::max(highest, c.b);
  }
  EXPECT_EQ(highest, 5);
  EXPECT_EQ(lowest, -5);
}

}  // namespace
}  // namespace kalvo
