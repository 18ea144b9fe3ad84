#include "core/dynamics/cycloid_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/dynamics/cycloid_walk.h"
#include "core/fault.h"
#include "core/portable_math.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

constexpr double kPi = 3.141592654;  // the program's ten-digit Pi
// Step limit of the reference walk: far above every walk of these tables.
constexpr int64_t kReferenceLimit = 50'000'000;

struct Arch {
  const char* name;
  double R2, X20, Y20;
};
// The standard cycloid of the default experiment (R2 ≈ 5.7275, cusp at the start
// point), and a unit arch at the origin.
constexpr Arch kDefaultArch{"default", 5.7275, -9, 9};
constexpr Arch kUnitArch{"unit", 1, 0, 0};

Model archModel(const Arch& a, double DfiDiv) {
  Model m;
  m.Pi = kPi;
  m.R2 = a.R2;
  m.X20 = a.X20;
  m.Y20 = a.Y20;
  m.DfiDiv = DfiDiv;
  return m;
}

// Direction (0..Pi) of the ray from (X, Y) to the middle of the chord, folded into
// the lower half-plane for points above the rolling line.
double rayDirection(const Arch& a, double X, double Y) {
  double cx = a.X20 + kPi * a.R2;
  return std::atan2(std::fabs(a.Y20 - Y), cx - X);
}

// A point at signed distance d from the arch along its outward normal at the
// rolling angle fi (d < 0: inside, towards the chord).
void offArch(const Arch& a, double fi, double d, double& X, double& Y) {
  double tx = 1 - std::cos(fi), ty = -std::sin(fi), n = std::hypot(tx, ty);
  X = a.X20 + a.R2 * (fi - std::sin(fi)) + d * ty / n;
  Y = a.Y20 - a.R2 * (1 - std::cos(fi)) - d * tx / n;
}

struct Result {
  bool fault = false;
  int64_t steps = -1;
  Model m;
};

Result literal(Model m, int64_t limit = kReferenceLimit) {
  Result r;
  try {
    r.steps = testing::walkCycloidLiterally(m, limit);
  } catch (const Fault&) {
    r.fault = true;
  }
  r.m = m;
  return r;
}

Result fast(Model m, const CycloidSearchHint& hint) {
  Result r;
  try {
    FindCycloidPoint(m, hint);
  } catch (const Fault&) {
    r.fault = true;
  }
  r.m = m;
  return r;
}

// Same end of the same walk: every value the walk leaves, to the last bit.
void expectSameWalk(const Result& ref, const Result& got) {
  ASSERT_EQ(ref.fault, got.fault);
  if (ref.fault) return;
  EXPECT_EQ(ref.m.fi2, got.m.fi2);
  EXPECT_EQ(ref.m.fiC2, got.m.fiC2);
  EXPECT_EQ(ref.m.X2f, got.m.X2f);
  EXPECT_EQ(ref.m.Y2f, got.m.Y2f);
  EXPECT_EQ(ref.m.DXC2, got.m.DXC2);
  EXPECT_EQ(ref.m.DYC2, got.m.DYC2);
  EXPECT_EQ(ref.m.Dfi, got.m.Dfi);
}

// What the program hands the search: the guess with its curve point, and the
// ray from (X, Y) to C.
CycloidSearchHint programsHint(const Model& m, double guess, double X, double Y) {
  const double R2 = m.R2.v, X20 = m.X20.v, Y20 = m.Y20.v;
  CycloidSearchHint h{guess, (guess - std::sin(guess)) * R2 + X20, Y20 - (1 - std::cos(guess)) * R2};
  h.DX = kPi * R2 - X + X20;
  h.DY = Y20 - Y;
  h.LC = std::sqrt(h.DX * h.DX + h.DY * h.DY);
  return h;
}

// A hint that misleads: the curve point of another angle, the ray mirrored.
CycloidSearchHint misleadingHint(const Model& m, double guess, double X, double Y) {
  CycloidSearchHint h = programsHint(m, guess + 1, X, Y);
  h.fi2 = guess;
  h.DX = -h.DX;
  return h;
}

