#include "core/dynamics/guide_reaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/fault.h"
#include "core/memory_panel.h"
#include "core/panel_physics.h"
#include "core/print_real.h"

namespace kalvo {
namespace {

using testing::GuideDeviation;
using testing::GuideReaction;

constexpr double kPi = 3.141592654;
constexpr double kC1 = 1000;  // N/m
constexpr double kKj1 = 10;   // N·s/m
constexpr double kVR1 = 0.2;  // m/s, so the damping part Kj1·VR1 = 2 N is visible

struct Case {
  std::string name;
  int guide;
  std::function<void(Model&, MemoryPanel&)> setup;
  double X, Y;
  double Dev;               // expected deformation, m
  double RX, RY;            // expected reaction, N
  double tol;               // on Dev, m; the reaction may differ by C1·tol
  double angleTol = 1e-12;  // and by its size times this error of its direction, rad
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// The force along a unit direction (ux, uy): C1·d plus the damping part.
double pull(double d) { return kC1 * d + kKj1 * kVR1; }

// ---- lines through (Xk, Yk) = (1, 2) ----

void line(Model& m, double fi1) {
  m.fi1 = fi1;
  m.Xk = 1;
  m.Yk = 2;
  m.Yn = 3;  // height of the horizontal line
}

// A point at distance d from the line fi1 through (1, 2), on the side of its
// normal (−sin fi1, cos fi1) for d > 0 ("above").
Case lineCase(std::string name, double fi1, double d) {
  double t = 3;
  double X = 1 + t * std::cos(fi1) - d * std::sin(fi1);
  double Y = 2 + t * std::sin(fi1) + d * std::cos(fi1);
  // Pushed back towards the line, against its offset.
  double s = d > 0 ? -1 : 1;
  double F = pull(std::fabs(d));
  return {name,
          1,
          [fi1](Model& m, MemoryPanel&) { line(m, fi1); },
          X,
          Y,
          std::fabs(d),
          s * F * -std::sin(fi1),
          s * F * std::cos(fi1),
          1e-9};
}

// ---- cycloids ----

void defaultArch(Model& m) {
  m.R2 = 5.7275;
  m.X20 = -9;
  m.Y20 = 9;
}

// A point at signed distance d outside the default arch, along its normal at
// the rolling angle fi; the reaction acts along the normal, back to the curve.
Case archCase(std::string name, double fi, double d) {
  const double R = 5.7275, X20 = -9, Y20 = 9;
  double tx = 1 - std::cos(fi), ty = -std::sin(fi), n = std::hypot(tx, ty);
  double X = X20 + R * (fi - std::sin(fi)) + d * ty / n;
  double Y = Y20 - R * (1 - std::cos(fi)) - d * tx / n;
  double t = std::atan(ty / tx);  // the tangent's inclination
  double F = pull(d);
  // The guide point lies within Dfi = 2e-5 of the ray from C through mass 1, so
  // Dev is good to a few R2·Dfi.
  return {name,         2,   [](Model& m, MemoryPanel&) { defaultArch(m); }, X, Y, d, -F * std::sin(t), F * std::cos(t),
          5 * R * 2e-5, 1e-3};
}

// ---- parabolas ----

void standardParabola(Model& m, MemoryPanel& p) {
  m.X30 = 0;
  m.Y30 = 0;
  m.K3 = 0.5;
  p.setChecked(kRotatedParabola, false);
}

void rotatedParabola(Model& m, MemoryPanel& p) {
  m.X30 = 7;
  m.Y30 = 0;
  m.K3 = 0.05;
  p.setChecked(kRotatedParabola, true);
}

// Distance d outside the lower branch X = K3·Y² of the standard parabola at the
// height y0 (away from its focus). The secant through the two projections
// stands in for the tangent, which costs O(d·K3) of the direction.
Case standardParabolaCase(std::string name, double y0, double d) {
  const double K = 0.5;
  double x0 = K * y0 * y0;
  // Curve tangent (dx, dy) = (2K·y0, 1)·(-1) going down, outward normal to the right-below.
  double tx = 2 * K * y0, ty = 1, n = std::hypot(tx, ty);
  double nx = ty / n, ny = -tx / n;  // outward (away from the axis side containing the focus)
  double X = x0 + d * nx, Y = y0 + d * ny;
  // Dev is a distance; the reaction pushes back towards the curve.
  double F = pull(std::fabs(d)) * (d > 0 ? 1 : -1);
  return {name, 3, standardParabola, X, Y, std::fabs(d), -F * nx, -F * ny, 2 * d * d * K + 1e-9, 4 * std::fabs(d) * K};
}

Case rotatedParabolaCase(std::string name, double x0, double d) {
  const double K = 0.05, X30 = 7;
  double y0 = K * (x0 - X30) * (x0 - X30);
  double tx = 1, ty = 2 * K * (x0 - X30), n = std::hypot(tx, ty);
  double nx = ty / n, ny = -tx / n;  // outward: below the curve
  double X = x0 + d * nx, Y = y0 + d * ny;
  double F = pull(std::fabs(d)) * (d > 0 ? 1 : -1);
  return {name, 3, rotatedParabola, X, Y, std::fabs(d), -F * nx, -F * ny, 2 * d * d * K + 1e-9, 4 * std::fabs(d) * K};
}

// ---- arcs: centre (0, 0), radius 2 ----

void arc(Model& m, MemoryPanel&) {
  m.X40 = 0;
  m.Y40 = 0;
  m.R4 = 2;
}

// Mass 1 at polar angle a and distance r from the centre: Dev = r − R4 and the
// reaction C1·Dev + Kj1·VR1 towards the centre.
Case arcCase(std::string name, double a, double r) {
  double F = pull(r - 2);
  return {name, 4, arc, r * std::cos(a), r * std::sin(a), r - 2, -F * std::cos(a), -F * std::sin(a), 1e-9};
}

class GuideCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(GuideCaseTest, DeviationAndReaction) {
  const Case& c = GetParam();
  Model m;
  MemoryPanel p;
  m.Pi = kPi;
  m.DfiDiv = 100000;
  m.C1 = kC1;
  m.Kj1 = kKj1;
  m.VR1[c.guide] = kVR1;
  c.setup(m, p);
  GuideDeviation(m, p, c.guide, c.X, c.Y);
  GuideReaction(m, c.guide);
  EXPECT_NEAR(m.Dev[c.guide].v, c.Dev, c.tol);
  double size = std::hypot(c.RX, c.RY);
  double rtol = c.tol * kC1 + size * c.angleTol + 1e-9;
  EXPECT_NEAR(m.RX[c.guide].v, c.RX, rtol);
  EXPECT_NEAR(m.RY[c.guide].v, c.RY, rtol);
}

INSTANTIATE_TEST_SUITE_P(
    Guides, GuideCaseTest,
    ::testing::Values(lineCase("line_below_rising", 0.5, -0.01), lineCase("line_above_rising", 0.5, 0.01),
                      lineCase("line_below_falling_default", -0.566747, -0.0082666),
                      lineCase("line_above_falling", -0.566747, 0.3),
                      // Horizontal line (Yk = Yn): the distance from the height Yn, a vertical reaction.
                      Case{"line_horizontal_below", 1, [](Model& m, MemoryPanel&) { line(m, 0); }, 5, 2.9, 0.1, 0,
                           pull(0.1), 1e-12},
                      Case{"line_horizontal_above", 1, [](Model& m, MemoryPanel&) { line(m, 0); }, -5, 3.25, 0.25, 0,
                           -pull(0.25), 1e-12},
                      archCase("cycloid_outside_fi1", 1.0, 0.05), archCase("cycloid_inside_fi1", 1.0, -0.05),
                      archCase("cycloid_outside_fi2p5", 2.5, 0.02), archCase("cycloid_inside_fi4", 4.0, -0.03),
                      archCase("cycloid_outside_fi5p5", 5.5, 0.04),
                      // A hair right of the vertical through C, d below the lowest point:
                      // fiT2 ≈ 0, Dev ≈ d and the reaction straight up.
                      Case{"cycloid_below_lowest_point", 2, [](Model& m, MemoryPanel&) { defaultArch(m); },
                           -9 + kPi * 5.7275 + 1e-9, 9 - 2 * 5.7275 - 0.01, 0.01, 0, pull(0.01), 1e-6},
                      standardParabolaCase("parabola_outside_low", -2.0, 1e-3),
                      standardParabolaCase("parabola_inside_low", -2.0, -1e-3),
                      standardParabolaCase("parabola_outside_steep", -0.3, 1e-4),
                      rotatedParabolaCase("rotated_parabola_outside_left", 1.0, 1e-3),
                      rotatedParabolaCase("rotated_parabola_inside_right", 12.0, -1e-3),
                      arcCase("arc_outside_below", 3 * kPi / 2, 2.1), arcCase("arc_inside_below", 3 * kPi / 2, 1.9),
                      arcCase("arc_outside_upper_left", 2.2, 2.5), arcCase("arc_inside_right", 0.4, 1.5),
                      arcCase("arc_outside_straight_right", 0, 2.1)),
    [](const auto& test) { return test.param.name; });

// ---- the kept values and the quirks ----

class GuideTest : public ::testing::Test {
 protected:
  GuideTest() {
    m.Pi = kPi;
    m.DfiDiv = 100000;
    m.C1 = kC1;
    m.Kj1 = kKj1;
  }
  void evaluate(int i, double X, double Y) {
    GuideDeviation(m, p, i, X, Y);
    GuideReaction(m, i);
  }
  Model m;
  MemoryPanel p;
};

// Exactly on the line both offsets are 0: the altitude has no denominator, Dev
// keeps its previous value and the reaction vanishes all the same.
TEST_F(GuideTest, ExactlyOnTheLineKeepsDevAndGivesNoReaction) {
  line(m, 0.5);
  m.Dev[1] = 0.123;
  m.VR1[1] = kVR1;
  evaluate(1, 1, 2);
  EXPECT_EQ(m.DX, 0);
  EXPECT_EQ(m.DY, 0);
  EXPECT_EQ(m.Dev[1], 0.123);
  EXPECT_EQ(m.RX[1], 0);
  EXPECT_EQ(m.RY[1], 0);
}

// The line's damping takes its x sign from DX (|sin a|·sgn(DX)), the elastic
// part from DY (−sin a·sgn(DY)). With offsets that are not those to one line
// (here both positive) the two forms differ; the damping's is kept as it is.
TEST_F(GuideTest, LineDampingTakesItsXSignFromDXTheElasticPartFromDY) {
  m.fi1 = 0.5;
  m.Dev[1] = 0.1;
  m.VR1[1] = kVR1;
  m.DX = 1;
  m.DY = 1;
  GuideReaction(m, 1);
  const double damping = kKj1 * kVR1, FC1 = kC1 * 0.1, s = std::sin(0.5);
  EXPECT_DOUBLE_EQ(m.RX[1].v, damping * s - FC1 * s);
}

// On the vertical through C the ray has no slope: fiM2 keeps the previous
// evaluation's value, and the search and Dev follow from it.
TEST_F(GuideTest, CycloidOnTheVerticalThroughTheChordMiddleKeepsTheRayAngle) {
  m.R2 = 1;
  m.X20 = 0;
  m.Y20 = 0;
  m.fiM2 = 1.234;
  evaluate(2, kPi, -3);
  EXPECT_EQ(m.fiM2, 1.234);
  EXPECT_LT(std::fabs(m.fiC2.v - 1.234), 2e-5);
}

// A point above the rolling line sees the ray mirrored into the lower half: the
// guide point is the same as for its mirror image below the line.
TEST_F(GuideTest, CycloidAboveTheRollingLineUsesTheMirroredRay) {
  defaultArch(m);
  evaluate(2, -5, 9 + 3);
  double fiAbove = m.fi2.v;
  evaluate(2, -5, 9 - 3);
  EXPECT_EQ(m.fi2, fiAbove);
}

TEST_F(GuideTest, StandardParabolaLeftOfTheVertexTakesTheVertexHeight) {
  standardParabola(m, p);
  evaluate(3, -0.5, -1);
  EXPECT_EQ(m.Q3, 0);
  EXPECT_EQ(m.Yg, 0);
  EXPECT_EQ(m.Xg, 0.5);  // K3·(Y − Y30)² + X30
}

// The vertex circle is fixed once per run, at the first entry into the zone,
// from the previous evaluation's fi3 and Dev: centred on the axis and on the
// normal through mass 1, so Dev is continuous across the switch.
TEST_F(GuideTest, RotatedParabolaFixesTheVertexCircleOnceAndReusesIt) {
  rotatedParabola(m, p);
  m.fi3 = -0.3;
  m.Dev[3] = 0.01;
  evaluate(3, 6, 0.1);  // 0.1 − 0 − 15·0.01 ≤ 0: the vertex zone
  ASSERT_EQ(m.Circ3, 1);
  double R3 = 1 / std::sin(0.3) - 0.01;
  EXPECT_NEAR(m.R3.v, R3, 1e-12);
  EXPECT_NEAR(m.YC3.v, (R3 + 0.01) * std::cos(0.3) + 0.1, 1e-12);
  EXPECT_NEAR(m.Dev[3].v, 0.01, 1e-12);
  const double R3fixed = m.R3.v, YC3fixed = m.YC3.v;

  evaluate(3, 2, 1.5);  // out of the zone: the secant again
  // 0.25 above the curve of slope −0.5; the secant stands in for the tangent.
  EXPECT_NEAR(m.Dev[3].v, 0.25 / std::hypot(1, 0.5), 0.25 * 0.25 * 2 * 0.05);
  m.Dev[3] = 0.001;
  m.fi3 = 0.7;
  evaluate(3, 7.5, -0.01);  // back in the zone: the same circle
  EXPECT_EQ(m.R3, R3fixed);
  EXPECT_EQ(m.YC3, YC3fixed);
  EXPECT_NEAR(m.Dev[3].v, std::fabs(std::hypot(0.5, YC3fixed + 0.01) - R3fixed), 1e-12);
}

struct FaultCase {
  std::string name;
  std::function<void(Model&, MemoryPanel&)> setup;
  double X, Y;
};
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

class GuideFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GuideFaultTest, IsAFaultOfTheEvaluation) {
  Model m;
  MemoryPanel p;
  m.Pi = kPi;
  m.C1 = kC1;
  GetParam().setup(m, p);
  EXPECT_THROW(GuideDeviation(m, p, 3, GetParam().X, GetParam().Y), Fault);
}

INSTANTIATE_TEST_SUITE_P(RotatedParabola, GuideFaultTest,
                         ::testing::Values(
                             // First entry into the vertex zone with a horizontal local line.
                             FaultCase{"first_entry_with_sin_fi3_zero",
                                       [](Model& m, MemoryPanel& p) {
                                         rotatedParabola(m, p);
                                         m.fi3 = 0;
                                       },
                                       6, -0.5},
                             // In the zone at the height of the circle's centre.
                             FaultCase{"at_the_height_of_the_circle_centre",
                                       [](Model& m, MemoryPanel& p) {
                                         rotatedParabola(m, p);
                                         m.Circ3 = 1;
                                         m.R3 = 3;
                                         m.YC3 = -0.5;
                                       },
                                       6, -0.5},
                             // Yk = Yn gives K3 = 0: outside the zone the root divides by it.
                             FaultCase{"flat_parabola_outside_the_zone",
                                       [](Model& m, MemoryPanel& p) {
                                         rotatedParabola(m, p);
                                         m.K3 = 0;
                                       },
                                       3, 2}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kalvo
