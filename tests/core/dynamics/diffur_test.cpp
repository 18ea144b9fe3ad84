#include "core/dynamics/diffur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/panel_physics.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Diffur1;
using testing::Scenario;

constexpr double kPi = 3.141592654;

// The default experiment right after its start (stepping switched off again).
class DiffurTest : public ::testing::Test {
 protected:
  DiffurTest() {
    s.start();
    s.click(Command::Stop);
  }
  // Gravitational plus electrostatic attraction of mass 2 at distance r, N.
  double attraction(double r) const {
    return s.m.Ggrav.v * s.m.m1.v * s.m.m2.v / (r * r) - s.m.Kcoul.v * s.m.q1.v * s.m.q2.v / (r * r);
  }
  void place(int i, double X, double Y, double VX = 0, double VY = 0) {
    s.m.Sv[i] = X;
    s.m.Sv[i + 5] = Y;
    s.m.Sv[i + 10] = VX;
    s.m.Sv[i + 15] = VY;
  }
  Scenario s;
  StateVec DSv{};  // the integrator's derivatives, filled by Diffur1
};

TEST_F(DiffurTest, AllTrajectoriesOffCoastWithTheirVelocities) {
  s.only({});
  for (int i = 1; i <= 5; ++i) place(i, i, -i, 0.5 * i, -0.25 * i);
  Diffur1(s.m, s.p, DSv);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(DSv[k], s.m.Sv[k + 10]);
  for (int k = 11; k <= 20; ++k) EXPECT_EQ(DSv[k], 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.m.FX[i], 0);
}

// Free motion in the point-mass field: the acceleration is the inverse-square
// attraction towards the centre of mass 2 at (0, −Rz), divided by m1.
TEST_F(DiffurTest, FreeMassFallsTowardsTheCentreOfMass2) {
  s.only({5});
  const double X = -9, Y = 9, Rz = s.m.Rz.v;
  place(5, X, Y);
  Diffur1(s.m, s.p, DSv);
  double r = std::hypot(X, Y + Rz), a = attraction(r) / s.m.m1.v;
  EXPECT_NEAR(DSv[15].v, -a * X / r, 1e-12 * a);
  EXPECT_NEAR(DSv[20].v, -a * (Y + Rz) / r, 1e-12 * a);
  EXPECT_NEAR(s.m.LR[5].v, r, 1e-9);
}

// On the vertical through the centre the direction angle is Pi/2 of the
// ten-digit Pi, whose cosine is −2.051e-10, not 0: a tiny push to the right.
TEST_F(DiffurTest, VerticalThroughTheCentreKeepsTheTenDigitPiQuirk) {
  s.only({5});
  place(5, 0, 9);
  Diffur1(s.m, s.p, DSv);
  double F = attraction(9 + s.m.Rz.v);
  EXPECT_NEAR(DSv[15].v, -F * std::cos(kPi / 2) / s.m.m1.v, 1e-6 * 2.051e-10 * F);
  EXPECT_GT(DSv[15], 0);
  EXPECT_NEAR(DSv[20].v, -F / s.m.m1.v, 1e-12 * F);
}

// Viscous friction −Kj·V and the constant force (Fx, Fy) act on every trajectory.
TEST_F(DiffurTest, FrictionAndExternalForceAddToTheField) {
  s.only({5});
  s.m.Kj = 0.5;
  s.m.RX[5] = 1;
  s.m.RY[5] = 2;
  place(5, 0, 9, 3, -4);
  Diffur1(s.m, s.p, DSv);
  double F = attraction(9 + s.m.Rz.v);
  EXPECT_NEAR(s.m.FX[5].v, -F * std::cos(kPi / 2) - 0.5 * 3 + 1, 1e-12);
  EXPECT_NEAR(s.m.FY[5].v, -F + 0.5 * 4 + 2, 1e-12 * F);
  EXPECT_EQ(DSv[5], 3);
  EXPECT_EQ(DSv[10], -4);
}

// Mass 3 at (KRz3·Rz, 0) adds its own inverse-square pull, and the read-outs
// "Fm", "Fq" and LR then belong to it.
TEST_F(DiffurTest, MassThreeAddsItsPullAndTakesOverTheFieldValues) {
  s.only({5});
  s.check(kMass3, true);
  const double Rz = s.m.Rz.v, X3 = s.m.KRz3.v * Rz, X = 0.5 * X3, Y = 1000;
  place(5, X, Y);
  Diffur1(s.m, s.p, DSv);
  double r2 = std::hypot(X, Y + Rz), r3 = std::hypot(X - X3, Y);
  double a2 = attraction(r2), a3 = attraction(r3);
  double FX = -a2 * X / r2 - a3 * (X - X3) / r3;
  double FY = -a2 * (Y + Rz) / r2 - a3 * Y / r3;
  EXPECT_NEAR(s.m.FX[5].v, FX, 1e-12 * a2);
  EXPECT_NEAR(s.m.FY[5].v, FY, 1e-12 * a2);
  EXPECT_NEAR(s.m.LR[5].v, r3, 1e-6);
  EXPECT_NEAR(s.m.Fm[5].v, s.m.Ggrav.v * s.m.m1.v * s.m.m2.v / (r3 * r3), 1e-12 * a3);
}