// The hints a search is tried with: a bare guess, the program's hint and a
// misleading one. None may change the result, only the speed.
std::vector<std::pair<std::string, CycloidSearchHint>> hintsFor(const Model& m, double guess, double X, double Y) {
  return {{"bare guess " + std::to_string(guess), CycloidSearchHint{guess}},
          {"program's hint, guess " + std::to_string(guess), programsHint(m, guess, X, Y)},
          {"misleading hint, guess " + std::to_string(guess), misleadingHint(m, guess, X, Y)}};
}

// The search from the start value of the ray from (X, Y), fast against the walk,
// with a poor, a fair and a perfect guess (the guess must not change the result).
int64_t compareFromStart(Model m, double fiM2, double X, double Y) {
  m.fiM2 = fiM2;
  m.fi2 = CycloidSearchStart(m, fiM2);
  Result ref = literal(m);
  for (double guess : {0.0, m.fi2.v, ref.m.fi2.v})
    for (const auto& [name, hint] : hintsFor(m, guess, X, Y)) {
      SCOPED_TRACE(name);
      expectSameWalk(ref, fast(m, hint));
    }
  return ref.steps;
}

// ---- a table of positions around the whole arch ----

struct Position {
  std::string name;
  const Arch* arch;
  double X, Y;
};
std::ostream& operator<<(std::ostream& os, const Position& p) { return os << p.name; }

std::string tag(double v) {
  std::string s = std::to_string(v);
  for (char& c : s)
    if (c == '.' || c == '-') c = c == '.' ? 'p' : 'm';
  return s;
}

std::vector<Position> archPositions() {
  std::vector<Position> out;
  const double angles[] = {0.02, 0.3, 1.0, 2.0, 3.0, kPi - 1e-6, kPi + 1e-6, 3.3, 4.5, 5.5, 6.0, 6.26};
  const double offsets[] = {-0.3, -1e-3, 0, 1e-3, 0.3};  // in units of R2
  for (const Arch* a : {&kDefaultArch, &kUnitArch}) {
    for (double fi : angles)
      for (double d : offsets) {
        Position p{std::string(a->name) + "_fi" + tag(fi) + "_d" + tag(d), a, 0, 0};
        offArch(*a, fi, d * a->R2, p.X, p.Y);
        out.push_back(p);
      }
    // Above the rolling line, where the ray direction is mirrored downwards.
    for (double x : {-1.0, 0.5, 3.0, 5.8, 7.0})
      for (double h : {0.1, 2.0})
        out.push_back(
            {std::string(a->name) + "_above_x" + tag(x) + "_h" + tag(h), a, a->X20 + a->R2 * x, a->Y20 + a->R2 * h});
  }
  return out;
}

class ArchPositionTest : public ::testing::TestWithParam<Position> {};

// DfiDiv as the program sets it: 100000 at start, doubled by "--", halved by "+".
const int kPresses[] = {0, 1, 2, 3, -1, -4, -10, -16, -17};  // > 0: "--", < 0: "+"

TEST_P(ArchPositionTest, SameStepAsTheWalkForEveryAccuracy) {
  const Position& pos = GetParam();
  for (int presses : kPresses) {
    SCOPED_TRACE("presses " + std::to_string(presses));
    Model m = archModel(*pos.arch, std::ldexp(100000.0, presses));
    compareFromStart(m, rayDirection(*pos.arch, pos.X, pos.Y), pos.X, pos.Y);
  }
}

INSTANTIATE_TEST_SUITE_P(AroundTheArch, ArchPositionTest, ::testing::ValuesIn(archPositions()),
                         [](const auto& test) { return test.param.name; });

