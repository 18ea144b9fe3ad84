// Guide set-ups through a real start: line, both cycloids, both parabolas, both arcs.
#include "core/setup/guides.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <numbers>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

constexpr double kPi = 3.141592654;

struct GuideCase {
  const char* name;
  std::function<void(Scenario&)> arrange;
  std::vector<std::pair<Real Model::*, double>> expected;
  double tolerance;  // the published values carry six or seven digits
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const GuideCase& c, std::ostream* os) { *os << c.name; }

class GuideSetUp : public ::testing::TestWithParam<GuideCase> {};

TEST_P(GuideSetUp, BuildsTheCurveThroughBothPoints) {
  const auto& c = GetParam();
  Scenario w;
  c.arrange(w);
  w.start();
  EXPECT_TRUE(w.p.messages().empty()) << w.p.messages().front().text;
  for (const auto& [item, value] : c.expected) EXPECT_NEAR((w.m.*item).v, value, c.tolerance) << value;
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, GuideSetUp,
    ::testing::Values(
        GuideCase{"Line", [](Scenario&) {}, {{&Model::fi1, -0.566747}, {&Model::fiV1, -0.566747}}, 1e-6},
        GuideCase{
            "HorizontalLine",
            [](Scenario& w) { w.set(field::Yk, "9").check(trajectoryOn(2), false).check(trajectoryOn(3), false); },
            {{&Model::fi1, 0.0}},
            0},
        GuideCase{"StandardCycloid",
                  [](Scenario&) {},
                  {{&Model::fiK2, 3.142005},
                   {&Model::R2, 5.727500},
                   {&Model::fiT2, -1.567463},
                   {&Model::fiN2, 0},
                   {&Model::X20, -9},
                   {&Model::Y20, 9},
                   {&Model::Xn2, -9},
                   {&Model::Yn2, 9}},
                  1e-6},
        GuideCase{"CycloidWithEndAngle",
                  [](Scenario& w) { w.check(kCycloidEndAngle, true).set(field::fiK2, "3.1416"); },
                  {{&Model::fiN2, 0}, {&Model::R2, 5.729551}, {&Model::fiK2, 3.1416}},
                  1e-6},
        GuideCase{"StandardParabola", [](Scenario&) {}, {{&Model::K3, 0.1371773}, {&Model::fi3, -1.569425}}, 1e-6},
        GuideCase{"RotatedParabola",
                  [](Scenario& w) { w.check(kRotatedParabola, true); },
                  {{&Model::K3, 0.04545635}, {&Model::Y30, -2.636825}, {&Model::X30, 7}},
                  1e-6},
        GuideCase{"StandardArc",
                  [](Scenario&) {},
                  {{&Model::X40, 3.644917},
                   {&Model::R4, 12.644917},
                   {&Model::fiN4, kPi},
                   {&Model::fiA4, kPi},
                   {&Model::fiB4, 5.149691},
                   {&Model::fiV4, -kPi / 2}},
                  1e-6},
        GuideCase{"ArcWithCentreRight",
                  [](Scenario& w) { w.check(kArcCentreGiven, true); },
                  {{&Model::Y40, 18.986162},
                   {&Model::R4, 21.464469},
                   {&Model::fiN4, 3.625500},
                   {&Model::fiK4, 4.665783},
                   {&Model::fiA4, 3.625500},
                   {&Model::fiB4, 4.665783},
                   {&Model::fiV4, -1.086889}},
                  1e-6},
        GuideCase{"ArcWithCentreLeftExchangesAngles",
                  [](Scenario& w) { w.check(kArcCentreGiven, true).set(field::X40, "-5"); },
                  {{&Model::Y40, -4.584331},
                   {&Model::R4, 14.161005},
                   {&Model::fiN4, 1.857160},
                   {&Model::fiK4, 0.150938},
                   {&Model::fiA4, 0.150938},
                   {&Model::fiB4, 1.857160}},
                  1e-6},
        GuideCase{"ArcJustOffTheMiddle",
                  [](Scenario& w) { w.check(kArcCentreGiven, true).set(field::X40, "0.0001"); },
                  {{&Model::X40, 0.0001}},
                  0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GuideSetUp, EveryGuidePassesThroughStartAndEnd) {
  Scenario w;
  w.start();
  const Model& m = w.m;
  auto cycloid = [&](double fi) {
    return std::pair{(fi - std::sin(fi)) * m.R2.v + m.X20.v, m.Y20.v - (1 - std::cos(fi)) * m.R2.v};
  };
  auto [xe, ye] = cycloid(m.fiK2.v);
  EXPECT_NEAR(xe, 9, 9 * 0.0002) << "relative fit tolerance";
  EXPECT_NEAR(ye, -2.455, 1e-9);
  // Standard parabola X = X30 + K3·(Y30 − Y)²
  EXPECT_NEAR(m.X30.v + m.K3.v * (m.Y30.v - m.Yk.v) * (m.Y30.v - m.Yk.v), m.Xk.v, 1e-9);
  EXPECT_NEAR(std::hypot(m.Xk.v - m.X40.v, m.Yk.v - m.Y40.v), m.R4.v, 1e-9);
  EXPECT_NEAR(std::hypot(m.Xn.v - m.X40.v, m.Yn.v - m.Y40.v), m.R4.v, 1e-9);
}

TEST(GuideSetUp, ReadOutsShowTheFittedValues) {
  Scenario w;
  w.start();
  EXPECT_EQ(w.text(field::R2), formatNumber(w.m.R2.v, {}));
  EXPECT_EQ(w.text(field::outX), "0");
  EXPECT_EQ(w.text(field::fiK2), formatNumber(w.m.fiK2.v, {}));
  EXPECT_EQ(w.text(field::K3), formatNumber(w.m.K3.v, {}));
  EXPECT_EQ(w.text(field::R4), formatNumber(w.m.R4.v, {}));
  EXPECT_EQ(w.text(field::X30), "7") << "the standard parabola does not rewrite X30";
  EXPECT_EQ(w.text(field::X40), "10") << "the standard arc does not rewrite X40";
}

TEST(GuideSetUp, SmallEndAbscissaUsesTheAbsoluteTolerance) {
  Scenario w;
  w.set(field::Xk, "0.5").start();
  ASSERT_TRUE(w.p.messages().empty());
  double xEnd = (w.m.fiK2.v - std::sin(w.m.fiK2.v)) * w.m.R2.v + w.m.X20.v;
  EXPECT_LT(std::fabs(xEnd - 0.5), 0.0002);
  EXPECT_NE(w.m.fiK2, kPi) << "one correction is made before the first test";
}

// The standard cycloid through any end point below and right of the start: the
// step-by-step correction where it reaches the end within 0.0002 of the chord's
// horizontal span, a bisection of the end angle otherwise.
struct ArchCase {
  const char* name;
  double Xn, Yn, Xk, Yk;
  double angle;  // the end rolling angle, where known from elsewhere
  double angleTol;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const ArchCase& c, std::ostream* os) { *os << c.name; }

class StandardCycloidFit : public ::testing::TestWithParam<ArchCase> {};

TEST_P(StandardCycloidFit, ReachesTheEndPointWithinTheChordTolerance) {
  const ArchCase& c = GetParam();
  Scenario w;
  auto text = [](double v) { return formatNumber(v, {}); };
  w.set(field::Xn, text(c.Xn)).set(field::Yn, text(c.Yn)).set(field::Xk, text(c.Xk)).set(field::Yk, text(c.Yk));
  w.check(trajectoryOn(3), false).check(trajectoryOn(4), false).start();
  ASSERT_TRUE(w.p.messages().empty()) << w.p.messages().front().text;
  const Model& m = w.m;
  EXPECT_EQ(m.fiN2, 0);
  EXPECT_EQ(m.X20, c.Xn);
  EXPECT_EQ(m.Y20, c.Yn);
  EXPECT_GT(m.R2, 0);
  EXPECT_GT(m.fiK2, 0);
  EXPECT_LT(m.fiK2, 2 * std::numbers::pi);
  const double x = (m.fiK2.v - std::sin(m.fiK2.v)) * m.R2.v + m.X20.v;
  const double y = m.Y20.v - (1 - std::cos(m.fiK2.v)) * m.R2.v;
  EXPECT_LE(std::fabs(x - c.Xk), 0.0002 * (c.Xk - c.Xn));
  EXPECT_NEAR(y, c.Yk, 1e-9 * std::max(1.0, std::fabs(c.Yk)));  // the radius fixes the height
  if (c.angleTol > 0) {
    EXPECT_NEAR(m.fiK2.v, c.angle, c.angleTol);
  }
  EXPECT_EQ(w.text(field::fiK2), formatNumber(m.fiK2.v, {}));
}

INSTANTIATE_TEST_SUITE_P(Ends, StandardCycloidFit,
                         ::testing::Values(
                             // Refused by the correction alone after 20 000 steps; the arch exists, its
                             // rolling angle about 2.99 rad.
                             ArchCase{"SmallChordAcrossTheOrigin", -0.5, 0.4, 0.5, -0.3, 2.99, 0.005},
                             // The relative tolerance of the correction let the first trial pass, 8 m
                             // beyond the end of a 10 m chord.
                             ArchCase{"ShortChordFarFromTheOrigin", 99990, 9, 100000, -2.455, 0, 0},
                             ArchCase{"ShortChordFarLeft", -100000, 9, -99990, -2.455, 0, 0},
                             // Span 36 times the drop: the arch ends close to its second cusp.
                             ArchCase{"WideShallowArch", -9, 0.5, 9, 0, 0, 0},
                             // Span a thousandth of the drop: the arch ends just after its cusp.
                             ArchCase{"SteepDrop", -9, 9, -8.99, -2.455, 0, 0},
                             // The default drop and span, where the correction holds: its published angle.
                             ArchCase{"Defaults", -9, 9, 9, -2.455, 3.142005, 1e-6}),
                         [](const auto& test) { return std::string(test.param.name); });

// The line's evaluations take sin, cos and tan of fi1 from the model, where the
// start forms them with fi1: they are those of fi1 to the bit after every start,
// also one that leaves the line out and so keeps its angle, and those of the
// angle 0 before any, for a line switched on during a run.
TEST(LineSetUp, TheTrigonometryOfTheLineIsThatOfItsAngle) {
  auto bits = [](Real v) { return std::bit_cast<uint64_t>(v.v); };
  auto expectTrigonometryOfFi1 = [&](const Model& m, const char* when) {
    // The model's own sin, cos and tan, which the line's evaluations used to call.
    EXPECT_EQ(bits(m.fi1Trig.sinFi1), bits(sin(m.fi1))) << when;
    EXPECT_EQ(bits(m.fi1Trig.cosFi1), bits(cos(m.fi1))) << when;
    EXPECT_EQ(bits(m.fi1Trig.tanFi1), bits(tan(m.fi1))) << when;
  };
  Scenario s;
  expectTrigonometryOfFi1(s.m, "before any start");
  s.start();
  expectTrigonometryOfFi1(s.m, "default start");
  s.set(field::Yk, "-3").start();
  ASSERT_NE(s.m.fi1, -0.566747);
  expectTrigonometryOfFi1(s.m, "steeper line");
  const Real fi1 = s.m.fi1;
  s.set(field::Yk, "-1").check(trajectoryOn(1), false).start();
  EXPECT_EQ(s.m.fi1, fi1) << "no line in this run: its angle stays";
  expectTrigonometryOfFi1(s.m, "line left out");
}

// After W2 the cycloid's values belong to no cycloid through these points:
// trajectory 2 sits the run out, as if its box were off, the others run.
TEST(CycloidWarnings, AfterTheUnconvergedFitTheCycloidTakesNoPartInTheRun) {
  Scenario w(/*keepCalls=*/true);
  w.check(kCycloidEndAngle, true).set(field::Yk, "9").check(trajectoryOn(3), false).check(kDataFile, true);
  w.p.select(trajectoryShown(2));  // the cycloid selected for read-outs and records
  w.start();
  ASSERT_EQ(w.messages(), std::vector<std::string>{messageText(MessageId::CycloidW2)});
  ASSERT_TRUE(w.p.timerOn());
  for (int n = 0; n < 50; ++n) TimerTick(w.m, w.p);
  EXPECT_EQ(w.messages().size(), 1u);
  const Model& m = w.m;
  EXPECT_EQ(m.Sv[2], -9) << "not placed, not moved";
  EXPECT_EQ(m.Sv[7], 9);
  EXPECT_EQ(m.Sv[12], 0);
  EXPECT_EQ(m.Sv[17], 0);
  EXPECT_EQ(m.Lt[2], 0) << "not measured";
  EXPECT_GT(m.Lt[1], 0) << "the line runs as usual";
  const Rgb cycloidBlue = rgb(0, 0, 255);
  for (const RecordingSurface* s : {&w.p.picture1(), &w.p.picture2()})
    for (const auto& call : s->calls()) EXPECT_NE(call.colour, cycloidBlue) << "not drawn";
  EXPECT_EQ(w.dataFileText().find("T= "), std::string::npos) << "not recorded";

  // Nor does a preview draw it.
  w.p.picture1().forgetCalls();
  ClickButton(w.m, w.p, Command::ShowTrajectories);
  for (const auto& call : w.p.picture1().calls())
    EXPECT_FALSE(call.kind == RecordingSurface::Kind::Point && call.colour == kInk) << "no cycloid curve";
}

struct RefusalCase {
  const char* name;
  std::function<void(Scenario&)> arrange;
  std::string message;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class GuideRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GuideRefusal, EndsTheStartWithItsMessage) {
  const auto& c = GetParam();
  Scenario w;
  c.arrange(w);
  w.start();
  ASSERT_EQ(w.messages(), std::vector<std::string>{c.message});
  EXPECT_FALSE(w.p.timerOn());
  EXPECT_EQ(w.dataFileText(), "") << "a refused start writes no header";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuideRefusal,
    ::testing::Values(RefusalCase{"CycloidEndAboveStart", [](Scenario& w) { w.set(field::Yk, "10"); },
                                  messageText(MessageId::CycloidRefusal)},
                      RefusalCase{"CycloidLevelEnds", [](Scenario& w) { w.set(field::Yk, "9"); },
                                  messageText(MessageId::CycloidRefusal)},
                      RefusalCase{"ParabolaEndAboveStart",
                                  [](Scenario& w) { w.check(trajectoryOn(2), false).set(field::Yk, "10"); },
                                  messageText(MessageId::ParabolaBelow)},
                      RefusalCase{"RotatedParabolaVertexLeftOfMiddle",
                                  [](Scenario& w) { w.check(kRotatedParabola, true).set(field::X30, "0"); },
                                  messageText(MessageId::ParabolaVertex)},
                      RefusalCase{"ArcLevelEnds",
                                  [](Scenario& w) {
                                    w.check(trajectoryOn(2), false)
                                        .check(trajectoryOn(3), false)
                                        .check(kArcCentreGiven, true)
                                        .set(field::Yk, "9");
                                  },
                                  messageText(MessageId::ArcLevel)},
                      RefusalCase{"ArcCentreAtTheMiddle",
                                  [](Scenario& w) { w.check(kArcCentreGiven, true).set(field::X40, "0.00009"); },
                                  messageText(MessageId::ArcMiddle)},
                      RefusalCase{"StandardParabolaLevelEndsIsAnArithmeticFault",
                                  [](Scenario& w) { w.check(trajectoryOn(2), false).set(field::Yk, "9"); },
                                  "Введите правильно данные"},
                      // Ends apart that no arch through them resolves in doubles:
                      // numbers the program cannot hold, not level ends.
                      RefusalCase{"CycloidStartAtTheEdgeOfTheDoubles", [](Scenario& w) { w.set(field::Xn, "-1e308"); },
                                  messageText(MessageId::BadInput)},
                      RefusalCase{"CycloidEndAtTheEdgeOfTheDoubles", [](Scenario& w) { w.set(field::Xk, "1e308"); },
                                  messageText(MessageId::BadInput)},
                      RefusalCase{"CycloidHeightsAtTheEdgeOfTheDoubles",
                                  [](Scenario& w) { w.set(field::Yn, "1e308").set(field::Yk, "-1e308"); },
                                  messageText(MessageId::BadInput)},
                      RefusalCase{"CycloidSpanTooLongForItsDrop", [](Scenario& w) { w.set(field::Xn, "-1e20"); },
                                  messageText(MessageId::BadInput)},
                      RefusalCase{"CycloidDropBelowTheHeightsRounding",
                                  [](Scenario& w) { w.set(field::Yk, "8.9999999999999"); },
                                  messageText(MessageId::BadInput)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GuideRefusal, CycloidEndAboveStartRefusesWithoutAFit) {
  Scenario w;
  w.set(field::Yk, "10").start();
  EXPECT_EQ(w.m.fiKt2, 0) << "no trial angle was tried";
}

// With a given end angle the arch starts below its cusp: it runs through the end
// point at fiK2 exactly and through the start point at fiN2 within a hundredth of
// the height difference (the fit stops within 0.005 of it, then the radius is
// made exact in the horizontal span).
TEST(GuideSetUpGeometry, CycloidWithEndAngleRunsThroughBothPoints) {
  for (const char* fiK : {"2.5", "3", "3.1416"}) {
    Scenario w;
    w.check(kCycloidEndAngle, true).set(field::fiK2, fiK).start();
    ASSERT_TRUE(w.messages().empty()) << fiK;
    const Model& m = w.m;
    auto x = [&](double fi) { return m.X20.v + m.R2.v * (fi - std::sin(fi)); };
    auto y = [&](double fi) { return m.Y20.v - m.R2.v * (1 - std::cos(fi)); };
    EXPECT_GT(m.R2, 0) << fiK;
    EXPECT_NEAR(x(m.fiK2.v), 9, 1e-9) << fiK;
    EXPECT_NEAR(y(m.fiK2.v), -2.455, 1e-9) << fiK;
    EXPECT_NEAR(x(m.fiN2.v), -9, 1e-9) << fiK;
    EXPECT_NEAR(y(m.fiN2.v), 9, 0.01 * 11.455) << fiK;
    EXPECT_NEAR(m.Xn2.v, x(m.fiN2.v), 1e-12) << fiK;
    EXPECT_NEAR(m.Yn2.v, y(m.fiN2.v), 1e-12) << fiK;
  }
}

// Y = Y30 + K3·(X − X30)² through both points with X30 = 7: K3 = 11.455/(16² − 2²),
// and the mass starts along its tangent, slope 2·K3·(Xn − X30), within the
// secant's 0.01 m.
TEST(GuideSetUpGeometry, RotatedParabolaStartsAlongItsTangent) {
  Scenario w;
  w.check(kRotatedParabola, true).start();
  const double K3 = 11.455 / (16.0 * 16.0 - 2.0 * 2.0);
  EXPECT_NEAR(w.m.K3.v, K3, 1e-12);
  EXPECT_NEAR(w.m.fi3.v, std::atan(2 * K3 * (-9 - 7)), 1e-3);
  EXPECT_EQ(w.m.fiV3, w.m.fi3);
}

// The standard arc drawn from the start (its leftmost point, angle Pi) to the end
// point's own polar angle about the centre, on either side of the centre.
TEST(GuideSetUpGeometry, StandardArcEndsAtTheEndPointsPolarAngle) {
  for (const char* Xk : {"9", "0", "-5"}) {
    Scenario w;
    w.set(field::Xk, Xk).check(trajectoryOn(3), false).start();
    ASSERT_TRUE(w.messages().empty()) << Xk;
    const Model& m = w.m;
    ASSERT_NE(m.X40, m.Xk);
    const double angle = std::atan2(m.Yk.v - m.Y40.v, m.Xk.v - m.X40.v) + 2 * std::numbers::pi;
    EXPECT_NEAR(m.fiB4.v, angle, 1e-9) << Xk;
    EXPECT_EQ(m.fiA4, m.Pi) << Xk;
  }
}

// An arc whose given centre lies straight below the start point: the start's polar
// angle is Pi/2, the end's its own direction from the centre.
TEST(GuideSetUpGeometry, ArcCentreStraightBelowTheStart) {
  Scenario w;
  w.check(kArcCentreGiven, true).set(field::X40, "-9").start();
  ASSERT_TRUE(w.messages().empty());
  const Model& m = w.m;
  ASSERT_LT(m.Y40, m.Yn);
  EXPECT_EQ(m.fiN4, m.Pi / 2);
  const double end = std::atan2(m.Yk.v - m.Y40.v, m.Xk.v - m.X40.v);
  EXPECT_NEAR(m.fiK4.v, end, 1e-9);
  EXPECT_NEAR(m.R4.v, std::hypot(m.Xk.v - m.X40.v, m.Yk.v - m.Y40.v), 1e-9);
}

TEST(GuideRefusal, LevelEndsTryTheFullTwentyThousandCorrections) {
  // The refused start leaves the model as it was: the set-up itself is asked.
  Scenario w;
  w.m.Xn = -9;
  w.m.Yn = 9;
  w.m.Xk = 9;
  w.m.Yk = 9;
  try {
    SetUpCycloid(w.m, w.p);
    ADD_FAILURE() << "level ends build no cycloid";
  } catch (const kalvo::GuideRefusal& r) {
    EXPECT_EQ(r.id, MessageId::CycloidRefusal);
  } catch (const Fault& f) {
    ADD_FAILURE() << f.what();
  }
  EXPECT_EQ(w.m.R2, 0) << "the radius that fixes the height is 0 for level ends";
  // 20001 corrections of g·(Xk − X2f)/|Xk| = 0.001·18/9 each, from Pi
  EXPECT_NEAR(w.m.fiKt2.v, kPi + 20001 * 0.002, 1e-6);
}

TEST(CycloidWarnings, ExactTexts) {
  const std::string w1 = messageText(MessageId::CycloidW1), w2 = messageText(MessageId::CycloidW2);
  EXPECT_EQ(w1,
            " Если хотите получить для 2-ой траектории циклоиду прогнутую вниз то\r\nУВЕЛИЧЬТЕ конечное значение "
            "угла fiK циклоиды или\r\nУВЕЛИЧЬТЕ конечное значение ординаты Yk2");
  EXPECT_TRUE(w2.starts_with(" Если"));
  EXPECT_TRUE(w2.ends_with("Yk2 "));
  EXPECT_NE(w2.find("\r\n               если Yk2 примерно равно Yn2\r\n"), std::string::npos);
}

TEST(CycloidWarnings, UpwardBulgeWarnsAndTheStartGoesOn) {
  Scenario w;
  w.check(kCycloidEndAngle, true).set(field::fiK2, "1").start();
  ASSERT_EQ(w.messages(), std::vector<std::string>{messageText(MessageId::CycloidW1)});
  EXPECT_LE(w.m.R2, 0);
  EXPECT_TRUE(w.p.timerOn());
  EXPECT_EQ(w.text(field::fiK2), formatNumber(w.m.fiK2.v, {}));
}

// After W1 trajectory 2 takes no part in the run; the others run exactly as they
// would with trajectory 2 switched off.
TEST(CycloidWarnings, UpwardBulgeLeavesTrajectoryTwoOutOfTheRun) {
  Scenario bent, without;
  bent.check(kCycloidEndAngle, true).set(field::fiK2, "1").check(kDataFile, true).start();
  without.check(kCycloidEndAngle, true)
      .set(field::fiK2, "1")
      .check(kDataFile, true)
      .check(trajectoryOn(2), false)
      .start();
  bent.p.clearMessages();
  bent.tick(600);
  without.tick(600);
  EXPECT_TRUE(bent.messages().empty()) << bent.messages().front();
  EXPECT_TRUE(bent.p.timerOn());
  EXPECT_EQ(bent.m.Excluded[2], 1);
  EXPECT_EQ(bent.m.Tk[2], 0);
  for (int i : {1, 3, 4}) {
    EXPECT_GT(bent.m.Tk[i], 0) << i;
    EXPECT_EQ(bent.m.Tk[i], without.m.Tk[i]) << i;
    EXPECT_EQ(bent.m.E[i], without.m.E[i]) << i;
  }
  EXPECT_EQ(bent.dataFileText(), without.dataFileText());
}

TEST(CycloidWarnings, UnconvergedEndAngleFitKeepsTheLastStartsCycloid) {
  Scenario w;
  w.start();  // a standard cycloid first
  const Model before = w.m;
  w.p.clearMessages();
  w.check(kCycloidEndAngle, true).set(field::fiK2, "5").start();
  ASSERT_EQ(w.messages(), std::vector<std::string>{messageText(MessageId::CycloidW2)});
  EXPECT_TRUE(w.p.timerOn()) << "the start goes on";
  EXPECT_NE(w.m.fiN2, before.fiN2) << "fiN2 keeps its last trial value";
  for (Real Model::*item : {&Model::X20, &Model::Y20, &Model::Xn2, &Model::Yn2, &Model::fiT2, &Model::fiV2})
    EXPECT_EQ(w.m.*item, before.*item);
  EXPECT_EQ(w.text(field::fiK2), "5") << "the read-outs keep what they showed";
  EXPECT_EQ(w.m.K3, before.K3) << "the parabola was built as before";
}

}  // namespace
}  // namespace kalvo
