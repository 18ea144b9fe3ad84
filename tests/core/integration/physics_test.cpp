// Physics of the integrated motion against results derived independently of the
// program: energy conservation, the order of the Runge–Kutta method on a Kepler
// orbit, and the travel times and arrival speeds of the guides against the ideal
// frictionless motion on the same curves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

constexpr double kG = 66.7e-12;  // N·m²/kg², as the program forms it

// The default experiment: the Earth (m2 = 5.976e24 kg, Rz = 6.378e6 m) under a
// body of 1 kg; the start (−9, 9), the end (9, −2.455).
constexpr double kXn = -9, kYn = 9, kXk = 9, kYk = -2.455;
// Field at the zero level: gravitation plus the (tiny) attraction of the unlike
// charges −5e-4 C and 5e-4 C. Over the 11 m of the experiment it changes by
// 3e-6 of itself and turns by 1.4e-6 rad, far below every tolerance here.
const double kRz = 6.378e6;
const double kg0 = (kG * 5.976e24 + 9e9 * 5e-4 * 5e-4) / (kRz * kRz);

// Simpson's rule with n (even) intervals.
double simpson(const std::function<double(double)>& f, double a, double b, int n) {
  double h = (b - a) / n, s = f(a) + f(b);
  for (int k = 1; k < n; ++k) s += (k % 2 ? 4 : 2) * f(a + k * h);
  return s * h / 3;
}

// ---- ideal travel times from (Xn, Yn) at rest to X = Xk, by energy ----
// conservation v = sqrt(2·g·depth) and t = ∫ ds / v along the curve.

double lineTime(double g) {
  double L = std::hypot(kXk - kXn, kYk - kYn), h = kYn - kYk;
  return L * std::sqrt(2 / (g * h));  // uniform acceleration g·h/L over L
}

// Cycloid from its cusp at the start point through the end point: t = φ·sqrt(R/g)
// for the rolling angle φ, with (φ − sin φ)/(1 − cos φ) = ΔX/ΔY fixing φ.
double cycloidTime(double g) {
  double H = kYn - kYk, q = (kXk - kXn) / H, lo = 1e-9, hi = 2 * M_PI - 1e-9;
  for (int k = 0; k < 200; ++k) {
    double mid = (lo + hi) / 2;
    ((mid - std::sin(mid)) / (1 - std::cos(mid)) < q ? lo : hi) = mid;
  }
  double R = H / (1 - std::cos(lo));
  return lo * std::sqrt(R / g);
}

// X − Xn = K·(Yn − Y)², vertex at the start point. With depth η = w²:
// t = ∫ sqrt(1 + 4K²η²)/sqrt(2gη) dη = ∫ 2·sqrt(1 + 4K²w⁴)/sqrt(2g) dw.
double parabolaTime(double g) {
  double H = kYn - kYk, K = (kXk - kXn) / (H * H);
  return simpson([&](double w) { return 2 * std::sqrt(1 + 4 * K * K * w * w * w * w) / std::sqrt(2 * g); }, 0,
                 std::sqrt(H), 20000);
}

// Circle through both points with its centre at the start's height: the start
// is its leftmost point. At the angle θ swept from there the depth is R·sin θ:
// t = sqrt(R/2g)·∫ dθ/sqrt(sin θ), and with θ = u² the integrand is smooth.
double arcTime(double g) {
  double X40 = ((kXk * kXk - kXn * kXn) + (kYk - kYn) * (kYk - kYn)) / (2 * (kXk - kXn));
  double R = X40 - kXn, thetaK = std::atan2(kYn - kYk, X40 - kXk);
  double I =
      simpson([](double u) { return u > 0 ? 2 * u / std::sqrt(std::sin(u * u)) : 2.0; }, 0, std::sqrt(thetaK), 20000);
  return std::sqrt(R / (2 * g)) * I;
}

