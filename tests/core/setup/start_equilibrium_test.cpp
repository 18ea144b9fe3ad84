// The start outside the default field: a small, light mass 2 (Rz = 20 m, so the
// start point lies well off the zero level) with unlike charges of other sizes
// than ±1, under every law, with mass 3 and an external force. The start-point
// force, the placement across each guide and the start energies are computed
// here from the field's rules (the attraction laws, their potentials as the work
// from the zero level, mass 3 on the X axis), not read from the program.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/item_bits.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

constexpr double G = 66.7e-12, K = 9e9;
// Mass 1 of 1 kg, mass 2 of 1.5e13 kg with 20 m radius, q1 = 3e-4 C, q2 = −2e-4 C.
constexpr double m1 = 1, m2 = 1.5e13, q1 = 3e-4, q2 = -2e-4, Rz = 20;
constexpr double Xn = -9, Yn = 9, Xk = 9, Yk = -2.455, C1 = 1000, Fx = 0.3, Fy = -0.2;

enum class Law { Const, Var1Falling, Var1Growing, Var2Falling, Var2Growing };

struct FieldCase {
  const char* name;
  bool plane;
  Law law;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

void smallBody(Scenario& w) {
  w.set(field::m1, "1e-21").set(field::m2, "1.5e-8").set(field::ExpM, "21");
  w.set(field::q1, "3").set(field::q2, "-2").set(field::ExpQ, "-4");
  w.set(field::Rz, "20").set(field::ExpRz, "0");
  w.set(field::Fx, "0.3").set(field::Fy, "-0.2");
}

void selectLaw(Scenario& w, const FieldCase& c) {
  w.option(c.plane ? kPlaneField : kSphereField);
  w.option(c.law == Law::Const ? kConstLaw : kVarLaw);
  w.option(c.law == Law::Var1Falling || c.law == Law::Var1Growing ? kDegree1 : kDegree2);
  w.option(c.law == Law::Var1Growing || c.law == Law::Var2Growing ? kGrowing : kFalling);
}

constexpr double FmZ = G * m1 * m2 / (Rz * Rz);
constexpr double FqZ = -K * q1 * q2 / (Rz * Rz);

// The attraction at distance r: every law equals the inverse-square one at Rz.
double attraction(Law law, double r, double zeroLevel) {
  switch (law) {
    case Law::Const:
      return zeroLevel;
    case Law::Var1Falling:
      return zeroLevel * Rz / r;
    case Law::Var1Growing:
      return zeroLevel * r / Rz;
    case Law::Var2Falling:
      return zeroLevel * Rz * Rz / (r * r);
    case Law::Var2Growing:
      return zeroLevel * r * r / (Rz * Rz);
  }
  return 0;
}

// The potential: the work of the attraction from the zero level out to r.
double potential(Law law, double r, double zeroLevel) {
  switch (law) {
    case Law::Const:
      return zeroLevel * (r - Rz);
    case Law::Var1Falling:
      return zeroLevel * Rz * std::log(r / Rz);
    case Law::Var1Growing:
      return zeroLevel * (r * r - Rz * Rz) / (2 * Rz);
    case Law::Var2Falling:
      return zeroLevel * Rz * Rz * (1 / Rz - 1 / r);
    case Law::Var2Growing:
      return zeroLevel * (r * r * r - Rz * Rz * Rz) / (3 * Rz * Rz);
  }
  return 0;
}

// The distance the laws use at (x, y): from the centre (0, −Rz), or the height
// above the plane through it.
double lawDistance(bool plane, double x, double y) { return plane ? y + Rz : std::hypot(x, y + Rz); }

struct Vec {
  double x, y;
};

// The field force at (x, y), pointing at the centre of mass 2 (straight down in
// the plane field).
Vec fieldForce(const FieldCase& c, double x, double y) {
  const double r = lawDistance(c.plane, x, y);
  const double F = attraction(c.law, r, FmZ) + attraction(c.law, r, FqZ);
  const double dx = c.plane ? 0 : x, dy = y + Rz;
  return {-F * dx / r, -F * dy / r};
}

// The arc through both points with its centre at the start point's height: the
// start is the circle's leftmost point.
double standardArcRadius() {
  const double X40 = ((Yn - Yk) * (Yn - Yk) + Xk * Xk - Xn * Xn) / 2 / (Xk - Xn);
  return X40 - Xn;
}

// The start of a run is an equilibrium across every guide: the constraint's
// deformation C1·Dev carries the normal part of the field force and Fx, Fy (on
// the arc also the centripetal force), whatever the law. The energies are the
// work of the law from the zero level to each body's placed position. Each
// case runs in a fresh window and again after a run under the default law, so
// that nothing of the run before (its start-point force, its coefficients)
// stands in for this run's.
class OffDefaultField : public ::testing::TestWithParam<FieldCase> {
 protected:
  void check(const Scenario& w, const std::string& how) {
    const FieldCase& c = GetParam();
    const Model& m = w.m;
    ASSERT_TRUE(w.messages().empty()) << how << ": " << w.messages().front();
    const double tol = 1e-9;
    EXPECT_NEAR(m.FmZ.v, FmZ, FmZ * tol) << how;
    EXPECT_NEAR(m.FqZ.v, FqZ, FqZ * tol) << how;
    const double r = lawDistance(c.plane, Xn, Yn);
    EXPECT_NEAR(m.Fmn.v, attraction(c.law, r, FmZ), FmZ * tol) << how;
    EXPECT_NEAR(m.Fqn.v, attraction(c.law, r, FqZ), FqZ * tol) << how;
    const Vec F = fieldForce(c, Xn, Yn);
    const double scale = std::hypot(F.x, F.y);
    EXPECT_NEAR(m.FXf.v, F.x, scale * tol) << how;
    EXPECT_NEAR(m.FYf.v, F.y, scale * tol) << how;

    const Vec applied{F.x + Fx, F.y + Fy};
    const double fi1 = std::atan((Yk - Yn) / (Xk - Xn));
    const double dev1 = (std::cos(fi1) * applied.y - std::sin(fi1) * applied.x) / C1;
    EXPECT_NEAR(m.Dev[1].v, dev1, std::fabs(dev1) * 1e-8) << how;
    EXPECT_NEAR(m.Sv[1].v, Xn - std::sin(fi1) * dev1, 1e-12) << how;
    EXPECT_NEAR(m.Sv[6].v, Yn + std::cos(fi1) * dev1, 1e-12) << how;
    // The arc's radius points from its centre to the left, at the start.
    const double dev4 = -applied.x / C1;
    EXPECT_NEAR(m.Dev[4].v, dev4, std::fabs(dev4) * 1e-8 + 1e-15) << how;
    EXPECT_NEAR(m.R4.v, standardArcRadius(), 1e-9) << how;

    for (int i = 1; i <= 5; ++i) {
      const double x = m.Sv[i].v, y = m.Sv[i + 5].v;
      const double ri = lawDistance(c.plane, x, y);
      // The degree-1 "--" law is summed by the right-end rule over 1000 parts:
      // within (ri − Rz)²·|F'|/1000 of the integral.
      const double sumTol = c.law == Law::Var1Falling ? (ri - Rz) * (ri - Rz) * (FmZ + FqZ) / Rz / 1000 : 0;
      const double Em0 = potential(c.law, ri, FmZ), Eq0 = potential(c.law, ri, FqZ);
      EXPECT_NEAR(m.Em0[i].v, Em0, std::fabs(Em0) * 1e-9 + sumTol) << how << " i=" << i;
      EXPECT_NEAR(m.Eq0[i].v, Eq0, std::fabs(Eq0) * 1e-9 + sumTol) << how << " i=" << i;
      const double EC1 = C1 * m.Dev[i].v * m.Dev[i].v / 2;
      EXPECT_NEAR(m.E0[i].v, m.Em0[i].v + m.Eq0[i].v + EC1, 1e-9 * (std::fabs(Em0) + 1)) << how << " i=" << i;
    }
  }
};

TEST_P(OffDefaultField, StartsInEquilibriumWithTheLawsEnergies) {
  Scenario fresh;
  smallBody(fresh);
  selectLaw(fresh, GetParam());
  fresh.start();
  check(fresh, "fresh");

  Scenario after;
  smallBody(after);
  after.set(field::Rz, "35");  // another zero level before, so other forces
  after.start();
  after.tick(20);
  after.set(field::Rz, "20");
  selectLaw(after, GetParam());
  after.start();
  check(after, "after a run");
}

INSTANTIATE_TEST_SUITE_P(Laws, OffDefaultField,
                         ::testing::Values(FieldCase{"sphere_const", false, Law::Const},
                                           FieldCase{"plane_const", true, Law::Const},
                                           FieldCase{"sphere_var1_falling", false, Law::Var1Falling},
                                           FieldCase{"plane_var1_falling", true, Law::Var1Falling},
                                           FieldCase{"sphere_var1_growing", false, Law::Var1Growing},
                                           FieldCase{"plane_var1_growing", true, Law::Var1Growing},
                                           FieldCase{"sphere_var2_falling", false, Law::Var2Falling},
                                           FieldCase{"plane_var2_falling", true, Law::Var2Falling},
                                           FieldCase{"sphere_var2_growing", false, Law::Var2Growing},
                                           FieldCase{"plane_var2_growing", true, Law::Var2Growing}),
                         [](const auto& test) { return std::string(test.param.name); });

// After steps the potentials are those of the distance the last evaluation
// left, under the law (Rz = 20 m, so the law's powers of Rz count). The
// degree-1 "--" law carries its sum on by the trapezoid rule from the start's
// right-end sum: within that sum's error of the integral.
TEST_P(OffDefaultField, PotentialsAfterStepsFollowTheLaw) {
  const FieldCase& c = GetParam();
  Scenario w;
  smallBody(w);
  selectLaw(w, c);
  w.start();
  w.tick(200);
  ASSERT_TRUE(w.messages().empty()) << w.messages().front();
  const double r0 = lawDistance(c.plane, Xn, Yn);
  const double sumTol = c.law == Law::Var1Falling ? (r0 - Rz) * (r0 - Rz) * (FmZ + FqZ) / Rz / 1000 : 0;
  for (int i = 1; i <= 5; ++i) {
    const double r = w.m.LR[i].v;
    ASSERT_GT(Yn - w.m.Sv[i + 5].v, 0.2) << "the body has fallen: " << i;
    const double Em = potential(c.law, r, FmZ), Eq = potential(c.law, r, FqZ);
    EXPECT_NEAR(w.m.Em[i].v, Em, std::fabs(Em) * 1e-9 + 1e-12 + sumTol) << i;
    EXPECT_NEAR(w.m.Eq[i].v, Eq, std::fabs(Eq) * 1e-9 + 1e-12 + sumTol) << i;
  }
}

// Mass 3, of mass 2's mass and charge, sits at (KRz3·Rz, 0) and pulls by the
// inverse-square law; the start's force holds both pulls, and every body's
// start energies count from half the distance between the two bodies.
TEST(StartWithMass3, ForceAndEnergiesOfBothBodies) {
  for (const char* KRz3 : {"2", "0.5"}) {
    SCOPED_TRACE(std::string("KRz3 = ") + KRz3);
    Scenario w;
    smallBody(w);
    w.set(field::KRz3, KRz3).set(field::VXn, "1.5").set(field::VYn, "-0.5").check(kMass3, true).start();
    ASSERT_TRUE(w.messages().empty()) << w.messages().front();
    const Model& m = w.m;
    const double k3 = std::stod(KRz3), X3 = k3 * Rz;
    const double d3 = std::hypot(X3 - Xn, Yn), d2 = std::hypot(Xn, Yn + Rz);
    const double F3 = (G * m1 * m2 - K * q1 * q2) / (d3 * d3);
    const Vec pull3{F3 * (X3 - Xn) / d3, F3 * (0 - Yn) / d3};
    const double F2 = (G * m1 * m2 - K * q1 * q2) / (d2 * d2);
    const Vec pull2{F2 * (0 - Xn) / d2, F2 * (-Rz - Yn) / d2};
    EXPECT_NEAR(m.FX3n.v, pull3.x, F3 * 1e-9);
    EXPECT_NEAR(m.FY3n.v, pull3.y, F3 * 1e-9);
    EXPECT_NEAR(m.FXf.v, pull2.x + pull3.x, (F2 + F3) * 1e-9);
    EXPECT_NEAR(m.FYf.v, pull2.y + pull3.y, (F2 + F3) * 1e-9);
    const Vec applied{pull2.x + pull3.x + Fx, pull2.y + pull3.y + Fy};
    const double fi1 = std::atan((Yk - Yn) / (Xk - Xn));
    const double dev1 = (std::cos(fi1) * applied.y - std::sin(fi1) * applied.x) / C1;
    EXPECT_NEAR(m.Dev[1].v, dev1, std::fabs(dev1) * 1e-8);

    const double zero = Rz * std::sqrt(1 + k3 * k3) / 2;
    EXPECT_NEAR(m.Rz2.v, zero, zero * 1e-12);
    const double Em0 = G * m1 * m2 * (1 / zero - 1 / d2) + G * m1 * m2 * (1 / zero - 1 / d3);
    const double Eq0 = -K * q1 * q2 * (1 / zero - 1 / d2) - K * q1 * q2 * (1 / zero - 1 / d3);
    const double Ev0 = m1 * (1.5 * 1.5 + 0.5 * 0.5) / 2;
    for (int i = 1; i <= 5; ++i) {
      EXPECT_NEAR(m.Em0[i].v, Em0, std::fabs(Em0) * 1e-9) << i;
      EXPECT_NEAR(m.Eq0[i].v, Eq0, std::fabs(Eq0) * 1e-9) << i;
      const double EC1 = C1 * m.Dev[i].v * m.Dev[i].v / 2;
      EXPECT_NEAR(m.E0[i].v, Ev0 + Em0 + Eq0 + EC1, 1e-9 * std::fabs(Em0)) << i;
    }
    EXPECT_GT(m.EC1[1], 0) << "a guided body's E0 holds its deformation energy";
  }
}

// The arc's start puts the start speed on the body and takes its centripetal
// force into the deformation: m1·V0²/R4 outwards.
TEST(StartOnTheArc, StartSpeedAndCentripetalDeformation) {
  Scenario w;
  smallBody(w);
  w.set(field::VXn, "0.7").set(field::VYn, "-2").start();
  ASSERT_TRUE(w.messages().empty()) << w.messages().front();
  const Vec F = fieldForce({"", false, Law::Var2Falling}, Xn, Yn);
  const double V2 = 0.7 * 0.7 + 2.0 * 2.0;
  const double dev4 = (-(F.x + Fx) + m1 * V2 / standardArcRadius()) / C1;
  EXPECT_NEAR(w.m.Dev[4].v, dev4, std::fabs(dev4) * 1e-8);
  EXPECT_EQ(w.m.Sv[14], 0.7);
  EXPECT_EQ(w.m.Sv[19], -2);
  EXPECT_NEAR(w.m.Sv[4].v, Xn - dev4, 1e-12) << "the radius at the start points left";
}

// ---- a start carries nothing of the run before ----

struct Setting {
  const char* name;
  std::function<void(Scenario&)> set;
};
void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

// The values a start forms for the run: the geometry of the guides, the field's
// constants, the placement, the energies, every measurement reset. (Mass 3's
// start force FX3n, FY3n is formed only while it is on, and the end's polar
// angle fiK4 only by the arc with a given centre; neither is read otherwise.)
const std::vector<std::string> kStartItems = {
    "FqZ",     "FmZ",  "KFq",  "KFm",  "Rz2",  "Rz3",  "LRn",  "Fqn",  "Fmn",   "Ev0",    "Fc4",      "FXf", "FYf",
    "fi1",     "R2",   "X20",  "Y20",  "fiN2", "Xn2",  "Yn2",  "fiT2", "fiK2",  "Y30",    "K3",       "fi3", "Y40",
    "R4",      "fiN4", "fiA4", "fiB4", "fiV1", "fiV2", "fiV3", "fiV4", "Circ3", "Sv",     "V0",       "T",   "Dev",
    "DevPrev", "EC1",  "E0",   "Em0",  "Eq0",  "Em",   "Eq",   "Tk",   "Lmax",  "Active", "Excluded", "X30", "X40"};

std::vector<std::string> startItems(const Model& m) {
  std::vector<std::string> kept;
  for (const std::string& item : testing::itemBits(m)) {
    const std::string name = item.substr(0, item.find(' '));
    for (const std::string& k : kStartItems)
      if (k == name) kept.push_back(item);
  }
  return kept;
}

// A start after a run (with other settings, after steps) forms the same values,
// to the last bit, as the same start in a window that had no run.
class StartAfterARun : public ::testing::TestWithParam<std::tuple<Setting, Setting>> {};

TEST_P(StartAfterARun, FormsWhatAFreshStartForms) {
  const Setting& before = std::get<0>(GetParam());
  const Setting& now = std::get<1>(GetParam());
  Scenario fresh;
  now.set(fresh);
  fresh.start();
  ASSERT_TRUE(fresh.messages().empty()) << fresh.messages().front();

  Scenario used;
  before.set(used);
  used.start();
  used.tick(300);
  Scenario reset;  // the window's defaults, then this start's settings
  for (int n : kTextFields) used.p.setText(TextField{n}, reset.p.text(TextField{n}));
  for (int n = 1; n <= kCheckBoxCount; ++n) used.p.setChecked(CheckBox{n}, reset.p.checked(CheckBox{n}));
  for (int n = 1; n <= kOptionButtonCount; ++n)
    if (reset.p.selected(OptionButton{n})) used.p.select(OptionButton{n});
  now.set(used);
  used.p.clearMessages();
  used.start();
  ASSERT_TRUE(used.messages().empty()) << used.messages().front();
  const std::vector<std::string> got = startItems(used.m), want = startItems(fresh.m);
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], want[k]);
}