// The table is only worth its name when the walks it compares are long ones.
TEST(CycloidSearch, TableContainsLongWalks) {
  int64_t longest = 0;
  for (const Position& pos : archPositions()) {
    Model m = archModel(*pos.arch, 100000);
    m.fiM2 = rayDirection(*pos.arch, pos.X, pos.Y);
    m.fi2 = CycloidSearchStart(m, m.fiM2.v);
    longest = std::max(longest, literal(m).steps);
  }
  EXPECT_GT(longest, 5000);  // thousands of sine, cosine and arctangent triples
}

// ---- random positions, fixed seeds ----

class RandomPositionTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPositionTest, SameStepAsTheWalk) {
  std::mt19937_64 rng(GetParam());
  for (const Arch* a : {&kDefaultArch, &kUnitArch}) {
    std::uniform_real_distribution<double> x(a->X20 - 0.5 * a->R2, a->X20 + (2 * kPi + 0.5) * a->R2);
    std::uniform_real_distribution<double> y(a->Y20 - 2.5 * a->R2, a->Y20 + 0.5 * a->R2);
    std::uniform_int_distribution<int> presses(-6, 2);
    for (int n = 0; n < 300; ++n) {
      double X = x(rng), Y = y(rng);
      int pr = presses(rng);
      SCOPED_TRACE(std::string(a->name) + " X=" + std::to_string(X) + " Y=" + std::to_string(Y) +
                   " presses=" + std::to_string(pr));
      compareFromStart(archModel(*a, std::ldexp(100000.0, pr)), rayDirection(*a, X, Y), X, Y);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPositionTest, ::testing::Values(1u, 20240601u, 987654321u));

// ---- accuracy near the spacing of doubles ----
//
// With Dfi close to the spacing u of doubles near fi2 the walk's subtraction
// rounds: a step moves by a whole number of spacings, differently on the two
// sides of a power of two, ties round to even, a step may move nothing at all
// (the walk is stuck) or jump across the stopping band (it swings to and fro).
// Short walks from start values placed next to the result, so that the
// reference walk can follow them.

// The divisor for which 2/DfiDiv is exactly Dfi.
double divisorFor(double Dfi) {
  double d = 2 / Dfi;
  for (int k = 0; k < 64 && 2 / d != Dfi; ++k) d = std::nextafter(d, 2 / d > Dfi ? INFINITY : 0.0);
  return d;
}

struct NearSpacing {
  const char* name;
  double centre;     // a power of two the walk crosses, or a point it passes
  double multiple;   // Dfi in spacings of the doubles just below the centre
  int startOffset;   // start value in spacings from the centre (> 0 above)
  int targetOffset;  // where the ray meets the arch, likewise
};

// Walks here end within about 1.3 million steps or not at all.
constexpr int64_t kNearSpacingLimit = 3'000'000;

std::ostream& operator<<(std::ostream& os, const NearSpacing& c) { return os << c.name; }

class NearSpacingTest : public ::testing::TestWithParam<NearSpacing> {};

TEST_P(NearSpacingTest, SameEndOrBothCannotEnd) {
  const NearSpacing& c = GetParam();
  const double uBelow = c.centre - std::nextafter(c.centre, 0.0);
  const double uAbove = std::nextafter(c.centre, INFINITY) - c.centre;
  const double Dfi = c.multiple * uBelow;
  Model m = archModel(kUnitArch, divisorFor(Dfi));
  ASSERT_EQ(2 / m.DfiDiv, Dfi);
  auto at = [&](int offset) { return c.centre + offset * (offset > 0 ? uAbove : uBelow); };
  double target = at(c.targetOffset);
  m.fiM2 = std::atan2(1 - std::cos(target), kPi - target + std::sin(target));
  m.fi2 = at(c.startOffset);
  Result ref = literal(m, kNearSpacingLimit);
  expectSameWalk(ref, fast(m, CycloidSearchHint{target}));
  expectSameWalk(ref, fast(m, CycloidSearchHint{0.5}));
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, NearSpacingTest,
    ::testing::Values(
        NearSpacing{"down_across_four_third", 4, 0.3, 600, -600},     // stuck above 4
        NearSpacing{"up_across_four_third", 4, 0.3, -600, 600},       // stuck at 4
        NearSpacing{"down_across_four_tie_half", 4, 0.5, 600, -600},  // half spacing: ties
        NearSpacing{"up_to_four_tie_half", 4, 0.5, -600, -10}, NearSpacing{"down_across_four_0p6", 4, 0.6, 500, -500},
        NearSpacing{"up_across_four_0p6", 4, 0.6, -500, 500}, NearSpacing{"down_across_four_0p75", 4, 0.75, 400, -700},
        NearSpacing{"down_across_four_one", 4, 1.0, 800, -800}, NearSpacing{"up_across_four_one", 4, 1.0, -800, 800},
        NearSpacing{"down_across_four_tie_1p5", 4, 1.5, 900, -900},
        NearSpacing{"up_across_four_tie_1p5", 4, 1.5, -900, 900},
        NearSpacing{"down_across_two_tie_2p5", 2, 2.5, 1000, -1000},
        NearSpacing{"up_across_two_3p3", 2, 3.3, -1000, 1000}, NearSpacing{"down_within_two_7", 2, 7.0, -10, -3000},
        NearSpacing{"up_within_four_7", 4, 7.0, 10, 3000},
        // Near the lowest point the ray angle turns as fast as the rolling angle:
        // a step of one spacing for a Dfi just above half a spacing may carry the
        // walk across the band of width 2·Dfi.
        NearSpacing{"bottom_0p501", kPi, 0.501, -300, 0}, NearSpacing{"bottom_0p51", kPi, 0.51, -300, 0},
        NearSpacing{"bottom_0p55", kPi, 0.55, 300, 0}, NearSpacing{"bottom_1p02", kPi, 1.02, 300, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- many presses of "--" ----
//
// 30 to 35 presses bring Dfi from 1.9e-14 down to 5.8e-16, a few spacings of the
// doubles near the rolling angles of the arch: the walk moves by Dfi rounded to
// whole spacings, differently in every binade, and the rounding of the ray angle
// itself is no longer small against the band. The ray direction is that of a
// curve point as the program forms it, shifted by a part of Dfi; start values a
// given number of steps from that point, on either side, keep the reference walk
// short.

struct FinePosition {
  std::string name;
  const Arch* arch;
  double fi;  // rolling angle of the curve point on the ray
};
std::ostream& operator<<(std::ostream& os, const FinePosition& p) { return os << p.name; }

std::vector<FinePosition> finePositions() {
  std::vector<FinePosition> out;
  for (const Arch* a : {&kDefaultArch, &kUnitArch})
    for (double fi : {0.3, 0.99999, 1.3, 2.0, 3.0, 4.00001, 5.5})
      out.push_back({std::string(a->name) + "_fi" + tag(fi), a, fi});
  return out;
}

// The direction from the curve point at fi to C in the program's own arithmetic.
double programsRayAngle(const Model& m, double fi) {
  const double R2 = m.R2.v, X20 = m.X20.v, Y20 = m.Y20.v, Pi = m.Pi.v;
  double X2f = (fi - std::sin(fi)) * R2 + X20, Y2f = Y20 - (1 - std::cos(fi)) * R2;
  double a = std::fabs(std::atan((Y20 - Y2f) / (Pi * R2 + X20 - X2f)));
  return Pi * R2 + X20 < X2f ? Pi - a : a;
}

class ManyPressesTest : public ::testing::TestWithParam<FinePosition> {};

TEST_P(ManyPressesTest, SameStepAsTheWalk) {
  const FinePosition& pos = GetParam();
  for (int presses = 30; presses <= 35; ++presses) {
    Model m = archModel(*pos.arch, std::ldexp(100000.0, presses));
    const double Dfi = 2 / m.DfiDiv.v;
    for (double shift : {0.0, 0.5, -0.9}) {
      m.fiM2 = programsRayAngle(m, pos.fi) + shift * Dfi;
      for (double steps : {3.0, -3.0, 400.0, -400.0, 20000.0, -20000.0, 100000.0}) {
        SCOPED_TRACE("presses " + std::to_string(presses) + ", ray shifted by " + std::to_string(shift) +
                     " Dfi, start " + std::to_string(steps) + " steps off");
        m.fi2 = pos.fi + steps * Dfi;
        Result ref = literal(m, 1'000'000);
        // The ray from the curve point itself, as unshifted as the program's.
        const double R2 = m.R2.v, X = (pos.fi - std::sin(pos.fi)) * R2 + m.X20.v,
                     Y = m.Y20.v - (1 - std::cos(pos.fi)) * R2;
        for (double guess : {pos.fi, 0.5})
          for (const auto& [name, hint] : hintsFor(m, guess, X, Y)) {
            SCOPED_TRACE(name);
            expectSameWalk(ref, fast(m, hint));
          }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FineAccuracy, ManyPressesTest, ::testing::ValuesIn(finePositions()),
                         [](const auto& test) { return test.param.name; });

// ---- edge cases ----

TEST(CycloidSearch, StartValueWithinTheBandIsTheResult) {
  Model m = archModel(kUnitArch, 100000);
  m.fi2 = 2.0;
  // Ray direction of the curve point at 2.0 itself.
  m.fiM2 = std::atan2(1 - std::cos(2.0), kPi - 2.0 + std::sin(2.0));
  Result got = fast(m, CycloidSearchHint{0});
  ASSERT_FALSE(got.fault);
  EXPECT_EQ(got.m.fi2, 2.0);
  EXPECT_EQ(literal(m).steps, 0);
}

// Far below the spacing of doubles no step moves fi2: the walk could never end;
// the search reports a fault instead of hanging.
TEST(CycloidSearch, AccuracyBelowTheSpacingOfDoublesIsAFault) {
  Model m = archModel(kDefaultArch, std::ldexp(100000.0, 45));  // 45 presses of "--"
  m.fiM2 = 1.0;
  m.fi2 = CycloidSearchStart(m, m.fiM2.v);
  ASSERT_EQ(m.fi2 - 2 / m.DfiDiv, m.fi2);  // the walk stands still
  EXPECT_TRUE(fast(m, CycloidSearchHint{0}).fault);
}

// A cycloid bulging upwards (R2 < 0, which the start warns about) turns the walk
// away from the ray: it leaves the arch and would not end.
TEST(CycloidSearch, UpwardBulgeIsAFaultNotAHang) {
  Model m = archModel(Arch{"up", -2, 0, 0}, 100000);
  m.fiM2 = 0.7;
  m.fi2 = CycloidSearchStart(m, m.fiM2.v);
  EXPECT_TRUE(fast(m, CycloidSearchHint{0}).fault);
}

// fiC2 is kept from the previous evaluation where DXC2 = 0; with R2 = 0 every
// curve point is the cusp, DXC2 is always 0 and the walk's only angle is the one
// carried in.
TEST(CycloidSearch, CarriedRayAngleDecidesWhenNoneCanBeFormed) {
  Model m = archModel(Arch{"point", 0, 1, 1}, 100000);
  m.fiM2 = 0.5;
  m.fi2 = 1.0;
  m.fiC2 = 0.5 + 1e-6;  // within Dfi = 2e-5 of fiM2: stops at once
  Result got = fast(m, CycloidSearchHint{0});
  ASSERT_FALSE(got.fault);
  EXPECT_EQ(got.m.fi2, 1.0);
  EXPECT_EQ(got.m.fiC2, 0.5 + 1e-6);
  m.fiC2 = 0.9;  // far off, and no step can ever change it
  EXPECT_TRUE(fast(m, CycloidSearchHint{0}).fault);
}

// A step of the walk that lands exactly below C (DXC2 = 0) keeps the previous
// step's fiC2; the search must take that kept value just as the walk does.
TEST(CycloidSearch, WalkThroughThePointStraightBelowTheChordMiddle) {
  // DXC2 = Pi·R2 + X20 − X2f vanishes where fi − sin fi = Pi: at π plus half
  // the excess of the ten-digit Pi over π. Find an arch and a double fi at which
  // it is exactly 0 in the program's arithmetic.
  const double root = M_PI + (kPi - M_PI) / 2;
  Arch arch{"below_C", 0, 0, 0};
  double below = 0;
  for (double X20 : {0.0, 1.0, 2.5, 5.0, 7.0, 13.0})
    for (double R2 : {1.0, 1.5, 3.0, 0.7}) {
      for (double fi = root - 1e-13; below == 0 && fi < root + 1e-13; fi = std::nextafter(fi, 4.0)) {
        double X2f = (fi - std::sin(fi)) * R2 + X20;
        if (kPi * R2 + X20 - X2f == 0) below = fi, arch = Arch{"below_C", R2, X20, 0};
      }
    }
  ASSERT_NE(below, 0);
  const double u = std::nextafter(below, 4.0) - below;  // spacing near Pi
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction > 0 ? "downwards" : "upwards");
    // Dfi a whole number of spacings, so that the walk meets that double exactly.
    Model m = archModel(arch, divisorFor(1000 * u));
    ASSERT_EQ(2 / m.DfiDiv, 1000 * u);
    m.fi2 = below + direction * 500 * (1000 * u);
    // The ray direction as the program forms it for a mass at the curve point
    // 300 steps further on: |atan| of the slope, mirrored with the ten-digit
    // Pi, which makes the direction jump by Pi − π = 4.1e-10 across the
    // vertical through C, and the walk must land on the same side.
    double target = below - direction * 300 * (1000 * u);
    double X = (target - std::sin(target)) * arch.R2 + arch.X20, Y = -(1 - std::cos(target)) * arch.R2;
    double DX = kPi * arch.R2 - X + arch.X20;
    m.fiM2 = std::fabs(std::atan(-Y / DX));
    if (kPi * arch.R2 + arch.X20 < X) m.fiM2 = kPi - m.fiM2;
    m.fiC2 = 0.25;
    Result ref = literal(m, kNearSpacingLimit);
    ASSERT_FALSE(ref.fault);
    ASSERT_GT(ref.steps, 500);  // it has passed the point
    for (const auto& [name, hint] : hintsFor(m, target, X, Y)) {
      SCOPED_TRACE(name);
      expectSameWalk(ref, fast(m, hint));
    }
  }
}

// ---- in a running experiment ----

// 45 presses of "--": Dfi ≈ 5.7e-19, far below the spacing of doubles near every
// rolling angle of the arch. The step reports the fault and stepping stops.
TEST(CycloidSearchInARun, UnreachableAccuracyStopsTheRunWithTheEquationsMessage) {
  testing::Scenario s;
  s.start();
  ASSERT_TRUE(s.p.timerOn());
  s.step(5);
  for (int k = 0; k < 45; ++k) s.click(Command::DfiDown);
  s.p.clearMessages();
  s.tick();
  EXPECT_FALSE(s.p.timerOn());
  ASSERT_FALSE(s.messages().empty());
  for (const std::string& msg : s.messages()) EXPECT_EQ(msg, "Ошибка решения уравнений");
}

// 33 presses of "--": Dfi ≈ 2.3e-15, still above the spacing near the arch's
// rolling angles but some 10^12 steps of the walk per evaluation. The run goes
// on, and every evaluation ends where the walk's own rule stops it.
TEST(CycloidSearchInARun, VeryFineAccuracyStillEndsByTheWalksRule) {
  testing::Scenario s;
  s.only({2});
  s.start();
  for (int k = 0; k < 33; ++k) s.click(Command::DfiDown);
  for (int n = 0; n < 200; ++n) {
    s.step();
    ASSERT_TRUE(s.messages().empty()) << "step " << n;
    ASSERT_LT(std::fabs(s.m.fiC2.v - s.m.fiM2.v), 2 / s.m.DfiDiv.v);
  }
  EXPECT_GT(s.m.T, 0.9);
}

using testing::Scenario;

// ---- the step on a short piece of a large arch ----

// A 14.7 m drop over a 4 cm span: the arch from the cusp is a piece 0.008 rad
// long of a circle R2 ≈ 446 km, seen from the chord's middle 1.4·10⁶ m away.
Scenario& steepCycloid(Scenario& s) {
  return s.set(field::Xn, "-3.3585").set(field::Yn, "7.0149").set(field::Xk, "-3.3187").set(field::Yk, "-7.692");
}

// From the cusp the travel time on a cycloid is fiK2·√(R2/g) in a uniform field
// g; the field varies here by 5·10⁻⁶ over the drop. The run arrives at the first
// step after it, and keeps its energy.
TEST(SteepCycloid, TravelTimeAndEnergyOfTheIdealMotion) {
  Scenario s;
  steepCycloid(s).start();
  ASSERT_TRUE(s.messages().empty());
  ASSERT_GT(s.m.R2, 4e5);
  const double g = std::hypot(s.m.FXf.v, s.m.FYf.v) / s.m.m1.v;
  const double ideal = s.m.fiK2.v * std::sqrt(s.m.R2.v / g);
  s.tick(1000);
  ASSERT_GT(s.m.Tk[2], 0) << "trajectory 2 arrives";
  EXPECT_NEAR(s.m.Tk[2].v, ideal, 0.01 * ideal);
  EXPECT_NEAR(s.m.Tk[2].v, s.m.Tk[1].v, 0.01 * ideal) << "the line of the same drop is as fast here";
  EXPECT_NEAR(s.m.E[2].v, s.m.E0[2].v, 0.01 * std::abs(s.m.E0[2].v));
}

// The step is made finer there, and the buttons still halve and double it, as
// the read-out shows; on the default arch it is 2/DfiDiv to the last bit.
TEST(SteepCycloid, StepFinerThanTwoOverDfiDivAndTheButtonsStillWork) {
  Scenario d;
  d.start();
  EXPECT_EQ(CycloidSearchStep(d.m), Real(2) / d.m.DfiDiv);
  Scenario s;
  steepCycloid(s).start();
  const double step = CycloidSearchStep(s.m).v;
  // π·R2·Dfi, the error across the ray, at most 8·Dfi of the chord.
  const double chord = std::hypot(s.m.Xk.v - s.m.Xn.v, s.m.Yk.v - s.m.Yn.v);
  EXPECT_LE(std::numbers::pi * s.m.R2.v * step, 8 * chord * 2e-5 * (1 + 1e-12));
  auto shown = [&] { return readNumber(s.text(field::Dfi), {}); };  // fifteen digits
  s.tick(1);
  EXPECT_NEAR(shown(), step, step * 1e-14);
  s.click(Command::DfiDown);  // "--"
  EXPECT_NEAR(shown(), step / 2, step * 1e-14);
  s.click(Command::DfiUp);
  s.click(Command::DfiUp);  // "+" twice
  EXPECT_NEAR(shown(), step * 2, step * 1e-14);
}

// The step keeps its chord from one call to the next; models side by side, and
// an end point moved, must each get their own.
TEST(SteepCycloid, StepOfEachModelsOwnChord) {
  Scenario d;
  d.start();
  Scenario s;
  steepCycloid(s).start();
  auto byDefinition = [](const Model& m) {
    const double chord = pmath::hypot(m.Xk.v - m.Xn.v, m.Yk.v - m.Yn.v);
    return (Real(2) / m.DfiDiv).v * (8 * chord / (std::numbers::pi * m.R2.v));
  };
  const double steep = byDefinition(s.m);
  ASSERT_LT(steep, (Real(2) / s.m.DfiDiv).v);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(CycloidSearchStep(s.m).v, steep);
    EXPECT_EQ(CycloidSearchStep(d.m), Real(2) / d.m.DfiDiv);
  }
  // One coordinate of the chord at a time, each right after the step was formed.
  ASSERT_EQ(CycloidSearchStep(s.m).v, steep);
  s.m.Yn = s.m.Yn - 0.5;
  const double lower = byDefinition(s.m);
  EXPECT_NE(lower, steep);
  EXPECT_EQ(CycloidSearchStep(s.m).v, lower);
  s.m.Xk = s.m.Xk + 0.25;
  EXPECT_NE(byDefinition(s.m), lower);
  EXPECT_EQ(CycloidSearchStep(s.m).v, byDefinition(s.m));
}

// ---- the step on a huge arch ----

// A frictionless cycloid alone, from the default start down to an end point far
// off: the arch spans π·R2 ≈ 8·10⁴ m (Xk = 1e5) and 8·10⁸ m (Xk = 1e9). The
// step is scaled by 1000 m/(π·R2), so the curve point is never more than
// 1000 m·Dfi off across the ray; with the step of a small arch the jumps of the
// curve point from one step of the walk to the next pumped energy into the
// constraint, 88 J to 1 887 J and to 2·10⁶ J in 100 s.
struct HugeArch {
  const char* Xk;
  const char* Yk;
};
void PrintTo(const HugeArch& c, std::ostream* os) { *os << "Xk=" << c.Xk << " Yk=" << c.Yk; }

class HugeArchCycloid : public ::testing::TestWithParam<HugeArch> {};

TEST_P(HugeArchCycloid, KeepsItsEnergyForAHundredSeconds) {
  Scenario s;
  s.only({2}).set(field::Kj1, "0").set(field::Xk, GetParam().Xk).set(field::Yk, GetParam().Yk).start();
  ASSERT_TRUE(s.messages().empty());
  const double arch = std::numbers::pi * s.m.R2.v;
  ASSERT_GT(arch, 1e4);
  const double step = CycloidSearchStep(s.m).v;
  EXPECT_NEAR(step, 2e-5 * 1000 / arch, 1e-15 * step) << "1000 m/(π·R2) of 2/DfiDiv";
  const double E0 = s.m.E0[2].v;
  double worst = 0;
  for (int k = 0; k < 20000; ++k) {  // 100 s
    s.tick();
    worst = std::max(worst, std::abs(s.m.E[2].v - E0));
  }
  ASSERT_TRUE(s.messages().empty());
  EXPECT_NEAR(s.m.T.v, 100, 1e-9);
  EXPECT_LT(worst, 0.15 * E0);
}

INSTANTIATE_TEST_SUITE_P(Table, HugeArchCycloid, ::testing::Values(HugeArch{"1e5", "-5e4"}, HugeArch{"1e9", "-5e8"}));

// Where the short piece's scale is the smaller one it stays to the last bit,
// and an arch below a kilometre keeps 2/DfiDiv (the default race: 2/DfiDiv,
// StepFinerThanTwoOverDfiDivAndTheButtonsStillWork).
TEST(HugeArchCycloid, TheSmallerOfTheTwoScalesIsTaken) {
  Scenario s;
  steepCycloid(s).start();  // 8·L = 118 m < 1000 m: the short piece's scale
  const double chord = pmath::hypot(s.m.Xk.v - s.m.Xn.v, s.m.Yk.v - s.m.Yn.v);
  EXPECT_EQ(CycloidSearchStep(s.m).v, (Real(2) / s.m.DfiDiv).v * (8 * chord / (std::numbers::pi * s.m.R2.v)));
  Scenario k;
  k.set(field::Xk, "300").set(field::Yk, "-100").start();  // π·R2 ≈ 240 m
  ASSERT_LT(std::numbers::pi * k.m.R2.v, 1000);
  EXPECT_EQ(CycloidSearchStep(k.m), Real(2) / k.m.DfiDiv);
}

}  // namespace
}  // namespace kalvo
