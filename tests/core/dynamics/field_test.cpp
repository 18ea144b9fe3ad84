// The sixteen field variants: normalisation at the zero level, directions, and the
// potential energies against the work of the attraction.
#include "core/dynamics/field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fault.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

struct Variant {
  bool plane, constant, degree2, falling;
  std::string name() const {
    return std::string(plane ? "Plane" : "Sphere") + (constant ? "Const" : "Var") + (degree2 ? "2" : "1") +
           (falling ? "Falling" : "Growing");
  }
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Variant& c, std::ostream* os) { *os << c.name(); }

void select(Scenario& w, const Variant& v) {
  w.option(v.plane ? kPlaneField : kSphereField)
      .option(v.constant ? kConstLaw : kVarLaw)
      .option(v.degree2 ? kDegree2 : kDegree1)
      .option(v.falling ? kFalling : kGrowing);
}

// A small world: Rz = 1 m, so distances of a few metres change the laws visibly.
void smallWorld(Scenario& w) {
  w.set(field::Rz, "1")
      .set(field::ExpRz, "0")
      .set(field::m2, "2")
      .set(field::ExpM, "0")
      .set(field::m1, "1")
      .set(field::q1, "-1")
      .set(field::q2, "1")
      .set(field::ExpQ, "-5");
}

std::vector<Variant> allVariants() {
  std::vector<Variant> out;
  for (int k = 0; k < 16; ++k) out.push_back({bool(k & 8), bool(k & 4), bool(k & 2), bool(k & 1)});
  return out;
}

class FieldVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(FieldVariant, GivesTheZeroLevelForceAndNoEnergyAtTheZeroLevel) {
  Scenario w;
  smallWorld(w);
  select(w, GetParam());
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 2;
  m.q1 = -1e-5;
  m.q2 = 1e-5;
  m.Rz = 1;
  FieldConstants(m, readStartLaw(w.p));
  EXPECT_DOUBLE_EQ(m.FmZ.v, 66.7e-12 * 2);
  EXPECT_DOUBLE_EQ(m.FqZ.v, 9e9 * 1e-10);
  FieldLaw law = readFieldLaw(w.p);
  Attraction a = FieldAttraction(m, law, m.Rz);
  EXPECT_NEAR(a.Fm.v, m.FmZ.v, 1e-15 * m.FmZ.v);
  EXPECT_NEAR(a.Fq.v, m.FqZ.v, 1e-15 * m.FqZ.v);
  // The origin lies on the zero level in both geometries; the force points down
  // with the tiny horizontal part of cos(Pi/2) for the ten-digit Pi.
  FieldAt f = FieldForce(m, law, 0, 0);
  EXPECT_DOUBLE_EQ(f.LR.v, 1);
  double F = m.FmZ.v + m.FqZ.v;
  EXPECT_NEAR(f.FY.v, -F, 1e-15 * F);
  EXPECT_NEAR(f.FX.v, 2.051e-10 * F, 1e-13 * F);
  FieldEnergyStart(m, readStartLaw(w.p), 1, m.Rz);
  EXPECT_EQ(m.Eq0[1], 0);
  EXPECT_EQ(m.Em0[1], 0);
}

