// The start of an experiment through the start button, on the window's defaults
// and variations of them.
#include "core/setup/start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <cstdlib>
#include <ostream>
#include <tuple>
#include <unistd.h>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

// Presses the start button on the default window or on variations of it and checks what the start
// leaves in the model, the pictures, the timer and the data file. The first tests cover a start
// that succeeds: its values, the balance of forces at the placement, energies and drawings. The
// next ones cover starts that end early, where one message must appear and no run may go on. The
// last ones compare the header record byte by byte and try data folders that cannot be written.
// Nearly every test builds a Scenario, changes some fields, starts and then inspects the model or
// the window.
constexpr const char* kBadInput = "Введите правильно данные";

// One row of the table below. The expected numbers stand beside the lambda that picks the value,
// so a new check needs only a new row.
struct ValueCase {
  const char* name;
  // A function and not a pointer to member, because the rows read plain integers, wrapped reals,
  // array elements and sums of several members.
  std::function<double(const Model&)> get;
  double expected;
  // The largest allowed difference, both ways; 0 demands exact equality, as for the free body's
  // position.
  double tolerance;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class DefaultStart : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DefaultStart, Value) {
  Scenario w;
  w.start();
  // A start that ended early would leave values of another origin in the model, so the comparison
  // is not made after a message.
  ASSERT_TRUE(w.p.messages().empty());
  const auto& c = GetParam();
  EXPECT_NEAR(c.get(w.m), c.expected, c.tolerance);
}