// ---- landing on the plane ----

struct Landing {
  std::string name;
  bool plane;      // "плоское" selected
  bool on;         // the trajectory's switch
  double aboveBy;  // Y minus −0.99·Rz, in spacings of doubles (0: exactly at it)
  bool lands;
};
std::ostream& operator<<(std::ostream& os, const Landing& c) { return os << c.name; }

class LandingTest : public DiffurTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingTest, BelowTheLevelInThePlaneFieldOnly) {
  const Landing& c = GetParam();
  s.option(c.plane ? kPlaneField : kSphereField);
  s.check(trajectoryOn(3), c.on);
  double level = -0.99 * s.m.Rz.v, Y = level;
  for (int k = 0; k < c.aboveBy; ++k) Y = std::nextafter(Y, INFINITY);
  place(3, 4, Y, 1.5, -2.5);
  Diffur1(s.m, s.p, DSv);
  EXPECT_EQ(s.m.Active[3], c.lands ? 0 : 1);
  EXPECT_EQ(s.m.Yt[3], Y);  // the unpacked state stays as it was
  EXPECT_EQ(s.m.Sv[3], 4);  // X unchanged
  if (c.lands) {
    EXPECT_EQ(s.m.Sv[8], -s.m.Rz);
    EXPECT_EQ(s.m.Sv[13], 0);
    EXPECT_EQ(s.m.Sv[18], 0);
    EXPECT_EQ(DSv[3], 0);  // no position derivative from the rest state
    EXPECT_EQ(DSv[8], 0);
    EXPECT_EQ(DSv[13], 0);  // not evaluated: no force
  } else {
    EXPECT_EQ(s.m.Sv[8], Y);
    EXPECT_EQ(DSv[3], 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Plane, LandingTest,
                         ::testing::Values(Landing{"exactly_at_the_level", true, true, 0, true},
                                           Landing{"one_spacing_above", true, true, 1, false},
                                           Landing{"switched_off_still_lands", true, false, 0, true},
                                           Landing{"sphere_never_lands", false, true, 0, false}),
                         [](const auto& test) { return test.param.name; });

// ---- landing near the centre of mass 2 ----

// In the spherical field under a "--" law a body that comes within 0.01·Rz of
// the centre of mass 2 lands where it is, at rest, as in the plane field at the
// same depth; the const law and the "+" laws, bounded at the centre, let it pass.
struct CentreLanding {
  std::string name;
  std::function<void(Scenario&)> arrange;
  int i;     // the trajectory placed
  double r;  // its distance from the centre, in Rz
  bool lands;
};
std::ostream& operator<<(std::ostream& os, const CentreLanding& c) { return os << c.name; }

class CentreLandingTest : public DiffurTest, public ::testing::WithParamInterface<CentreLanding> {};

TEST_P(CentreLandingTest, WithinAHundredthOfRzUnderAFallingLaw) {
  const CentreLanding& c = GetParam();
  c.arrange(s);
  const double Rz = s.m.Rz.v, a = 0.3;  // the direction from the centre
  const double X = c.r * Rz * std::sin(a), Y = c.r * Rz * std::cos(a) - Rz;
  place(c.i, X, Y, 1.5, -2.5);
  Diffur1(s.m, s.p, DSv);
  EXPECT_EQ(s.m.Active[c.i], c.lands ? 0 : 1);
  EXPECT_EQ(s.m.Yt[c.i], Y);  // the unpacked state stays as it was
  EXPECT_EQ(s.m.Sv[c.i], X);  // it rests where it is
  EXPECT_EQ(s.m.Sv[c.i + 5], Y);
  if (c.lands) {
    EXPECT_EQ(s.m.Sv[c.i + 10], 0);
    EXPECT_EQ(s.m.Sv[c.i + 15], 0);
    EXPECT_EQ(DSv[c.i], 0);
    EXPECT_EQ(DSv[c.i + 10], 0);  // not evaluated: no force
  } else {
    EXPECT_EQ(DSv[c.i], 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sphere, CentreLandingTest,
    ::testing::Values(CentreLanding{"free_just_within", [](Scenario&) {}, 5, 0.00999, true},
                      CentreLanding{"free_just_beyond", [](Scenario&) {}, 5, 0.01001, false},
                      CentreLanding{"inside_the_zero_level_passes", [](Scenario&) {}, 5, 0.5, false},
                      CentreLanding{"guided_lands_too", [](Scenario&) {}, 1, 0.00999, true},
                      CentreLanding{"switched_off_still_lands", [](Scenario& w) { w.check(trajectoryOn(5), false); }, 5,
                                    0.00999, true},
                      CentreLanding{"degree_one_lands", [](Scenario& w) { w.option(kDegree1); }, 5, 0.00999, true},
                      CentreLanding{"const_law_passes", [](Scenario& w) { w.option(kConstLaw); }, 5, 0.00999, false},
                      CentreLanding{"growing_law_passes", [](Scenario& w) { w.option(kGrowing); }, 5, 0.00999, false},
                      CentreLanding{"plane_field_keeps_its_own_level", [](Scenario& w) { w.option(kPlaneField); }, 5,
                                    0.5, false}),
    [](const auto& test) { return test.param.name; });

TEST_F(DiffurTest, LandedTrajectoryIsNeverEvaluatedAgain) {
  s.option(kPlaneField);
  place(5, 1, -0.995 * s.m.Rz.v, 3, -7);
  Diffur1(s.m, s.p, DSv);
  ASSERT_EQ(s.m.Active[5], 0);
  s.option(kSphereField);  // back to the sphere: landing is final
  s.m.LR[5] = 42;
  Diffur1(s.m, s.p, DSv);
  EXPECT_EQ(s.m.FX[5], 0);
  EXPECT_EQ(s.m.FY[5], 0);
  EXPECT_EQ(s.m.LR[5], 42);
  EXPECT_EQ(DSv[15], 0);
}

// m1 = 0: the accelerations divide by zero. The call reports it, switches
// stepping off and returns; DSv keeps the velocities written before the fault
// and, from there on, what it held before.
TEST_F(DiffurTest, ZeroMassReportsAndKeepsWhatWasWritten) {
  s.p.setTimer(true);
  s.m.m1 = 0;
  for (int k = 1; k <= 20; ++k) DSv[k] = 7;
  for (int i = 1; i <= 5; ++i) place(i, -9, 9, 0.1 * i, 0.2 * i);
  Diffur1(s.m, s.p, DSv);
  EXPECT_FALSE(s.p.timerOn());
  ASSERT_EQ(s.messages(), std::vector<std::string>{"Ошибка решения уравнений"});
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(DSv[k], s.m.Sv[k + 10]);
  for (int k = 11; k <= 20; ++k) EXPECT_EQ(DSv[k], 7);
}

// A body carried over a cusp of its arch, up above the rolling line, has left the
// cycloid: it stops there, as a landed body does, and its energy never grows.
// Mass 3 pulls it to the right over the far cusp; a push to the right does too.
struct CuspCase {
  const char* name;
  std::vector<std::pair<TextField, const char*>> texts;
  bool mass3;
};

TEST(LeavingTheArch, TheBodyStopsAtTheCuspAndItsEnergyStaysBounded) {
  for (const CuspCase& c :
       {CuspCase{"mass 3", {}, true}, CuspCase{"Fx, Fy", {{field::Fx, "3"}, {field::Fy, "-2"}}, false}}) {
    Scenario s;
    for (const auto& [field, text] : c.texts) s.set(field, text);
    s.check(kMass3, c.mass3).start();
    double highest = 0;
    for (int n = 0; n < 1400; ++n) {
      s.tick();
      highest = std::max(highest, std::abs(s.m.E[2].v));
    }
    EXPECT_TRUE(s.messages().empty()) << c.name << ": " << s.messages().front();
    EXPECT_EQ(s.m.Active[2], 0) << c.name;
    const double farCusp = (s.m.X20 + s.m.Pi * 2 * s.m.R2).v;
    EXPECT_GT(s.m.Sv[2], farCusp) << c.name;
    EXPECT_NEAR(s.m.Sv[2].v, farCusp, 0.1) << c.name;
    EXPECT_GT(s.m.Sv[7], s.m.Y20) << c.name;
    EXPECT_NEAR(s.m.Sv[7].v, s.m.Y20.v, 0.1) << c.name;
    // E holds no work of Fx, Fy: at most their work over the arch's span and depth.
    const double work = std::abs(s.m.RX[5].v) * (farCusp - s.m.Xn.v) + std::abs(s.m.RY[5].v) * 2 * s.m.R2.v;
    EXPECT_LT(highest, std::abs(s.m.E0[2].v) * 1.001 + work) << c.name;
    const StateVec stopped = s.m.Sv;
    s.tick(50);
    for (int k : {2, 7, 12, 17}) EXPECT_EQ(s.m.Sv[k], stopped[k]) << c.name << " stays where it stopped";
    EXPECT_GT(s.m.Tk[2], 0) << c.name << ": it had arrived before";
  }
}

// The body that starts at the near cusp, a deformation above the rolling line
// or outside the cusp, and swings on the arch, never stops.
TEST(LeavingTheArch, ABodyOnTheArchGoesOn) {
  for (const char* Fx : {"0", "-3"}) {
    Scenario s;
    s.set(field::Fx, Fx).start();
    s.tick(3000);
    EXPECT_EQ(s.m.Active[2], 1) << Fx;
    EXPECT_GT(s.m.Tk[2], 0) << Fx;
  }
}

}  // namespace
}  // namespace kalvo