TEST_P(FieldVariant, StartEnergyIsTheWorkOfTheAttraction) {
  Scenario w;
  select(w, GetParam());
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 3e10;
  m.q1 = -2e-5;
  m.q2 = 1e-5;
  m.Rz = 1;
  FieldConstants(m, readStartLaw(w.p));
  FieldLaw law = readFieldLaw(w.p);
  const double L = 3;
  // Simpson's rule with many parts, independent of the program's own sums.
  auto work = [&](auto pick) {
    const int n = 20000;
    double h = (L - m.Rz.v) / n, s = 0;
    for (int k = 0; k <= n; ++k) {
      double r = m.Rz.v + k * h;
      double wgt = (k == 0 || k == n) ? 1 : (k % 2 ? 4 : 2);
      s += wgt * pick(FieldAttraction(m, law, r));
    }
    return s * h / 3;
  };
  double Wm = work([](Attraction a) { return a.Fm.v; });
  double Wq = work([](Attraction a) { return a.Fq.v; });
  FieldEnergyStart(m, readStartLaw(w.p), 2, L);
  // The degree-1 "--" start energy is a right-end sum of 1000 parts: its error is
  // about half a part's drop of the force, (F(Rz) − F(L))·h/2 ≈ 7e-4 of the work.
  bool summed = !GetParam().constant && !GetParam().degree2 && GetParam().falling;
  double tol = summed ? 1e-3 : 1e-9;
  EXPECT_NEAR(m.Em0[2].v, Wm, tol * std::fabs(Wm));
  EXPECT_NEAR(m.Eq0[2].v, Wq, tol * std::fabs(Wq));
  if (summed) {
    EXPECT_LT(m.Em0[2], Wm) << "right ends of a falling force underestimate";
    EXPECT_DOUBLE_EQ(m.Fm[2].v, m.KFm.v / L) << "left at the last sample";
  }
}

INSTANTIATE_TEST_SUITE_P(All, FieldVariant, ::testing::ValuesIn(allVariants()),
                         [](const auto& test) { return test.param.name(); });

TEST(FieldEnergyStep, TrapezoidSumFollowsTheDegreeOneFallingLaw) {
  Scenario w;
  select(w, {false, false, false, true});
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 3e10;
  m.Rz = 2;
  FieldConstants(m, readStartLaw(w.p));
  FieldLaw law = readFieldLaw(w.p);
  const int i = 5;
  FieldEnergyStart(m, readStartLaw(w.p), i, m.Rz);
  m.Em[i] = m.Em0[i];
  m.LRprev[i] = m.Rz;
  m.FmPrev[i] = m.Fm[i];
  m.FqPrev[i] = m.Fq[i];
  for (int k = 1; k <= 400; ++k) {
    m.LR[i] = m.Rz + k * 0.01;
    Attraction a = FieldAttraction(m, law, m.LR[i]);
    m.Fm[i] = a.Fm;
    m.Fq[i] = a.Fq;
    FieldEnergyStep(m, readEnergyLaw(w.p), w.p.checked(kMass3), i);
  }
  // KFm·ln(LR/Rz), the work of KFm/r from Rz to 6 m; trapezoid error O(h²).
  double exact = m.KFm.v * std::log(6.0 / 2.0);
  EXPECT_NEAR(m.Em[i].v, exact, 1e-5 * exact);
  EXPECT_EQ(m.LRprev[i], m.LR[i]);
}

TEST(FieldEnergyStep, TwoBodiesFromThePositionItself) {
  Scenario w;
  w.check(kMass3, true);
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 3e10;
  m.m3 = 3e10;
  m.Rz = 1;
  m.KRz3 = 2;
  m.Rz2 = m.Rz3 = std::sqrt(5.0) / 2;
  m.Xt[1] = 0.5;
  m.Yt[1] = 0.25;
  FieldEnergyStep(m, readEnergyLaw(w.p), w.p.checked(kMass3), 1);
  double G = m.Ggrav.v, d2 = std::hypot(0.5, 1.25), d3 = std::hypot(0.5 - 2, 0.25);
  EXPECT_NEAR(m.Em[1].v, G * 3e10 * (1 / m.Rz2.v - 1 / d2) + G * 3e10 * (1 / m.Rz3.v - 1 / d3), 1e-15);
  EXPECT_DOUBLE_EQ(m.LR[1].v, d3);
}

