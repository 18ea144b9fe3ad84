// The edges of the guides and of the plane: a body carried over a cusp of a
// small cycloid, the rotated parabola's vertex circle, a body that lands while
// the others fly on.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include "core/memory_panel.h"
#include "core/panel_physics.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

// ---- the cycloid's cusps, on an arch of R2 < 1 m ----

struct CuspPlace {
  const char* name;
  double along;   // X − X20 in units of the arch's span 2·Pi·R2
  double height;  // Y − Y20 in units of R2
  bool stops;
};
void PrintTo(const CuspPlace& c, std::ostream* os) { *os << c.name; }

class SmallArchCusp : public ::testing::TestWithParam<CuspPlace> {};

// Above the rolling line and outside the two cusps the body has left the
// arch and stops there, as a landed body does; above the line between the
// cusps it is on the arch and goes on. Whether only trajectory 2 runs or all.
TEST_P(SmallArchCusp, StopsOnlyOutsideTheArch) {
  const CuspPlace& c = GetParam();
  for (bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "trajectory 2 alone" : "all five");
    Scenario w;
    w.set(field::Xn, "-0.5").set(field::Yn, "0.5").set(field::Xk, "0.5").set(field::Yk, "-0.1");
    if (alone) w.only({2});
    w.start();
    ASSERT_TRUE(w.messages().empty()) << w.messages().front();
    Model& m = w.m;
    ASSERT_LT(m.R2, 1) << "an arch smaller than a metre";
    ASSERT_GT(m.R2, 0.1);
    const double span = 2 * m.Pi.v * m.R2.v;
    m.Sv[2] = m.X20.v + c.along * span;
    m.Sv[7] = m.Y20.v + c.height * m.R2.v;
    m.Sv[12] = 0.4;
    m.Sv[17] = 0.3;
    StateVec DSv{};
    ASSERT_TRUE(testing::Diffur1(m, w.p, DSv));
    EXPECT_EQ(m.Active[2], c.stops ? 0 : 1);
    if (c.stops) {
      EXPECT_EQ(m.Sv[12], 0);
      EXPECT_EQ(m.Sv[17], 0);
      EXPECT_EQ(DSv[2], 0) << "it stays where it is";
      EXPECT_EQ(DSv[7], 0);
    } else {
      EXPECT_EQ(m.Sv[12], 0.4);
      EXPECT_EQ(DSv[2], 0.4);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SmallArchCusp,
                         ::testing::Values(CuspPlace{"beyond_the_far_cusp", 1.02, 0.02, true},
                                           CuspPlace{"before_the_near_cusp", -0.02, 0.02, true},
                                           CuspPlace{"inside_the_far_cusp", 0.98, 0.02, false},
                                           CuspPlace{"inside_the_near_cusp", 0.02, 0.02, false},
                                           CuspPlace{"middle_above_the_line", 0.5, 0.02, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- the rotated parabola's vertex circle ----

struct VertexPoint {
  const char* name;
  double X, Y;
};
void PrintTo(const VertexPoint& c, std::ostream* os) { *os << c.name; }

class RotatedParabolaVertex : public ::testing::TestWithParam<VertexPoint> {};

// In the vertex zone the guide is the circle about (X30, YC3) of radius R3:
// the reaction acts along the radius, C1 times the radial excess plus the
// damping Kj1·VR1 with the excess's sign, towards the circle, on either side
// of the axis, inside and outside.
TEST_P(RotatedParabolaVertex, ReactionIsRadialTowardsTheCircle) {
  const VertexPoint& c = GetParam();
  Model m;
  MemoryPanel p;
  p.setChecked(kRotatedParabola, true);
  m.Pi = 3.141592654;
  m.X30 = 7;
  m.Y30 = 0;
  m.K3 = 0.05;
  m.C1 = 1000;
  m.Kj1 = 10;
  m.VR1[3] = 0.2;
  m.Circ3 = 1;  // the circle is fixed already
  m.R3 = 10;
  m.YC3 = 10;
  m.Dev[3] = 0.01;  // the zone 15·Dev = 0.15 high
  testing::GuideDeviation(m, p, 3, c.X, c.Y);
  testing::GuideReaction(m, 3);
  const double dx = 7 - c.X, dy = 10 - c.Y, LC = std::hypot(dx, dy);
  const double excess = LC - 10;
  EXPECT_NEAR(m.Dev[3].v, std::fabs(excess), 1e-12);
  const double F = 1000 * excess + 10 * 0.2 * (excess > 0 ? 1 : -1);
  EXPECT_NEAR(m.RX[3].v, F * dx / LC, 1e-9);
  EXPECT_NEAR(m.RY[3].v, F * dy / LC, 1e-9);
  EXPECT_EQ(m.R3, 10) << "the circle stays as it was fixed";
  EXPECT_EQ(m.YC3, 10);
}

INSTANTIATE_TEST_SUITE_P(Points, RotatedParabolaVertex,
                         ::testing::Values(VertexPoint{"left_inside", 6.5, 0.05},
                                           VertexPoint{"left_outside", 6.0, -0.02},
                                           VertexPoint{"right_inside", 7.6, 0.1},
                                           VertexPoint{"right_outside", 7.5, -0.05}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- landing on the plane ----

// In the plane field a body at or below −0.99·Rz lands: it lies at −Rz with no
// speed, no force and no part in the run any more. That body alone: the
// others' derivatives, and their whole step, are those of the same window in
// which it did not land.
TEST(PlaneLanding, FreezesOnlyTheBodyThatLands) {
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("trajectory " + std::to_string(i));
    Scenario flying, landing;
    for (Scenario* w : {&flying, &landing}) {
      w->option(kPlaneField).set(field::VXn, "1").start();
      ASSERT_TRUE(w->messages().empty()) << w->messages().front();
      w->tick(5);
    }
    const double Rz = landing.m.Rz.v;
    landing.m.Sv[i + 5] = -0.995 * Rz;
    flying.m.Active[i] = 0;  // the same body out of the run where it was: no force

    StateVec dLanding{}, dFlying{};
    Model beforeL = landing.m, beforeF = flying.m;
    ASSERT_TRUE(testing::Diffur1(beforeL, landing.p, dLanding));
    ASSERT_TRUE(testing::Diffur1(beforeF, flying.p, dFlying));
    EXPECT_EQ(beforeL.Active[i], 0);
    EXPECT_EQ(beforeL.Sv[i + 5], -Rz);
    EXPECT_EQ(beforeL.Sv[i + 10], 0);
    EXPECT_EQ(beforeL.Sv[i + 15], 0);
    for (int j = 1; j <= 5; ++j) {
      if (j == i) continue;
      EXPECT_EQ(beforeL.Active[j], 1) << j;
      for (int k : {j, j + 5, j + 10, j + 15}) EXPECT_EQ(dLanding[k], dFlying[k]) << "component " << k;
    }
    for (int k : {i, i + 5, i + 10, i + 15}) EXPECT_EQ(dLanding[k], 0) << "component " << k;

    landing.tick();
    flying.tick();
    ASSERT_TRUE(landing.messages().empty()) << landing.messages().front();
    EXPECT_EQ(landing.m.Active[i], 0);
    EXPECT_EQ(landing.m.Sv[i + 5], -Rz) << "it stays on the plane";
    for (int j = 1; j <= 5; ++j) {
      if (j == i) continue;
      EXPECT_EQ(landing.m.Active[j], 1) << j;
      for (int k : {j, j + 5, j + 10, j + 15}) EXPECT_EQ(landing.m.Sv[k], flying.m.Sv[k]) << "component " << k;
    }
  }
}

}  // namespace
}  // namespace kalvo