double idealTime(int guide) {
  switch (guide) {
    case 1:
      return lineTime(kg0);
    case 2:
      return cycloidTime(kg0);
    case 3:
      return parabolaTime(kg0);
    default:
      return arcTime(kg0);
  }
}

struct Constraint {
  std::string name;
  double C1, Kj1, Dt;
  // The elastic guide deflects by N/C1 (up to 3 cm for the 3·m·g at the bottom
  // of the arc with C1 = 1000 N/m), which lengthens the path and stores energy;
  // relative effects of about that deflection over the guide radius.
  double timeTol, speedTol;
};
std::ostream& operator<<(std::ostream& os, const Constraint& c) { return os << c.name; }

class GuideMotionTest : public ::testing::TestWithParam<Constraint> {};

// All four guides of the default experiment against the ideal motion: each
// arrives at the first step past X = Xk, so up to one step Dt after the ideal
// time, and with the speed that energy conservation gives for its depth.
TEST_P(GuideMotionTest, TravelTimeAndArrivalSpeedAgainstIdealMotion) {
  const Constraint& c = GetParam();
  Scenario s;
  s.set(field::C1, c.C1).set(field::Kj1, c.Kj1).set(field::Dt, c.Dt);
  s.start();
  double arrivalSpeed[5] = {0, 0, 0, 0, 0};
  for (int n = 0; n < int(4 / c.Dt); ++n) {
    s.tick();
    for (int i = 1; i <= 4; ++i)
      if (s.m.Tk[i].v > 0 && arrivalSpeed[i] == 0) arrivalSpeed[i] = s.m.Vt[i].v;
  }
  ASSERT_TRUE(s.messages().empty());
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE("guide " + std::to_string(i));
    double T = idealTime(i);
    ASSERT_GT(s.m.Tk[i], 0);
    EXPECT_GE(s.m.Tk[i], T - c.timeTol * T);
    EXPECT_LE(s.m.Tk[i], T + c.Dt + c.timeTol * T);
    double v = std::sqrt(2 * kg0 * (kYn - s.m.Yka[i].v));
    EXPECT_NEAR(arrivalSpeed[i], v, c.speedTol * v);
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideMotionTest,
                         ::testing::Values(Constraint{"defaults", 1000, 10, 0.005, 2e-3, 3e-3},
                                           // 100 times stiffer (damping kept at 0.16 of critical) and a
                                           // step small enough for its 316 rad/s: deflections of 0.3 mm.
                                           Constraint{"stiff", 1e5, 100, 0.0005, 2e-4, 1e-4}),
                         [](const auto& test) { return test.param.name; });

// ---- the same guides under a constant external force (Fx, Fy) ----
//
// Along an ideal curve only the tangential part of the acceleration a = g + F/m1
// acts: s'' = a·t(s) in the arc length s, or, for a curve p(u) in any smooth
// parameter, u'' = (a·p' − (p'·p'')·u'²)/|p'|². Integrated here by RK4 with a
// step far below the program's, to the first time the body reaches X = Xk.
struct Curve {
  // Position and, per unit of the parameter, the first and second derivative.
  std::function<void(double u, double p[2], double d1[2], double d2[2])> at;
};

double timeToEnd(const Curve& c, double ax, double ay) {
  const double h = 2e-5;
  auto accel = [&](double u, double v) {
    double p[2], d1[2], d2[2];
    c.at(u, p, d1, d2);
    return (ax * d1[0] + ay * d1[1] - (d1[0] * d2[0] + d1[1] * d2[1]) * v * v) / (d1[0] * d1[0] + d1[1] * d1[1]);
  };
  double u = 0, v = 0, t = 0, p[2], d1[2], d2[2];
  for (;;) {
    c.at(u, p, d1, d2);
    const double x0 = p[0];
    double k1u = v, k1v = accel(u, v);
    double k2u = v + h / 2 * k1v, k2v = accel(u + h / 2 * k1u, v + h / 2 * k1v);
    double k3u = v + h / 2 * k2v, k3v = accel(u + h / 2 * k2u, v + h / 2 * k2v);
    double k4u = v + h * k3v, k4v = accel(u + h * k3u, v + h * k3v);
    u += h / 6 * (k1u + 2 * k2u + 2 * k3u + k4u);
    v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    c.at(u, p, d1, d2);
    if (p[0] >= kXk) return t + h * (kXk - x0) / (p[0] - x0);
    t += h;
    if (t > 100) return INFINITY;
  }
}

