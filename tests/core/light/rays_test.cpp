#include "core/light/rays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "core/fault.h"
#include "core/print_real.h"

namespace kalvo {
namespace {

using Call = RecordingSurface::Call;

double at(const BoundaryValues& v, int b) { return v[boundaryIndex(b)].v; }
double K(const LayerIndices& k, int n) { return k[layerIndex(n)].v; }

// A medium of our own: the index of every layer n = -9..10, the outer media
// equal to their neighbours.
LayerIndices medium(const std::function<double(int)>& index) {
  LayerIndices k{};
  for (int n = -9; n <= 10; ++n) k[layerIndex(n)] = index(n);
  k[layerIndex(-10)] = k[layerIndex(-9)];
  k[layerIndex(11)] = k[layerIndex(10)];
  return k;
}

LayerIndices randomMedium(unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(1.0, 3.0);
  return medium([&](int) { return u(gen); });
}

bool near(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max(1.0, std::fabs(b)); }

struct MediumCase {
  const char* name;
  LayerIndices K;
  std::vector<double> targets;  // abscissas on ordinate 9
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const MediumCase& c, std::ostream* os) { *os << c.name; }

// Traces one ray to its end with the program's own step and checks every
// crossing against the optics: the straight segment and its drawing, the travel
// time at the speed 1/K, Snell's law K_from·sin_from = K_to·sin_to where a
// refracted ray exists, and total reflection (angle kept, direction reversed)
// where it does not.
class RayOptics : public ::testing::TestWithParam<MediumCase> {};

TEST_P(RayOptics, EveryCrossingObeysRefractionOrReflection) {
  const MediumCase& c = GetParam();
  for (double target : c.targets) {
    SCOPED_TRACE(target);
    LightState L;
    L.K = c.K;
    StartRays(L, target, target);
    Ray& r = L.Ray1;
    RecordingSurface s(true);
    s.setScale(-5, 5, 5, -5);
    int steps = 0, reflections = 0;
    for (; RayInside(r) && steps < 400; ++steps) {
      const int b = r.Layer, d = r.Dir, a = b - d;
      const int from = d < 0 ? b + 1 : b, to = d < 0 ? b : b + 1;
      const Ray before = r;
      StepRay(r, L.K, s, kRay1Colour);

      double dx = at(r.Xc, b) - at(before.Xc, a);
      EXPECT_TRUE(near(dx, std::tan(at(before.Fi, a)), 1e-12)) << "boundary " << b;  // one 1 m layer
      const Call& seg = s.calls().back();
      EXPECT_EQ(seg.colour, kRay1Colour);
      EXPECT_EQ(seg.a, at(before.Xc, a) / 2);
      EXPECT_EQ(seg.b, a / 2.0);
      EXPECT_EQ(seg.c, at(r.Xc, b) / 2);
      EXPECT_EQ(seg.d, b / 2.0);
      EXPECT_TRUE(near(r.Time.v - before.Time.v, K(L.K, from) * std::hypot(dx, 1.0), 1e-12));
      EXPECT_EQ(r.Speed, 1 / K(L.K, from));

      double sinFrom = at(before.SinFi, a);
      double wanted = K(L.K, from) * sinFrom / K(L.K, to);  // sine of the refracted ray
      if (std::fabs(wanted) < 1 - 1e-12) {
        EXPECT_EQ(r.Dir, d);
        EXPECT_TRUE(near(K(L.K, from) * sinFrom, K(L.K, to) * at(r.SinFi, b), 1e-13));
        EXPECT_TRUE(near(std::sin(at(r.Fi, b)), at(r.SinFi, b), 1e-12));
      } else if (std::fabs(wanted) > 1 + 1e-12) {
        ++reflections;
        EXPECT_EQ(r.Dir, -d);
        EXPECT_EQ(at(r.Fi, b), at(before.Fi, a));
        EXPECT_EQ(at(r.SinFi, b), sinFrom);
      }
      r.Layer += r.Dir;
    }
    EXPECT_FALSE(RayInside(r)) << "the ray should leave the medium";
    // A ray leaves through the top only after a reflection, and always upwards there.
    EXPECT_EQ(r.Layer == 11, reflections > 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Media, RayOptics,
    ::testing::Values(
        MediumCase{"Uniform", medium([](int) { return 1.5; }), {-10.3, -10, -9, -5, 3}},
        MediumCase{"RisingUpwards", medium([](int n) { return 1 + 0.08 * (n + 9); }), {-9.7, -9.3, -8, 0}},
        MediumCase{"RisingDownwards", medium([](int n) { return 1 + 0.08 * (10 - n); }), {-10.6, -9.5, -7, 6}},
        MediumCase{"Alternating", medium([](int n) { return n % 2 == 0 ? 2.5 : 1.0; }), {-9.9, -9.7, -9.6, -9.5, -8}},
        MediumCase{"Random", randomMedium(7), {-9.9, -9.6, -9.3, -9, -7}},
        MediumCase{"RandomOther", randomMedium(2024), {-9.95, -9.8, -9.5, -8.5}},
        // Aimed left of the area the sine is negative and grows in magnitude
        // layer by layer until the ray is reflected.
        MediumCase{"AimedLeftOfTheArea", medium([](int n) { return 1 + 0.08 * (n + 9); }), {-13, -12, -11, -10.5}}),
    [](const auto& test) { return std::string(test.param.name); });

// The rays start in the corner (-10, 10) and reach their targets on ordinate 9
// along a straight segment 1 m high.
TEST(StartRays, FirstSegmentFromTheCorner) {
  LightState L;
  StartRays(L, -9, 9);
  for (auto [r, X] : {std::pair<const Ray*, double>{&L.Ray1, -9}, {&L.Ray2, 9}}) {
    EXPECT_EQ(r->Layer, 9);
    EXPECT_EQ(r->Dir, -1);
    EXPECT_EQ(r->Time, 0);
    EXPECT_EQ(at(r->Xc, 10), -10);
    EXPECT_EQ(at(r->Xc, 9), X);
    EXPECT_NEAR(r->Len.v, std::hypot(1.0, X + 10), 1e-14);
    EXPECT_NEAR(at(r->SinFi, 10), (X + 10) / std::hypot(1.0, X + 10), 1e-15);
    EXPECT_NEAR(std::tan(at(r->Fi, 10)), X + 10, 1e-12 * (X + 10));  // the angle points at the target
  }
}

TEST(StartRays, FlatOrOverflowingGeometryIsAFault) {
  LightState L;
  EXPECT_THROW(StartRays(L, 1e9, 9), Fault);     // sine rounds to 1: no angle to the vertical
  EXPECT_THROW(StartRays(L, -9, 1e200), Fault);  // (X + 10)² beyond the doubles
}

// Fermat: the traced path through fixed end points takes the least time among
// the paths through the same layers. Moving any one crossing sideways lengthens
// the light time.
TEST(RayOptics, RefractedPathTakesTheLeastTime) {
  const LayerIndices k = randomMedium(11);
  for (double target : {-9.8, -9.6, -9.9}) {
    SCOPED_TRACE(target);
    LightState L;
    L.K = k;
    StartRays(L, target, target);
    RecordingSurface s;
    s.setScale(-5, 5, 5, -5);
    Ray& r = L.Ray1;
    while (RayInside(r) && r.Dir < 0) {  // a reflected ray ends the trace early
      StepRay(r, L.K, s, kRay1Colour);
      r.Layer += r.Dir;
    }
    ASSERT_EQ(r.Layer, -11) << "these targets pass the medium without reflection";
    // Crossing abscissas x[j] at ordinate 10 - j, j = 0..20.
    std::vector<double> x(21);
    for (int j = 0; j <= 20; ++j) x[j] = at(r.Xc, 10 - j);
    auto lightTime = [&](const std::vector<double>& px) {
      double t = 0;
      for (int j = 1; j <= 20; ++j) t += K(L.K, 11 - j) * std::hypot(px[j] - px[j - 1], 1.0);
      return t;
    };
    EXPECT_NEAR(lightTime(x), r.Time.v, 1e-12 * r.Time.v);
    for (int j = 1; j < 20; ++j) {
      for (double eps : {-1e-3, 1e-3}) {
        std::vector<double> moved = x;
        moved[j] += eps;
        EXPECT_GT(lightTime(moved), r.Time) << "crossing " << j;  // excess ~1e-7 s, far above rounding
      }
    }
  }
}

// The medium is the same on both sides of the vertical through the corner, so a
// ray aimed a distance u left of it runs as the mirror image of the ray aimed u
// right of it: the same boundaries in the same order, the same time, the
// abscissas mirrored about x = -10, reflected where the mirror image is.
TEST(RayOptics, RayAimedLeftIsTheMirrorImageOfTheRayAimedRight) {
  const LayerIndices k = medium([](int n) { return 1 + 0.1 * (n + 9); });
  for (double u : {0.5, 1.0, 2.0, 3.0}) {
    SCOPED_TRACE(u);
    LightState L;
    L.K = k;
    StartRays(L, -10 - u, -10 + u);
    RecordingSurface s;
    s.setScale(-5, 5, 5, -5);
    int reflections = 0;
    while (RayInside(L.Ray1) || RayInside(L.Ray2)) {
      ASSERT_EQ(L.Ray1.Layer, L.Ray2.Layer);
      const int b = L.Ray1.Layer, d = L.Ray1.Dir;
      StepRays(L, s);
      EXPECT_EQ(L.Ray1.Dir, L.Ray2.Dir) << "boundary " << b;
      reflections += L.Ray1.Dir != d;
      EXPECT_NEAR(at(L.Ray1.Xc, b) + 10, -(at(L.Ray2.Xc, b) + 10), 1e-9);  // rounding near -10
      EXPECT_EQ(at(L.Ray1.SinFi, b), -at(L.Ray2.SinFi, b));
      EXPECT_NEAR(L.Ray1.Time.v, L.Ray2.Time.v, 1e-12 * L.Ray2.Time.v);
      MoveRayCounters(L);
    }
    EXPECT_EQ(L.Ray1.Layer, L.Ray2.Layer);
    EXPECT_EQ(reflections > 0, L.Ray1.Layer >= 11);
  }
}

TEST(MoveRayCounters, LeftRaysAreHeldAt12And11) {
  LightState L;
  L.Ray1.Layer = 12;
  L.Ray1.Dir = 1;
  L.Ray2.Layer = -11;
  L.Ray2.Dir = -1;
  MoveRayCounters(L);
  EXPECT_EQ(L.Ray1.Layer, 12);
  EXPECT_EQ(L.Ray2.Layer, -11);
  L.Ray1.Layer = 10;
  MoveRayCounters(L);
  EXPECT_EQ(L.Ray1.Layer, 11);
}

}  // namespace
}  // namespace kalvo