TEST(FieldForce, DirectionsAndSigns) {
  Scenario w;
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 3e10;
  m.q1 = 1e-5;
  m.q2 = 1e-5;
  m.Rz = 1;
  FieldConstants(m, readStartLaw(w.p));
  FieldLaw sphere = readFieldLaw(w.p);
  // Like charges push: Fq < 0.
  FieldAt f = FieldForce(m, sphere, 3, -1);  // straight right of the centre
  EXPECT_LT(f.Fq, 0);
  EXPECT_DOUBLE_EQ(f.LR.v, 3);
  EXPECT_NEAR(f.FX.v, -(f.Fm.v + f.Fq.v), 1e-18);
  EXPECT_NEAR(f.FY.v, 0, 1e-18);
  // Plane field below the plane through the centre: the force points up.
  w.option(kPlaneField);
  FieldLaw plane = readFieldLaw(w.p);
  FieldAt below = FieldForce(m, plane, 7, -3);
  EXPECT_DOUBLE_EQ(below.LR.v, 2);
  EXPECT_GT(below.FY, 0);
  // Sphere field, const law, mass 1 at the centre: no component is negated.
  w.option(kSphereField).option(kConstLaw);
  FieldConstants(m, readStartLaw(w.p));
  FieldAt centre = FieldForce(m, readFieldLaw(w.p), 0, -1);
  double F = m.FmZ.v + m.FqZ.v;
  EXPECT_NEAR(centre.FY.v, -F, 1e-15 * std::fabs(F));
  EXPECT_NEAR(centre.FX.v, 2.051e-10 * F, 1e-13 * std::fabs(F));
}

TEST(FieldForce, ZeroDistanceUnderAFallingLawIsAFault) {
  Scenario w;
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 3e10;
  m.Rz = 1;
  m.KRz3 = 2;
  FieldConstants(m, readStartLaw(w.p));
  EXPECT_THROW(FieldForce(m, readFieldLaw(w.p), 0, -1), Fault);
  EXPECT_THROW(Mass3Force(m, 2, 0), Fault) << "mass 1 at the centre of mass 3";
  w.option(kGrowing);  // "+" laws divide by nothing
  FieldConstants(m, readStartLaw(w.p));
  EXPECT_NO_THROW(FieldForce(m, readFieldLaw(w.p), 0, -1));
}

TEST(Mass3Force, InverseSquarePullTowardsMassThree) {
  Scenario w;
  Model& m = w.m;
  m.m1 = 1;
  m.m2 = 3e10;
  m.Rz = 1;
  m.KRz3 = 2;
  FieldAt f = Mass3Force(m, 2, 3);  // 3 m straight above mass 3
  EXPECT_DOUBLE_EQ(f.LR.v, 3);
  EXPECT_NEAR(f.Fm.v, m.Ggrav.v * 3e10 / 9, 1e-15);  // rounding
  EXPECT_LT(f.FY, 0);
  EXPECT_NEAR(f.FY.v, -f.Fm.v, 1e-15);
}

// The parts of the field model test different options of a pair: the
// attraction "const" and "2", the start "const" and "1", the energies "var" and
// "1". With one option of each pair selected, as in the window, they agree; on
// a pair with neither selected each keeps its own reading.
TEST(FieldLaw, EachPartKeepsItsOwnReadingOfAPairWithNoneSelected) {
  struct Reading {
    const char* part;
    FieldLaw (*read)(const Panel&);
    bool constant, degree2;  // with no option selected
  };
  const Reading readings[] = {
      {"attraction", readFieldLaw, false, false},
      {"start", readStartLaw, false, true},
      {"energies", readEnergyLaw, true, true},
  };
  MemoryPanel none;  // before the window's load step
  Scenario w;        // the load step's "))var2-"
  for (const Reading& r : readings) {
    FieldLaw empty = r.read(none);
    EXPECT_EQ(empty.constant, r.constant) << r.part;
    EXPECT_EQ(empty.degree2, r.degree2) << r.part;
    EXPECT_FALSE(empty.falling || empty.plane) << r.part;
    FieldLaw defaults = r.read(w.p);
    EXPECT_FALSE(defaults.constant || defaults.plane) << r.part;
    EXPECT_TRUE(defaults.degree2 && defaults.falling) << r.part;
  }
}

}  // namespace
}  // namespace kalvo