const Setting kSettings[] = {
    {"defaults", [](Scenario&) {}},
    {"cycloid_end_angle", [](Scenario& w) { w.check(kCycloidEndAngle, true).set(field::fiK2, "2.5"); }},
    {"arc_centre_given", [](Scenario& w) { w.check(kArcCentreGiven, true).set(field::X40, "4"); }},
    {"speed", [](Scenario& w) { w.set(field::VXn, "2.5").set(field::VYn, "1"); }},
    {"rotated_parabola", [](Scenario& w) { w.check(kRotatedParabola, true).set(field::X30, "7"); }},
    {"mass3", [](Scenario& w) { w.check(kMass3, true); }},
    {"const_law", [](Scenario& w) { w.option(kConstLaw); }},
    {"small_body", [](Scenario& w) { smallBody(w); }},
};

INSTANTIATE_TEST_SUITE_P(Pairs, StartAfterARun,
                         ::testing::Combine(::testing::ValuesIn(kSettings), ::testing::ValuesIn(kSettings)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_then_" + std::get<1>(test.param).name;
                         });

// The arc with its centre's abscissa given at Xk: the end lies straight below
// the centre, at the polar angle 3·Pi/2, and the radius is the centre's height
// above it.
TEST(ArcWithGivenCentre, EndStraightBelowTheCentre) {
  Scenario w;
  w.check(kArcCentreGiven, true).set(field::X40, "9").start();
  ASSERT_TRUE(w.messages().empty()) << w.messages().front();
  const Model& m = w.m;
  // The centre (Xk, Y40) is as far from the start as from the end.
  const double Y40 = (Yk * Yk - Yn * Yn + Xk * Xk - Xn * Xn - 2 * Xk * (Xk - Xn)) / 2 / (Yk - Yn);
  ASSERT_GT(Y40, Yk);
  EXPECT_NEAR(m.Y40.v, Y40, 1e-12);
  EXPECT_NEAR(m.R4.v, Y40 - Yk, 1e-12);
  EXPECT_NEAR(m.R4.v, std::hypot(Xk - Xn, Y40 - Yn), 1e-12);
  EXPECT_EQ(m.fiK4, m.Pi * 3 / 2);
  // The start lies below and left of the centre: Pi plus its angle below the horizontal.
  const double fiN4 = m.Pi.v + std::atan((Y40 - Yn) / (Xk - Xn));
  EXPECT_NEAR(m.fiN4.v, fiN4, 1e-12);
  EXPECT_EQ(m.fiA4, m.fiN4);
  EXPECT_EQ(m.fiB4, m.fiK4);
  // The start's tangent, normal to the radius, turned into −Pi/2..Pi/2.
  EXPECT_NEAR(m.fiV4.v, fiN4 - m.Pi.v * 3 / 2, 1e-12);
}

}  // namespace
}  // namespace kalvo