// Values of the program's load defaults: the Earth as mass 2, a 1 kg mass 1 with
// opposite charges, start (-9, 9), end (9, -2.455). Tolerances are the last
// published digit of each value.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultStart,
    ::testing::Values(ValueCase{"m1", [](const Model& m) { return m.m1.v; }, 1, 1e-15},
                      ValueCase{"m2", [](const Model& m) { return m.m2.v; }, 5.976e24, 1e10},
                      ValueCase{"q1", [](const Model& m) { return m.q1.v; }, -5e-4, 1e-18},
                      ValueCase{"q2", [](const Model& m) { return m.q2.v; }, 5e-4, 1e-18},
                      ValueCase{"Rz", [](const Model& m) { return m.Rz.v; }, 6.378e6, 1e-8},
                      ValueCase{"FmZ", [](const Model& m) { return m.FmZ.v; }, 9.79868, 5e-6},
                      ValueCase{"FqZ", [](const Model& m) { return m.FqZ.v; }, 5.5311e-11, 5e-16},
                      ValueCase{"LRn", [](const Model& m) { return m.LRn.v; }, 6.378009e6, 0.5},
                      ValueCase{"Fmn", [](const Model& m) { return m.Fmn.v; }, 9.79865, 5e-6},
                      ValueCase{"FXf", [](const Model& m) { return m.FXf.v; }, 1.3827e-5, 5e-10},
                      ValueCase{"FYf", [](const Model& m) { return m.FYf.v; }, -9.79865, 5e-6},
                      ValueCase{"Dev1", [](const Model& m) { return m.Dev[1].v; }, -0.0082666, 5e-8},
                      ValueCase{"X1", [](const Model& m) { return m.Sv[1].v; }, -9.0044383, 5e-8},
                      ValueCase{"Y1", [](const Model& m) { return m.Sv[6].v; }, 8.9930258, 5e-8},
                      ValueCase{"EC1_1", [](const Model& m) { return m.EC1[1].v; }, 0.034169, 5e-7},
                      ValueCase{"DevPrev1IsItsMagnitude", [](const Model& m) { return m.DevPrev[1].v; }, 0.0082666,
                                5e-8},
                      ValueCase{"Em0_5", [](const Model& m) { return m.Em0[5].v; }, 88.188, 5e-4},
                      // Independent: the work of the inverse-square attraction over 9 m above the zero level.
                      ValueCase{"Em0_5_Work", [](const Model& m) { return m.Em0[5].v; },
                                66.7e-12 * 5.976e24 * (1 / 6.378e6 - 1 / std::hypot(9.0, 6.378e6 + 9)), 1e-6},
                      ValueCase{"E0_5", [](const Model& m) { return m.E0[5].v - m.Em0[5].v - m.Eq0[5].v; }, 0, 1e-12},
                      ValueCase{"FreeX", [](const Model& m) { return m.Sv[5].v; }, -9, 0},
                      ValueCase{"FreeY", [](const Model& m) { return m.Sv[10].v; }, 9, 0},
                      ValueCase{"FreeDev", [](const Model& m) { return m.Dev[5].v; }, 0, 0},
                      ValueCase{"Time", [](const Model& m) { return m.T.v; }, 0, 0},
                      ValueCase{"StepsG", [](const Model& m) { return m.StepsG; }, 1, 0},
                      ValueCase{"Active", [](const Model& m) { return m.Active[1] + m.Active[5]; }, 2, 0},
                      ValueCase{"Rz2", [](const Model& m) { return m.Rz2.v; }, 6.378e6, 1e-8},
                      ValueCase{"MxInv", [](const Model& m) { return m.MxInv.v; }, 0.5, 0},
                      ValueCase{"Dt", [](const Model& m) { return m.Dt.v; }, 0.005, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Start, GravityAtTheZeroLevelIsTheEarths) {
  Scenario w;
  w.start();
  // g at the Earth's radius with G = 66.7e-12 and the Earth's mass
  EXPECT_NEAR(w.m.FmZ.v, 66.7e-12 * 5.976e24 / (6.378e6 * 6.378e6), 1e-12);
  // Compared exactly, so the expected value is written as the same product: the rounded product
  // may differ in its last bit from the literal 66.7e-12.
  EXPECT_EQ(w.m.Ggrav, 1e-12 * 66.7);
}

TEST(Start, PlacementBalancesTheNormalForceOnEveryGuide) {
  Scenario w;
  w.set(field::VXn, "1").set(field::VYn, "-0.5").start();  // with a start speed, so the arc's centripetal term counts
  const Model& m = w.m;
  double V0 = std::hypot(1.0, -0.5);
  // One straight-normal placement: phi is the tangent's angle, (x0, y0) the point on the guide
  // from which the body is displaced, and i the body's index in Dev and Sv.
  struct Normal {
    double phi, x0, y0;
    int i;
  };
  // The cycloid has its own start point Xn2, Yn2, while the line and the parabola begin at Xn, Yn.
  // The arc is checked separately below, since its deformation runs along the radius and carries
  // one more force.
  for (const Normal& g : {Normal{m.fi1.v, m.Xn.v, m.Yn.v, 1}, Normal{m.fiT2.v, m.Xn2.v, m.Yn2.v, 2},
                          Normal{m.fi3.v, m.Xn.v, m.Yn.v, 3}}) {
    // Elastic force C1·Dev along the normal balances the normal part of the applied force.
    double normalForce = std::cos(g.phi) * (m.FYf.v + 0) - std::sin(g.phi) * (m.FXf.v + 0);
    // For the line, phi = -32.4722 degrees and FYf = -9.79865 give about 0.84365 · -9.79865 =
    // -8.2666. Divided by the stiffness of 1000 this is the Dev of -0.0082666 in the table above.
    // The zeros added to FYf and FXf hold the place of the external force, which is 0 here.
    EXPECT_NEAR(m.C1.v * m.Dev[g.i].v, normalForce, 1e-12) << g.i;
    // The body must lie exactly |Dev| away from the guide's point, which ties the stored position
    // to the stored deformation.
    EXPECT_NEAR(std::hypot(m.Sv[g.i].v - g.x0, m.Sv[g.i + 5].v - g.y0), std::fabs(m.Dev[g.i].v), 1e-12) << g.i;
    // Sv holds five bodies per quantity: X in 1 to 5, Y in 6 to 10, the X speed in 11 to 15 and
    // the Y speed in 16 to 20. A guided body gets the typed speed as it stands, not its part along
    // the guide.
    EXPECT_EQ(m.Sv[g.i + 10].v, 1);
    EXPECT_EQ(m.Sv[g.i + 15].v, -0.5);
  }
  EXPECT_EQ(m.DevPrev[2], -m.Dev[2]);
  // The arc: radial, with the centripetal force of the start speed.
  double radial = std::cos(m.fiN4.v) * m.FXf.v + std::sin(m.fiN4.v) * m.FYf.v + m.m1.v * V0 * V0 / m.R4.v;
  // V0² is 1.25 and the mass 1 kg, so the centripetal term is 1.25 / R4. Without a start speed it
  // would vanish and a start that left it out would still pass.
  EXPECT_NEAR(m.C1.v * m.Dev[4].v, radial, 1e-12);
  // A positive Dev lies outwards along the radius; where the radius points left, its cosine is
  // negative and the body moves to a smaller X.
  EXPECT_NEAR(m.Sv[4].v, m.Xn.v + std::cos(m.fiN4.v) * m.Dev[4].v, 1e-15);
  // The arc keeps the sign of its deformation here, unlike the cycloid, whose sign is turned
  // above.
  EXPECT_EQ(m.DevPrev[4], m.Dev[4]);
  EXPECT_NEAR(m.Ev0.v, V0 * V0 / 2, 1e-15);
  // The elastic part is C1·Dev²/2 with the body's own Dev, added to the kinetic energy and both
  // potentials.
  EXPECT_NEAR(m.E0[1].v, m.Ev0.v + m.Em0[1].v + m.Eq0[1].v + m.C1.v * m.Dev[1].v * m.Dev[1].v / 2, 1e-12);
}

TEST(Start, UnselectedTrajectoryStaysAtTheStartPointButGetsItsEnergies) {
  Scenario w;
  // The start speed is set so that the zero expected in Sv[13] differs from the typed value and
  // shows that the body was left out of the placement.
  w.check(trajectoryOn(3), false).set(field::VXn, "2").start();
  EXPECT_EQ(w.m.Sv[3], -9);
  EXPECT_EQ(w.m.Sv[8], 9);
  EXPECT_EQ(w.m.Sv[13], 0);
  EXPECT_EQ(w.m.Dev[3], 0);
  EXPECT_EQ(w.m.EC1[3], 0);
  EXPECT_EQ(w.m.FX[3], 0) << "its force is not set";
  // Body 3 stands at the undisplaced start point, as the free body does, so both have the same
  // height and the same potential.
  EXPECT_NEAR(w.m.Em0[3].v, w.m.Em0[5].v, 1e-12);
  // The kinetic part, 2²/2 = 2, comes from the typed speed although the body's own speed in Sv[13]
  // is 0.
  EXPECT_NEAR(w.m.E0[3].v, 2.0 * 2.0 / 2 + w.m.Em0[3].v + w.m.Eq0[3].v, 1e-12);
}

TEST(Start, IntervalsBelowOneBecomeOne) {
  Scenario w;
  // Both a zero and a negative count are raised to 1 without a message.
  w.set(field::NCg, "0").set(field::NCf, "-5").start();
  EXPECT_EQ(w.m.NCg, 1);
  EXPECT_EQ(w.m.NCf, 1);
  Scenario v;
  // The two values work together: 2.5 would become 3 if halves were rounded up, and 3.5 would
  // become 3 if the fraction were cut off.
  v.set(field::NCg, "2.5").set(field::NCf, "3.5").start();
  EXPECT_EQ(v.m.NCg, 2) << "half to even";
  EXPECT_EQ(v.m.NCf, 4);
}

TEST(Start, GridsAreDrawnUntilTheGraphsAreCleared) {
  Scenario w;
  w.start();
  // 21 + 21 grey lines and two axes; oscillogram: zero line, six rows, six columns.
  EXPECT_EQ(w.p.picture1().counts().line, 44);
  EXPECT_EQ(w.p.picture2().counts().line, 13);
  EXPECT_EQ(w.p.picture1().counts().circle, 2) << "mass 2 and its zero level";
  w.start();
  // The counters run on over both starts, so a second full grid doubles 44 to 88.
  EXPECT_EQ(w.p.picture1().counts().line, 88) << "drawn again over the picture";
  EXPECT_EQ(w.p.picture1().counts().clear, 1) << "only the load step cleared it";
  w.click(Command::ClearGraphs);
  // The counter is taken after the click, so lines the clearing itself may draw are not held
  // against the start that follows.
  auto linesAfterClear = w.p.picture1().counts().line;
  w.start();
  EXPECT_EQ(w.p.picture1().counts().line, linesAfterClear) << "after clearing the start draws no grid";
  EXPECT_EQ(w.m.GraphsCleared, 1);
}

TEST(Start, BodiesOfThePlaneAndOfTheTwoBodyField) {
  // The calls themselves have to be kept here, since the test looks at coordinates and not only at
  // counts.
  Scenario plane(/*keepCalls=*/true);
  plane.option(kPlaneField).start();
  ASSERT_TRUE(plane.p.messages().empty());
  const auto& calls = plane.p.picture1().calls();
  // Without this check, size() - 2 would wrap around to a huge index on a shorter list.
  ASSERT_GE(calls.size(), 2u);
  const auto& line = calls[calls.size() - 2];
  EXPECT_EQ(line.kind, RecordingSurface::Kind::Line);
  // The plane lies at -Rz, drawn in the view scale MxInv = 0.5: -6378000 · 0.5 = -3189000.
  EXPECT_DOUBLE_EQ(line.b, -6.378e6 * 0.5);
  EXPECT_EQ(calls.back().c, 0.2);

  Scenario two;
  two.check(kMass3, true).start();
  ASSERT_TRUE(two.p.messages().empty());
  // Twice the two circles of a default start: each body has its own outline and zero level.
  EXPECT_EQ(two.p.picture1().counts().circle, 4);
  // Zero levels of both bodies at half their distance, Rz·sqrt(1 + KRz3²)/2.
  EXPECT_NEAR(two.m.Rz2.v, 6.378e6 * std::sqrt(5.0) / 2, 1e-6);
  EXPECT_EQ(two.m.Rz3, two.m.Rz2);
  EXPECT_EQ(two.m.m3, two.m.m2);
  // Mass 2 is centred at (0, -Rz) and mass 3 at (2·Rz, 0). From the start point (-9, 9) this gives
  // the legs 9 and Rz + 9 for the first, 2·Rz + 9 and 9 for the second.
  double d2 = std::hypot(9.0, 6.378e6 + 9), d3 = std::hypot(2 * 6.378e6 + 9, 9.0);
  double G = 66.7e-12, m2 = 5.976e24;
  // Body 1 is displaced by some millimetres, which would shift this energy by hundredths of a
  // joule. The tolerance of 1e-6 therefore also shows that Em0 is taken at the undisplaced start
  // point when mass 3 is on.
  EXPECT_NEAR(two.m.Em0[1].v, G * m2 * (1 / two.m.Rz2.v - 1 / d2) + G * m2 * (1 / two.m.Rz3.v - 1 / d3), 1e-6);
  // Em keeps the single-body start value of its own displaced position.
  EXPECT_NEAR(two.m.Em[5].v, G * m2 * (1 / 6.378e6 - 1 / d2), 1e-6);
  // The two values count from different zero levels, Rz for Em and the larger Rz2 for Em0, so they
  // must not agree.
  EXPECT_NE(two.m.Em[5], two.m.Em0[5]);
}

struct StopCase {
  const char* name;
  // Changes a window that still holds its defaults; the test itself presses start afterwards.
  std::function<void(Scenario&)> arrange;
  std::string message;
  // Tells on which side of the drawing the start ends: false for a stop before any line is drawn,
  // true for one after the grids.
  bool gridsDrawn;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StartStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(StartStop, ShowsItsMessageAndStartsNothing) {
  const auto& c = GetParam();
  Scenario w;
  c.arrange(w);
  w.start();
  // The whole list is compared, so a second message after the first would fail as well.
  ASSERT_EQ(w.messages(), std::vector<std::string>{c.message});
  EXPECT_FALSE(w.p.timerOn());
  // The window is new and had no run, so an empty file means that this start wrote no header
  // before it stopped.
  EXPECT_EQ(w.dataFileText(), "");
  EXPECT_EQ(w.p.picture1().counts().line > 0, c.gridsDrawn);
  EXPECT_EQ(w.m.StartMode, 1);
}

// The limits themselves are refused: Yn = -6378000 equals -Rz in the plane field, and Xn = 9
// equals the default Xk. The last two cases end later, with the grids already on the picture.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StartStop,
    ::testing::Values(StopCase{"PlaneFieldStartBelowThePlane",
                               [](Scenario& w) { w.option(kPlaneField).set(field::Yn, "-6378000"); },
                               "В плоском поле Yn должно быть выше -Rz", false},
                      StopCase{"StartNotLeftOfEnd", [](Scenario& w) { w.set(field::Xn, "9"); },
                               "Xn должно быть всегда меньше Xk", false},
                      StopCase{"ConstFieldAtTheCentre",
                               [](Scenario& w) {
                                 // The cycloid and the parabola are switched off so that the
                                 // field's own refusal is the one message this start deep below
                                 // the end point gives.
                                 w.option(kConstLaw)
                                     .check(trajectoryOn(2), false)
                                     .check(trajectoryOn(3), false)
                                     .set(field::Yn, "-6378000");
                               },
                               "Вариант плоского поля при Yn <= -Rz не возможен", true},
                      StopCase{"MassThreeOutsideItsField",
                               [](Scenario& w) { w.check(kMass3, true).option(kPlaneField); },
                               "При наличии m3 предусмотрен только вариант движения  в поле ))var2-", true}),
    [](const auto& test) { return std::string(test.param.name); });

// Bad texts and values that convert but cannot be used share one message. The limits are reached
// by number: 1e-300 · 10^-100 is below the smallest double and becomes 0, 10^400 is above the
// largest, and 40000 and 1e6 exceed 32767. The overlong step text is five characters plus
// kMaxNumberTextLength - 4 zeros, one more than the limit.
INSTANTIATE_TEST_SUITE_P(
    Errors, StartStop,
    ::testing::Values(
        StopCase{"NotANumber", [](Scenario& w) { w.set(field::m1, "abc"); }, kBadInput, false},
        // Every acceleration divides by m1.
        StopCase{"MassOneZero", [](Scenario& w) { w.set(field::m1, "0"); }, kBadInput, false},
        StopCase{"MassOneRoundsToZero", [](Scenario& w) { w.set(field::m1, "1e-300").set(field::ExpM, "-100"); },
                 kBadInput, false},
        StopCase{"EmptyField", [](Scenario& w) { w.set(field::Xn, ""); }, kBadInput, false},
        StopCase{"ExponentOutOfSixteenBits", [](Scenario& w) { w.set(field::ExpM, "40000"); }, kBadInput, false},
        StopCase{"HugeExponentOverflows", [](Scenario& w) { w.set(field::ExpM, "400"); }, kBadInput, false},
        StopCase{"ViewScaleZero", [](Scenario& w) { w.set(field::Mx, "0"); }, kBadInput, false},
        StopCase{"ValueScaleZero", [](Scenario& w) { w.set(field::M, "0"); }, kBadInput, false},
        StopCase{"ZeroRadiusOfTheZeroLevel", [](Scenario& w) { w.set(field::Rz, "0"); }, kBadInput, true},
        StopCase{"ZeroStiffnessWithAGuide", [](Scenario& w) { w.set(field::C1, "0"); }, kBadInput, true},
        StopCase{"StepNotANumber", [](Scenario& w) { w.set(field::Dt, "x"); }, kBadInput, true},
        StopCase{"IntervalOutOfSixteenBits", [](Scenario& w) { w.set(field::NCg, "1e6"); }, kBadInput, true},
        // A number text beyond the longest one read: however many digits it
        // has, a mistake, not a number.
        StopCase{"MassTextOfTwentyThousandDigits", [](Scenario& w) { w.set(field::m1, std::string(20000, '9')); },
                 kBadInput, false},
        StopCase{"StepTextOneCharacterTooLong",
                 [](Scenario& w) { w.set(field::Dt, "0.005" + std::string(kMaxNumberTextLength - 4, '0')); }, kBadInput,
                 true},
        StopCase{"MassOneAtTheCentreOfMassTwo",
                 [](Scenario& w) {
                   // The start point (0, -6378000) is the centre of mass 2, at distance 0, where
                   // an inverse-square attraction has no finite value. Three guides are off, so
                   // their own conditions on the start point do not decide the result.
                   w.check(trajectoryOn(2), false)
                       .check(trajectoryOn(3), false)
                       .check(trajectoryOn(4), false)
                       .set(field::Xn, "0")
                       .set(field::Yn, "-6378000");
                 },
                 kBadInput, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Only the height equals the centre's here: Xn is still -9, so the distance is the root of 9² +
// 0², which is 9 and not 0. The constant law refuses the same height in the table above.
TEST(Start, VarFieldAtTheCentreLevelGoesOn) {
  Scenario w;
  w.check(trajectoryOn(2), false).check(trajectoryOn(3), false).set(field::Yn, "-6378000").start();
  EXPECT_TRUE(w.p.messages().empty());
  EXPECT_NEAR(w.m.LRn.v, 9, 1e-9);
}

TEST(Start, AFailedRowKeepsNoRowReadBeforeIt) {
  Scenario w;
  // A scale other than the default, so that the 0.25 expected after the failed start can only come
  // from this earlier start.
  w.set(field::Mx, "4").start();
  ASSERT_EQ(w.m.MxInv, 0.25);
  w.p.setTimer(false);
  // A full copy of the model, needed because the failing start works on w.m itself.
  const Model before = w.m;
  // Mx is the text that fails. Kj is read before it and M after it, so the checks below cover a
  // value given back and a value not reached.
  w.set(field::Mx, "0").set(field::Kj, "7").set(field::Xn, "-3").set(field::M, "8");
  w.start();
  EXPECT_EQ(w.messages(), std::vector<std::string>{kBadInput});
  EXPECT_EQ(w.m.Kj, before.Kj) << "row 23 was read, and is given back";
  // Makes sure that the check above means something: it would also pass if the old Kj happened to
  // be 7.
  EXPECT_NE(w.m.Kj, 7);
  EXPECT_EQ(w.m.Xn, -9);
  EXPECT_EQ(w.m.MxInv, 0.25) << "row 24 failed: the old value stays";
  // Taking over M = 8 would have made this 1/8.
  EXPECT_EQ(w.m.MInv, 0.5) << "row 25 was not reached";
  EXPECT_EQ(w.m.Sv[5], -9) << "the state of the last start stays";
}

TEST(Start, WhileRunningRebuildsTheStateAndARefusalStopsStepping) {
  Scenario w;
  w.start();
  // Stands for a run in progress; the next start has to set the time back to 0.
  w.m.T = 3;
  w.set(field::Xn, "-4").start();
  EXPECT_TRUE(w.p.timerOn());
  EXPECT_EQ(w.m.T, 0);
  EXPECT_EQ(w.m.Sv[5], -4);
  // 20 lies to the right of the end at 9. The timer still runs from the start before, so the
  // refusal has to switch it off itself.
  w.set(field::Xn, "20").start();  // refused: no run goes on from a start that ended early
  EXPECT_FALSE(w.p.timerOn());
}

TEST(Start, PreviewModeWritesNoHeaderAndLeavesTheTimer) {
  Scenario w;
  // Called directly and not through the button, with mode 0 set by hand as the preview does it.
  w.m.StartMode = 0;
  StartExperiment(w.m, w.p);
  // The mode goes back to 1 by itself, so the next start is a real one without further
  // preparation.
  EXPECT_EQ(w.m.StartMode, 1);
  EXPECT_FALSE(w.p.timerOn());
  EXPECT_EQ(w.dataFileText(), "");
  EXPECT_EQ(w.m.Sv[5], -9) << "the state is built all the same";
  EXPECT_EQ(w.p.picture1().counts().circle, 2);
}

TEST(HeaderRecord, ExactBytesAppendedPerRealStart) {
  Scenario w;
  w.start();
  // The record shows the values after their powers of ten are applied, such as -0.0005 for q1, and
  // the line ends in a carriage return and a line feed.
  const std::string header =
      "m1= 1    m2= 5.976E+24    q1= -0.0005    q2= 0.0005    Xn= -9    Yn= 9    VXn= 0    VYn= 0    Rz= "
      "6378000\r\n";
  EXPECT_EQ(w.dataFileText(), header) << "written whether or not File is on";
  // The second start adds its line behind the first one, and only VXn differs.
  w.set(field::VXn, "0.25").start();
  EXPECT_EQ(w.dataFileText(), header +
                                  "m1= 1    m2= 5.976E+24    q1= -0.0005    q2= 0.0005    Xn= -9    Yn= 9    "
                                  "VXn= 0.25    VYn= 0    Rz= 6378000\r\n");
}

TEST(HeaderRecord, UsesTheDecimalComma) {
  Scenario w(NumberFormat{','});
  w.start();
  // No message means the start could also read the window's own comma texts, such as the one
  // checked next.
  ASSERT_TRUE(w.p.messages().empty()) << w.messages().front();
  EXPECT_EQ(w.text(field::Yk), "-2,455");
  EXPECT_NE(w.dataFileText().find("q1= -0,0005    q2= 0,0005"), std::string::npos);
}

// A data folder the start cannot write into. The message names the file and the
// reason; with "File" off the experiment runs all the same, with "File" on the
// start is refused.
struct Unwritable {
  std::string name;
  // Makes the folder for the window's data file under base; returns it, or
  // nothing when this system cannot make it unwritable (root ignores modes).
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& base)> make;
  // The end of the message, after the file's path and a colon.
  std::string reason;
};
std::ostream& operator<<(std::ostream& os, const Unwritable& c) { return os << c.name; }

// Gives each test its own folder and removes it afterwards. The parameter pairs a kind of
// unwritable folder with the state of the "File" check box.
class UnwritableDataFile : public ::testing::TestWithParam<std::tuple<Unwritable, bool>> {
 protected:
  void TearDown() override {
    std::error_code ec;
    // The owner's rights come back before the removal, since nothing inside a read-only folder can
    // be deleted. The error code keeps both calls from throwing when there is nothing to restore
    // or remove.
    std::filesystem::permissions(base, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(base, ec);
  }
  // A folder of its own, also when run as another user beside leftovers of root.
  static std::filesystem::path makeBase() {
    // mkdtemp replaces the six X in place with characters that make the name unique and creates
    // the folder, so it needs a buffer it may write to.
    std::string name = (std::filesystem::temp_directory_path() / "kalvo-unwritable-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    return name;
  }
  // Runs when gtest constructs the fixture, before the test body, so the folder exists when make
  // is called.
  std::filesystem::path base = makeBase();
};

TEST_P(UnwritableDataFile, NamesTheFileAndTheReason) {
  const auto& [c, fileOn] = GetParam();
  auto dir = c.make(base);
  if (!dir) GTEST_SKIP() << "this user can write into any folder";
  Scenario w(NumberFormat{}, *dir);
  w.check(kDataFile, fileOn).start();
  const std::string expected = "Не удаётся записать файл данных " + (*dir / "kalvo.dat").string() + ": " + c.reason;
  EXPECT_EQ(w.messages(), std::vector<std::string>{expected});
  // With "File" off the message is only a notice and the run starts; with it on the same message
  // is a refusal.
  EXPECT_EQ(w.p.timerOn(), !fileOn);
  const double T = w.m.T.v;
  // Ticks are sent by hand, also when the timer is off, so the time must stand still for a refused
  // start even then.
  for (int n = 0; n < 3; ++n) TimerTick(w.m, w.p);
  EXPECT_EQ(w.m.T > T, !fileOn) << "the experiment runs only without records";
  // The ticks must not repeat the message, neither in the run without records nor after the
  // refusal.
  EXPECT_EQ(w.messages().size(), 1u);
}

// Three kinds of folder times two states of the check box make six tests.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableDataFile,
    ::testing::Combine(
        ::testing::Values(Unwritable{"MissingFolder",
                                     [](const std::filesystem::path& base) {
                                       // Nothing is created, so even the parent of the named
                                       // folder is absent.
                                       return std::optional(base / "missing" / "folder");
                                     },
                                     "нет такой папки"},
                          Unwritable{"DataFileIsAFolder",
                                     [](const std::filesystem::path& base) {
                                       // A folder takes the data file's own name, so the place is
                                       // writable but the file cannot be opened there.
                                       std::filesystem::create_directories(base / "kalvo.dat");
                                       return std::optional(base);
                                     },
                                     "на этом месте папка"},
                          Unwritable{"ReadOnlyFolder",
                                     [](const std::filesystem::path& base) -> std::optional<std::filesystem::path> {
                                       // Replaces all rights by read and enter: the folder can be
                                       // listed and entered, but no file can be created in it.
                                       std::filesystem::permissions(base, std::filesystem::perms::owner_read |
                                                                              std::filesystem::perms::owner_exec);
                                       // Asks the system instead of looking at the user's name:
                                       // where writing is still allowed, the empty result makes
                                       // the test skip itself.
                                       if (::access(base.c_str(), W_OK) == 0) return std::nullopt;
                                       return base;
                                     },
                                     "нет доступа"}),
        ::testing::Bool()),
    [](const auto& test) { return std::get<0>(test.param).name + (std::get<1>(test.param) ? "_FileOn" : "_FileOff"); });

}  // namespace
}  // namespace kalvo