// The four guides of the default experiment, each in a parameter in which it is
// smooth from its start: the line and the arc in their arc length, the cycloid
// in the arc length from its cusp, the parabola in the depth below the start.
Curve idealCurve(int guide) {
  const double H = kYn - kYk;
  switch (guide) {
    case 1: {
      const double L = std::hypot(kXk - kXn, H), c = (kXk - kXn) / L, s = -H / L;
      return {[=](double u, double p[2], double d1[2], double d2[2]) {
        p[0] = kXn + c * u, p[1] = kYn + s * u, d1[0] = c, d1[1] = s, d2[0] = d2[1] = 0;
      }};
    }
    case 2: {
      double lo = 1e-9, hi = 2 * M_PI - 1e-9, q = (kXk - kXn) / H;
      for (int k = 0; k < 200; ++k) {
        double mid = (lo + hi) / 2;
        ((mid - std::sin(mid)) / (1 - std::cos(mid)) < q ? lo : hi) = mid;
      }
      const double R = H / (1 - std::cos(lo));
      // s = 4R·(1 − cos(φ/2)) from the cusp; the tangent is (sin φ/2, −cos φ/2).
      return {[=](double u, double p[2], double d1[2], double d2[2]) {
        const double half = std::acos(1 - u / (4 * R)), phi = 2 * half;
        p[0] = kXn + R * (phi - std::sin(phi)), p[1] = kYn - R * (1 - std::cos(phi));
        d1[0] = std::sin(half), d1[1] = -std::cos(half);
        // In the arc length p'' is normal to the unit tangent, so p'·p'' = 0; its
        // size, infinite at the cusp, never enters.
        d2[0] = d2[1] = 0;
      }};
    }
    case 3: {
      const double K = (kXk - kXn) / (H * H);
      return {[=](double w, double p[2], double d1[2], double d2[2]) {
        p[0] = kXn + K * w * w, p[1] = kYn - w, d1[0] = 2 * K * w, d1[1] = -1, d2[0] = 2 * K, d2[1] = 0;
      }};
    }
    default: {
      const double X40 = ((kXk * kXk - kXn * kXn) + H * H) / (2 * (kXk - kXn)), R = X40 - kXn;
      return {[=](double s, double p[2], double d1[2], double d2[2]) {
        const double th = s / R;
        p[0] = X40 - R * std::cos(th), p[1] = kYn - R * std::sin(th);
        d1[0] = std::sin(th), d1[1] = -std::cos(th);
        d2[0] = std::cos(th) / R, d2[1] = std::sin(th) / R;  // normal to p': p'·p'' = 0
      }};
    }
  }
}

struct ExternalForce {
  const char* name;
  double Fx, Fy;
};
std::ostream& operator<<(std::ostream& os, const ExternalForce& f) { return os << f.name; }

class ExternalForceTest : public ::testing::TestWithParam<ExternalForce> {};

