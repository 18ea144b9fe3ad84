#include "core/setup/preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/memory_panel.h"
#include "core/print_real.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "io/data_file.h"

namespace kalvo {
namespace {

using Call = RecordingSurface::Call;
using Kind = RecordingSurface::Kind;

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);
constexpr double kPi = 3.141592654;

std::vector<Call> pointsIn(const RecordingSurface& s, Rgb colour) {
  std::vector<Call> out;
  for (const Call& c : s.calls())
    if (c.kind == Kind::Point && c.colour == colour) out.push_back(c);
  return out;
}

std::vector<Call> callsOf(const RecordingSurface& s, Kind kind) {
  std::vector<Call> out;
  for (const Call& c : s.calls())
    if (c.kind == kind) out.push_back(c);
  return out;
}

std::filesystem::path freshDir() {
  static int counter = 0;
  auto d = std::filesystem::temp_directory_path() /
           ("kalvo-preview-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// The window just opened, with its own empty data folder; the preview is pressed
// as the user presses it.
class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() : dir(freshDir()), data(dir / "kalvo.dat"), p(NumberFormat{}, &data, true) { LoadWindow(m, p); }
  ~PreviewTest() override { std::filesystem::remove_all(dir); }

  void set(TextField field, const char* text) { p.setText(field, text); }
  void guidesOnly(std::initializer_list<int> on) {
    for (int c = 1; c <= 4; ++c) p.setChecked(trajectoryOn(c), false);
    for (int c : on) p.setChecked(trajectoryOn(c), true);
  }
  void preview() {
    p.picture1().forgetCalls();
    ClickButton(m, p, Command::ShowTrajectories);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& msg : p.messages()) out.push_back(msg.text);
    return out;
  }
  // Ratio of a field-strength point: its distance from the left edge of the view.
  static double ratio(const Call& c) { return c.a + 5; }

  std::filesystem::path dir;
  DataFileSink data;
  Model m;
  MemoryPanel p;
};

// ------------------------------------------------------------ guide curves

TEST_F(PreviewTest, DrawsEndPointsLineAndGuideCurvesOfTheDefaults) {
  preview();
  ASSERT_TRUE(messages().empty());

  // Start (-9, 9) and end (9, -2.455) at Mx = 2 m/cm, after the bodies of the start.
  auto circles = callsOf(p.picture1(), Kind::Circle);
  ASSERT_GE(circles.size(), 3u);
  const Call& cn = circles[circles.size() - 3];
  const Call& ck = circles[circles.size() - 2];
  EXPECT_EQ(cn.a, -4.5);
  EXPECT_EQ(cn.b, 4.5);
  EXPECT_EQ(cn.c, 0.2);
  EXPECT_EQ(cn.colour, kInk);
  EXPECT_EQ(ck.a, 4.5);
  EXPECT_DOUBLE_EQ(ck.b, -1.2275);
  EXPECT_EQ(ck.c, 0.2);

  auto lines = callsOf(p.picture1(), Kind::Line);
  ASSERT_FALSE(lines.empty());
  const Call& line = lines.back();  // after the grids of the start
  EXPECT_EQ(line.a, -4.5);
  EXPECT_EQ(line.b, 4.5);
  EXPECT_EQ(line.c, 4.5);
  EXPECT_DOUBLE_EQ(line.d, -1.2275);
  EXPECT_EQ(line.colour, kInk);

  // Cycloid and upright parabola interleaved, 500 points each; both end at the end
  // point (the cycloid fit holds |Xk|·0.0002 = 1.8 mm, 0.9 mm of the view).
  auto ink = pointsIn(p.picture1(), kInk);
  ASSERT_EQ(ink.size(), 1000u);
  const Call& cycloidEnd = ink[998];
  const Call& parabolaEnd = ink[999];
  EXPECT_NEAR(cycloidEnd.a, 4.5, 0.001);
  EXPECT_NEAR(cycloidEnd.b, -1.2275, 1e-9);  // the height is fitted exactly
  EXPECT_NEAR(parabolaEnd.a, 4.5, 1e-12);    // x = K3·(Yk − Yn)² + Xn, a few roundings
  EXPECT_DOUBLE_EQ(parabolaEnd.b, -1.2275);
  // The first points lie a five-hundredth of the way along, not at the start.
  EXPECT_NE(ink[0].a, -4.5);
  EXPECT_DOUBLE_EQ(ink[1].b, (9 - 11.455 / 500) * 0.5);

  // Standard arc: centre (3.644917, 9), radius 12.644917, from Pi to 5.149691.
  const Call& arc = circles.back();
  EXPECT_FALSE(arc.full);
  EXPECT_NEAR(arc.a, 3.644917 * 0.5, 1e-6);  // digits as published
  EXPECT_EQ(arc.b, 4.5);
  EXPECT_NEAR(arc.c, 12.644917 * 0.5, 1e-6);
  EXPECT_EQ(arc.start, kPi);
  EXPECT_NEAR(arc.end, 5.149691, 1e-6);
}

TEST_F(PreviewTest, DrawsOnlyTheSelectedGuides) {
  guidesOnly({});
  preview();
  EXPECT_TRUE(pointsIn(p.picture1(), kInk).empty());
  auto circles = callsOf(p.picture1(), Kind::Circle);
  for (const Call& c : circles) EXPECT_TRUE(c.full);  // no arc

  guidesOnly({3});
  p.setChecked(kRotatedParabola, true);  // rotated parabola with X30 = 7
  preview();
  auto ink = pointsIn(p.picture1(), kInk);
  ASSERT_EQ(ink.size(), 500u);
  // x advances in equal steps from Xn to Xk; the curve ends at the end point.
  EXPECT_DOUBLE_EQ(ink[0].a, (-9 + 18.0 / 500) * 0.5);
  EXPECT_DOUBLE_EQ(ink.back().a, 4.5);
  EXPECT_NEAR(ink.back().b, -1.2275, 1e-12);  // through (Xk, Yk) by construction
}

TEST_F(PreviewTest, ArcWithGivenCentreIsDrawnBetweenItsExchangedAngles) {
  guidesOnly({4});
  p.setChecked(kArcCentreGiven, true);
  set(field::X40, "-5");
  preview();
  ASSERT_TRUE(messages().empty());
  const Call arc = callsOf(p.picture1(), Kind::Circle).back();  // a copy: the list is a temporary
  EXPECT_NEAR(arc.a, -2.5, 1e-12);
  EXPECT_NEAR(arc.b, -4.584331 * 0.5, 1e-6);  // digits as published
  EXPECT_NEAR(arc.c, 14.161005 * 0.5, 1e-6);
  EXPECT_NEAR(arc.start, 0.150938, 1e-6);
  EXPECT_NEAR(arc.end, 1.857160, 1e-6);
}

// Start (-9, -20), end (9, 9), centre abscissa -20: the centre lies on the
// bisector of the chord at (-20, 401/58), both points to its right. The guide
// runs counter-clockwise from the start, below right of the centre, through the
// direction 0 to the end; that piece is drawn, without a radius.
TEST_F(PreviewTest, ArcThroughTheDirectionZeroIsDrawnBetweenItsPoints) {
  guidesOnly({4});
  p.setChecked(kArcCentreGiven, true);
  set(field::X40, "-20");
  set(field::Yn, "-20");
  set(field::Yk, "9");
  preview();
  ASSERT_TRUE(messages().empty());
  const Call arc = callsOf(p.picture1(), Kind::Circle).back();  // a copy: the list is a temporary
  const double cx = -20, cy = 401.0 / 58, r = std::hypot(-9 - cx, -20 - cy);
  EXPECT_NEAR(arc.a, cx * 0.5, 1e-12);
  EXPECT_NEAR(arc.b, cy * 0.5, 1e-12);
  EXPECT_NEAR(arc.c, r * 0.5, 1e-12);
  EXPECT_GE(arc.start, 0);
  EXPECT_GE(arc.end, 0);
  // From the start point's direction to the end point's (the ten-digit Pi of
  // the set-up shifts the angles by some 1e-10).
  EXPECT_NEAR(arc.start, std::atan2(-20 - cy, -9 - cx) + 2 * std::numbers::pi, 1e-8);
  EXPECT_NEAR(arc.end, std::atan2(9 - cy, 9 - cx), 1e-8);
  EXPECT_GT(arc.start, arc.end) << "through the direction 0";
}

// ------------------------------------------------------ field-strength curve

TEST_F(PreviewTest, DefaultFieldIsANearlyVerticalLineAtRatioOneFromTheCorner) {
  preview();
  auto red = pointsIn(p.picture1(), kRed);
  auto blue = pointsIn(p.picture1(), kBlue);
  ASSERT_EQ(red.size(), 99u);
  ASSERT_EQ(blue.size(), 99u);
  for (int k = 0; k <= 98; ++k) {
    // (Rz/r)² changes by 2·10 m/Rz ≈ 3e-6 between corner and zero level.
    EXPECT_NEAR(red[k].a, -4, 4e-6) << k;
    EXPECT_NEAR(blue[k].a, -4, 4e-6) << k;
    EXPECT_EQ(red[k].b, blue[k].b);
    if (k > 0) {
      EXPECT_LT(red[k].b, red[k - 1].b);
    }
  }
  // The corner is 10 m above the zero level (5 cm of the view at Mx = 2 m/cm).
  EXPECT_NEAR(red[0].b, 5, 1e-8);  // rounding of r² at the Earth's radius
  // The last point lies on the zero-level circle 10 m left of the top, which sags
  // by 10²/(2·Rz) ≈ 8 µm there.
  EXPECT_NEAR(red[98].b, -100.0 / (2 * 6.378e6) * 0.5, 1e-8);
  EXPECT_EQ(red[98].a, -4);  // at the zero level the ratio is exactly 1
}

TEST_F(PreviewTest, ConstFieldHasRatioOneEverywhere) {
  p.select(kConstLaw);
  preview();
  auto red = pointsIn(p.picture1(), kRed);
  auto blue = pointsIn(p.picture1(), kBlue);
  ASSERT_EQ(red.size(), 99u);
  ASSERT_EQ(blue.size(), 99u);
  for (const Call& c : red) EXPECT_EQ(c.a, -4);
  for (const Call& c : blue) EXPECT_EQ(c.a, -4);
}

// With Rz = 1 m and Mx = 2 m/cm the corner (-10, 10) lies at √221 m from the
// centre (0, -1), on the line through it at cos a = 11/√221.
struct SmallBodyCase {
  const char* name;
  OptionButton degreeOption;  // "1" or "2"
  OptionButton signOption;    // "+" or "--"
  double (*law)(double r);    // ratio of the force at r to the force at Rz = 1 m
};
std::ostream& operator<<(std::ostream& os, const SmallBodyCase& c) { return os << c.name; }

class SmallBodyField : public PreviewTest, public ::testing::WithParamInterface<SmallBodyCase> {};

TEST_P(SmallBodyField, RatiosFollowTheLawAndThoseAboveTenAreLeftOut) {
  set(field::Rz, "1");
  set(field::ExpRz, "0");
  p.select(GetParam().degreeOption);
  p.select(GetParam().signOption);
  preview();
  ASSERT_TRUE(messages().empty());

  const double Lc = std::sqrt(221.0);
  std::vector<double> expectedRatio, expectedHeight;
  for (int k = 0; k <= 98; ++k) {
    double r = 1 + (Lc - 1) * (1 - k / 98.0);
    double q = GetParam().law(r);
    if (q > 10) continue;
    expectedRatio.push_back(q);
    expectedHeight.push_back((r * 11 / Lc - 1) * 0.5);
  }
  for (Rgb colour : {kRed, kBlue}) {
    auto pts = pointsIn(p.picture1(), colour);
    ASSERT_EQ(pts.size(), expectedRatio.size());
    for (size_t n = 0; n < pts.size(); ++n) {
      EXPECT_NEAR(ratio(pts[n]), expectedRatio[n], 1e-12) << n;  // a few roundings
      EXPECT_NEAR(pts[n].b, expectedHeight[n], 1e-12) << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Laws, SmallBodyField,
                         ::testing::Values(
                             // (Rz/r)²: about 0.0045 at the corner, 1 at the zero level, all drawn.
                             SmallBodyCase{"Degree2Falling", kDegree2, kFalling, [](double r) { return 1 / (r * r); }},
                             // r/Rz: about 14.87 at the corner; the points above 10 are not drawn.
                             SmallBodyCase{"Degree1Growing", kDegree1, kGrowing, [](double r) { return r; }},
                             SmallBodyCase{"Degree1Falling", kDegree1, kFalling, [](double r) { return 1 / r; }},
                             SmallBodyCase{"Degree2Growing", kDegree2, kGrowing, [](double r) { return r * r; }}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreviewTest, SmallBodyCornerRatiosAsPublished) {
  set(field::Rz, "1");
  set(field::ExpRz, "0");
  preview();
  auto red = pointsIn(p.picture1(), kRed);
  ASSERT_EQ(red.size(), 99u);
  EXPECT_NEAR(ratio(red[0]), 0.0045, 0.00005);  // published to two digits
  EXPECT_NEAR(ratio(red[98]), 1, 1e-12);
}

TEST_F(PreviewTest, WithoutChargeNoRedPointsWithoutMass2NoBluePoints) {
  set(field::q1, "0");  // q1 = 0: FqZ = 0
  preview();
  EXPECT_TRUE(pointsIn(p.picture1(), kRed).empty());
  EXPECT_EQ(pointsIn(p.picture1(), kBlue).size(), 99u);

  set(field::q1, "-5");
  set(field::m2, "0");  // m2 = 0: FmZ = 0
  preview();
  EXPECT_EQ(pointsIn(p.picture1(), kRed).size(), 99u);
  EXPECT_TRUE(pointsIn(p.picture1(), kBlue).empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(PreviewTest, PlaneFieldHeightsFallInNinetyEightEqualSteps) {
  p.select(kPlaneField);
  preview();
  ASSERT_TRUE(messages().empty());
  auto blue = pointsIn(p.picture1(), kBlue);
  ASSERT_EQ(blue.size(), 99u);
  // The corner is 10 m above the plane's zero level: 5 cm, then 5/98 cm per step.
  for (int k = 0; k <= 98; ++k)
    EXPECT_NEAR(blue[k].b, 5 * (1 - k / 98.0), 1e-8) << k;  // rounding at the Earth's radius
}

// ------------------------------------------------------------------ failures

TEST_F(PreviewTest, CoordinateTooLargeForTheViewEndsThePreview) {
  guidesOnly({1});
  set(field::Xn, "-1e39");  // the start circle 5e38 cm left of the view, beyond single precision
  preview();
  EXPECT_EQ(messages(), std::vector<std::string>{"Увеличьте масштаб изображения"});
  EXPECT_TRUE(pointsIn(p.picture1(), kRed).empty());
  EXPECT_TRUE(pointsIn(p.picture1(), kBlue).empty());
}

TEST_F(PreviewTest, WhatWasDrawnBeforeAGuideFaultStays) {
  guidesOnly({1, 4});
  p.setChecked(kArcCentreGiven, true);
  set(field::X40, "1e39");  // an arc centre beyond single precision
  preview();
  EXPECT_EQ(messages(), std::vector<std::string>{"Увеличьте масштаб изображения"});
  // The two circles and the line were drawn; the field curve was not.
  const auto& calls = p.picture1().calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 1].kind, Kind::Line);
  EXPECT_EQ(calls[calls.size() - 2].kind, Kind::Circle);
  EXPECT_EQ(calls[calls.size() - 3].kind, Kind::Circle);
  EXPECT_TRUE(pointsIn(p.picture1(), kRed).empty());
}

TEST_F(PreviewTest, FaultInTheFieldCurveShowsError) {
  // Mx = 0 before any start: the start fails on 1/Mx and leaves MxInv at 0; the
  // guide drawing collapses to the origin, the corner -5/MxInv is a division by 0.
  set(field::Mx, "0");
  preview();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Введите правильно данные", "Ошибка"}));
  EXPECT_TRUE(pointsIn(p.picture1(), kRed).empty());
}

// The preview works on a copy of the model: a refused preview draws with the
// guides of the last real start, and the model keeps them.
TEST_F(PreviewTest, RefusedStartStillDrawsWithTheGuidesOfTheLastStart) {
  ClickButton(m, p, Command::Start);
  ClickButton(m, p, Command::Stop);
  const double R2 = m.R2.v, X20 = m.X20.v;
  ASSERT_GT(R2, 0);
  preview();
  EXPECT_EQ(m.R2, R2);

  set(field::Xn, "9");  // Xn = Xk
  preview();
  EXPECT_EQ(messages(), std::vector<std::string>{"Xn должно быть всегда меньше Xk"});
  EXPECT_EQ(m.StartMode, 1);
  EXPECT_EQ(m.R2, R2);
  EXPECT_EQ(m.X20, X20);
  EXPECT_EQ(m.Xn, -9) << "the model keeps the start point of the run";

  // Both circles at the points just read, the line between them, the curves of
  // the last start and the whole field curve.
  auto circles = callsOf(p.picture1(), Kind::Circle);
  ASSERT_EQ(circles.size(), 3u);  // no bodies: the start stopped before them
  EXPECT_EQ(circles[0].a, 4.5);
  EXPECT_EQ(circles[1].a, 4.5);
  auto lines = callsOf(p.picture1(), Kind::Line);
  ASSERT_EQ(lines.size(), 1u);  // no grids either
  EXPECT_EQ(lines[0].a, 4.5);
  EXPECT_EQ(lines[0].c, 4.5);
  auto ink = pointsIn(p.picture1(), kInk);
  ASSERT_EQ(ink.size(), 1000u);
  EXPECT_NEAR(ink[998].a, 4.5, 0.001) << "the cycloid of the last start ends at its end point";
  EXPECT_EQ(pointsIn(p.picture1(), kRed).size(), 99u);
  EXPECT_EQ(pointsIn(p.picture1(), kBlue).size(), 99u);
}

TEST_F(PreviewTest, LeavesTimerAndDataFileAloneAndNeverClears) {
  p.setTimer(false);
  preview();
  EXPECT_FALSE(p.timerOn());
  EXPECT_FALSE(std::filesystem::exists(data.path()));
  EXPECT_EQ(m.StartMode, 1);
  p.setTimer(true);
  preview();
  EXPECT_TRUE(p.timerOn());
  EXPECT_TRUE(callsOf(p.picture1(), Kind::Clear).empty());
}

}  // namespace
}  // namespace kalvo