// Fx and Fy act on every guided body as on the free one: each guide arrives at
// the first step after the ideal time under g + F/m1 (m1 = 1 kg).
TEST_P(ExternalForceTest, TravelTimesOfTheIdealMotionUnderTheForce) {
  const ExternalForce& f = GetParam();
  Scenario s;
  s.set(field::Fx, f.Fx).set(field::Fy, f.Fy);
  s.start();
  s.tick(1200);
  ASSERT_TRUE(s.messages().empty());
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE("guide " + std::to_string(i));
    const double T = timeToEnd(idealCurve(i), f.Fx, f.Fy - kg0);
    ASSERT_GT(s.m.Tk[i], 0);
    EXPECT_GE(s.m.Tk[i], T - 5e-3 * T);
    EXPECT_LE(s.m.Tk[i], T + 0.005 + 5e-3 * T);
    if (f.Fx == 0 && f.Fy == 0) {
      EXPECT_NEAR(T, idealTime(i), 1e-6 * T) << "the two references agree";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, ExternalForceTest,
                         ::testing::Values(ExternalForce{"none", 0, 0}, ExternalForce{"pushedOn", 3, -2},
                                           ExternalForce{"heldBack", -2, 3}),
                         [](const auto& test) { return test.param.name; });

// The rotated parabola Y = Y30 + K3·(X − X30)², X30 = 7, through both points, in
// its abscissa: the same ideal motion, with and without Fx, Fy.
TEST_P(ExternalForceTest, RotatedParabolaAgainstTheIdealMotion) {
  const ExternalForce& f = GetParam();
  const double X30 = 7, K3 = (kYn - kYk) / ((kXn - X30) * (kXn - X30) - (kXk - X30) * (kXk - X30));
  const double Y30 = kYn - K3 * (kXn - X30) * (kXn - X30);
  const Curve rotated{[=](double u, double p[2], double d1[2], double d2[2]) {
    const double x = kXn + u;
    p[0] = x, p[1] = Y30 + K3 * (x - X30) * (x - X30), d1[0] = 1, d1[1] = 2 * K3 * (x - X30), d2[0] = 0, d2[1] = 2 * K3;
  }};
  Scenario s;
  s.only({3}).check(kRotatedParabola, true).set(field::Fx, f.Fx).set(field::Fy, f.Fy);
  s.start();
  s.tick(1200);
  ASSERT_TRUE(s.messages().empty());
  const double T = timeToEnd(rotated, f.Fx, f.Fy - kg0);
  ASSERT_GT(s.m.Tk[3], 0);
  EXPECT_GE(s.m.Tk[3], T - 5e-3 * T);
  EXPECT_LE(s.m.Tk[3], T + 0.005 + 5e-3 * T);
}

// The start places each guided body where its guide's elastic force balances the
// field and Fx, Fy across the guide: the first evaluation finds no acceleration
// across it (the arc's radial one is V0²/R = 0 here).
TEST(StartDeformation, EachGuidedBodyStartsInEquilibriumAcrossItsGuide) {
  for (const ExternalForce& f : {ExternalForce{"Fx", 3, 0}, ExternalForce{"Fy", 0, 4}}) {
    Scenario s;
    // A cycloid that starts below its cusp, an arc whose start is not its leftmost point.
    s.set(field::Fx, f.Fx)
        .set(field::Fy, f.Fy)
        .check(kCycloidEndAngle, true)
        .set(field::fiK2, "2.5")
        .check(kArcCentreGiven, true);
    s.start();
    ASSERT_TRUE(s.messages().empty()) << s.messages().front();
    s.click(Command::OneStep);
    ASSERT_GT(s.m.fiN2, 0.1);
    const double normals[5][2] = {{0, 0},
                                  {-std::sin(s.m.fi1.v), std::cos(s.m.fi1.v)},
                                  {-std::sin(s.m.fiV2.v), std::cos(s.m.fiV2.v)},
                                  {-std::sin(s.m.fiV3.v), std::cos(s.m.fiV3.v)},
                                  {std::cos(s.m.fiN4.v), std::sin(s.m.fiN4.v)}};
    for (int i = 1; i <= 4; ++i) {
      // The speed across the guide after one step, against what the force
      // across it would give it unbalanced, |F|·Dt/m1. The cycloid's start
      // inclination is that of a chord over 0.01 rad of its rolling angle, and
      // the step's tangent another one's: it is balanced less closely.
      const double across = VX(s.m.Sv, i).v * normals[i][0] + VY(s.m.Sv, i).v * normals[i][1];
      const double share = i == 2 ? 0.3 : 0.05;
      EXPECT_LT(std::abs(across), share * std::hypot(f.Fx, f.Fy) * 0.005) << f.name << ", guide " << i;
    }
  }
}

// ---- energies that the indicators and the frictions book ----

// The external viscous friction's work Kj·V·dL is booked in EKj, so that the
// total stays E0 up to the rectangle rule's first-order error over the steps:
// the line from rest, the free body thrown up.
TEST(EnergyBalance, ViscousFrictionIsBookedInTheTotal) {
  for (int i : {1, 5}) {
    Scenario s;
    s.only({i}).set(field::Kj, "0.3");
    if (i == 5) s.set(field::VXn, 3).set(field::VYn, 10);
    s.start();
    s.tick(800);
    EXPECT_GT(s.m.EKj[i], 0.2 * s.m.E0[i]) << i;
    EXPECT_NEAR(s.m.E[i].v, s.m.E0[i].v, 0.01 * s.m.EKj[i].v) << i;
  }
}

// The free body keeps its energy, so T + U, averaged over the time or the path to
// its arrival, is E0 in both modes of "Интеграл"; T − U and m·V integrate the
// step's own values.
TEST(EnergyBalance, KineticPlusPotentialAveragesToTheStartEnergy) {
  for (OptionButton mode : {kOverTime, kOverPath}) {  // "время", "путь"
    Scenario s;
    // Charges of 1 C, so that Eq counts beside Em.
    s.only({5})
        .option(mode)
        .check(kIndicatorTpU, true)
        .set(field::VXn, 5)
        .set(field::q1, "-10000")
        .set(field::q2, "10000");
    s.start();
    // T − U and m·V summed here, step by step over time and over the path.
    double TmU = 0, mVl = 0;
    double X = s.m.Xn.v, Y = s.m.Yn.v;  // the free body starts at the start point
    for (int n = 0; n < 900 && s.m.Tk[5] == 0; ++n) {
      s.tick();
      const double dL = std::hypot(s.m.Xt[5].v - X, s.m.Yt[5].v - Y);
      X = s.m.Xt[5].v, Y = s.m.Yt[5].v;
      TmU += (s.m.Ev[5].v - s.m.Eq[5].v - s.m.Em[5].v) * 0.005;
      mVl += s.m.m1.v * s.m.Vt[5].v * dL;
    }
    s.tick(10);
    ASSERT_GT(s.m.Tk[5], 0);
    EXPECT_NEAR(s.m.IndTpU[5].v, s.m.E0[5].v, 1e-6 * s.m.E0[5].v) << controlName(mode);
    EXPECT_NEAR(s.m.ITmUtk[5].v, TmU, 1e-9 * std::abs(TmU)) << controlName(mode);
    EXPECT_NEAR(s.m.ImVlk[5].v, mVl, 1e-9 * mVl) << controlName(mode);
  }
}

// Every field law's potential energy belongs to its force: the free body thrown
// across the field keeps E0 under each of them.
TEST(EnergyBalance, FreeBodyKeepsItsEnergyUnderEveryFieldLaw) {
  struct Law {
    const char* name;
    std::vector<OptionButton> options;
  };
  const Law laws[] = {{"sphere, 1/r^2", {kSphereField, kVarLaw, kFalling, kDegree2}},
                      {"sphere, 1/r", {kSphereField, kVarLaw, kFalling, kDegree1}},
                      {"sphere, r", {kSphereField, kVarLaw, kGrowing, kDegree1}},
                      {"sphere, r^2", {kSphereField, kVarLaw, kGrowing, kDegree2}},
                      {"plane, 1/r^2", {kPlaneField, kVarLaw, kFalling, kDegree2}},
                      {"plane, r", {kPlaneField, kVarLaw, kGrowing, kDegree1}},
                      {"const", {kSphereField, kConstLaw}}};
  for (const Law& law : laws) {
    Scenario s;
    // Charges of 1 C and −1 C, so that Eq counts beside Em.
    s.only({5}).set(field::VXn, 4).set(field::VYn, 6).set(field::q1, "-10000").set(field::q2, "10000");
    for (OptionButton o : law.options) s.option(o);
    s.start();
    s.tick(400);
    ASSERT_TRUE(s.messages().empty()) << law.name << ": " << s.messages().front();
    const double scale = std::abs(s.m.E0[5].v) + std::abs(s.m.Em[5].v) + s.m.Ev[5].v;
    EXPECT_NEAR(s.m.E[5].v, s.m.E0[5].v, 1e-7 * scale) << law.name;
    EXPECT_GT(s.m.Ev[5].v, 10) << law.name << ": the body moved";
  }
}

// With mass 3 the start energies count from the middle between the two bodies;
// a 2 kg body with a charge of −1 C, masses 2 and 3 with 2 C, keeps the energy it
// started with.
TEST(EnergyBalance, StartEnergyWithMassThreeForAHeavierChargedBody) {
  Scenario s;
  s.only({5}).check(kMass3, true).set(field::m1, "2E-21").set(field::q1, "-10000").set(field::q2, "20000");
  s.start();
  ASSERT_NEAR(s.m.m1.v, 2, 1e-15);
  ASSERT_NEAR(s.m.q1.v, -1, 1e-15);
  s.tick(600);
  ASSERT_TRUE(s.messages().empty()) << s.messages().front();
  EXPECT_NEAR(s.m.E[5].v, s.m.E0[5].v, 1e-9 * std::abs(s.m.E0[5].v));
}

// The brachistochrone: with the defaults the cycloid arrives first, then the
// parabola, the arc and the straight line, as the ideal times order them.
TEST(GuideMotion, CycloidIsTheFastestGuide) {
  ASSERT_LT(idealTime(2), idealTime(3));
  ASSERT_LT(idealTime(3), idealTime(4));
  ASSERT_LT(idealTime(4), idealTime(1));
  Scenario s;
  s.start();
  s.tick(600);
  EXPECT_LT(s.m.Tk[2], s.m.Tk[3]);
  EXPECT_LT(s.m.Tk[3], s.m.Tk[4]);
  EXPECT_LT(s.m.Tk[4], s.m.Tk[1]);
}

// The line and the arc push back with C1 times the exact distance from the
// curve, a force with the potential C1·Dev²/2; the internal friction's work is
// booked in Ej1. So E = Ev + Em + Eq + EC1 + Ej1 stays E0, up to the
// difference quotient that stands in for the deformation rate (J·1e-5).
TEST(GuideMotion, LineAndArcKeepTheirEnergyBalance) {
  Scenario s;
  s.only({1, 4});
  s.start();
  s.tick(800);
  for (int i : {1, 4}) EXPECT_NEAR(s.m.E[i].v, s.m.E0[i].v, 1e-5 * s.m.E0[i].v) << i;
}

// ---- free motion ----

// In the field of a small body (Rz = 10 m, centre 19 m below the start) the pull
// on the guided bodies turns by some 40° along the way: its horizontal part
// counts, and the line, the parabola and the arc keep E0 only with all of it.
TEST(GuideMotion, GuidedBodiesKeepTheirEnergyInANearField) {
  Scenario s;
  s.only({1, 3, 4})
      .set(field::Rz, 10)
      .set(field::ExpRz, 0)
      .set(field::q1, 0)
      .set(field::m2, 1000 / kG * 1e-21)
      .set(field::C1, "1e5")
      .set(field::Dt, "0.0005");
  s.start();
  s.tick(2000);
  ASSERT_TRUE(s.messages().empty()) << s.messages().front();
  for (int i : {1, 3, 4}) {
    EXPECT_GT(s.m.Ev[i].v, 1) << i << ": the body moved";
    EXPECT_NEAR(s.m.E[i].v, s.m.E0[i].v, 1e-3 * (std::abs(s.m.E0[i].v) + s.m.Ev[i].v)) << i;
  }
}

// A projectile thrown up at 40 m/s, over 20 s (it ends 1.2 km below): the total energy
// stays E0. RK4 integrates a nearly uniform field almost exactly; what remains
// is the cancellation in 1/Rz − 1/LR of the potential at the Earth's radius,
// about 1e-8 J.
TEST(FreeMotion, EnergyBalanceOverALongRun) {
  Scenario s;
  s.only({5}).set(field::VXn, 3).set(field::VYn, 40);
  s.start();
  const double E0 = s.m.E0[5].v;
  double worst = 0;
  for (int n = 0; n < 4000; ++n) {
    s.tick();
    worst = std::max(worst, std::fabs(s.m.E[5].v - E0));
  }
  EXPECT_LT(worst, 1e-6);
  EXPECT_NEAR(s.m.Yt[5].v, 9 + 40 * 20 - kg0 * 20 * 20 / 2, 1);  // g grows by 3e-4 on the way down
  EXPECT_EQ(s.m.EKj[5], 0);
  EXPECT_EQ(s.m.Ej1[5], 0);
  EXPECT_EQ(s.m.EC1[5], 0);
}

// A small body (Rz = 10 m, g = 10 m/s² at the zero level, no charges) and the
// free mass started horizontally at (0, 9) with the circular speed sqrt(GM/r),
// r = 19 m, about its centre (0, −10).
struct Orbit {
  double r = 19, Rz = 10, GM = 1000;
  double v() const { return std::sqrt(GM / r); }
  double omega() const { return v() / r; }
};

void startOrbit(Scenario& s, double Dt) {
  Orbit o;
  s.only({5}).set(field::Rz, o.Rz).set(field::ExpRz, 0).set(field::q1, 0).set(field::Xn, 0).set(field::Yn, o.r - o.Rz);
  s.set(field::m2, o.GM / kG * 1e-21).set(field::VXn, o.v()).set(field::Dt, Dt);
  s.start();
}

// Distance from the circular solution x = r·sin ωt, y = −Rz + r·cos ωt.
double orbitError(const Scenario& s) {
  Orbit o;
  double wt = o.omega() * s.m.T.v;
  return std::hypot(s.m.Xt[5].v - o.r * std::sin(wt), s.m.Yt[5].v - (-o.Rz + o.r * std::cos(wt)));
}

TEST(FreeMotion, CircularOrbitKeepsItsRadiusAndEnergy) {
  Scenario s;
  startOrbit(s, 0.005);
  Orbit o;
  const int steps = int(2 * M_PI / o.omega() / 0.005);  // one revolution
  for (int n = 0; n < steps; ++n) {
    s.tick();
    ASSERT_NEAR(std::hypot(s.m.Xt[5].v, s.m.Yt[5].v + o.Rz), o.r, 1e-6);
  }
  ASSERT_TRUE(s.messages().empty());
  EXPECT_NEAR(s.m.E[5].v, s.m.E0[5].v, 1e-9 * std::fabs(s.m.Em[5].v));
  EXPECT_LT(orbitError(s), 1e-6);
}

// Halving the step divides the error of the classical Runge–Kutta method by
// 2^4 = 16.
TEST(FreeMotion, RungeKuttaIsOfFourthOrder) {
  double error[2];
  for (int k = 0; k < 2; ++k) {
    double Dt = 0.02 / (1 << k);
    Scenario s;
    startOrbit(s, Dt);
    s.tick(int(std::lround(4 / Dt)));
    error[k] = orbitError(s);
  }
  ASSERT_GT(error[1], 1e-11);  // well above rounding
  EXPECT_NEAR(error[0] / error[1], 16, 3);
}

}  // namespace
}  // namespace kalvo
