// Guide set-ups through a real start: line, both cycloids, both parabolas, both arcs.
#include "core/setup/guides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/setup/window_fixture.h"

namespace kalvo {
namespace {

using testing::Window;

constexpr double kPi = 3.141592654;

struct GuideCase {
  const char* name;
  std::function<void(Window&)> arrange;
  std::vector<std::pair<double Model::*, double>> expected;
  double tolerance;  // the published values carry six or seven digits
};

class GuideSetUp : public ::testing::TestWithParam<GuideCase> {};

TEST_P(GuideSetUp, BuildsTheCurveThroughBothPoints) {
  const auto& c = GetParam();
  Window w;
  c.arrange(w);
  w.start();
  EXPECT_TRUE(w.p.messages().empty()) << w.p.messages().front().text;
  for (const auto& [item, value] : c.expected) EXPECT_NEAR(w.m.*item, value, c.tolerance) << value;
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, GuideSetUp,
    ::testing::Values(
        GuideCase{"Line", [](Window&) {}, {{&Model::fi1, -0.566747}, {&Model::fiV1, -0.566747}}, 1e-6},
        GuideCase{"HorizontalLine",
                  [](Window& w) { w.set(20, "9").check(2, false).check(3, false); },
                  {{&Model::fi1, 0.0}},
                  0},
        GuideCase{"StandardCycloid",
                  [](Window&) {},
                  {{&Model::fiK2, 3.142005}, {&Model::R2, 5.727500}, {&Model::fiT2, -1.567463},
                   {&Model::fiN2, 0}, {&Model::X20, -9}, {&Model::Y20, 9}, {&Model::Xn2, -9}, {&Model::Yn2, 9}},
                  1e-6},
        GuideCase{"CycloidWithEndAngle",
                  [](Window& w) { w.check(7, true).set(41, "3.1416"); },
                  {{&Model::fiN2, 0}, {&Model::R2, 5.729551}, {&Model::fiK2, 3.1416}},
                  1e-6},
        GuideCase{"StandardParabola", [](Window&) {}, {{&Model::K3, 0.1371773}, {&Model::fi3, -1.569425}}, 1e-6},
        GuideCase{"RotatedParabola",
                  [](Window& w) { w.check(13, true); },
                  {{&Model::K3, 0.04545635}, {&Model::Y30, -2.636825}, {&Model::X30, 7}},
                  1e-6},
        GuideCase{"StandardArc",
                  [](Window&) {},
                  {{&Model::X40, 3.644917}, {&Model::R4, 12.644917}, {&Model::fiN4, kPi}, {&Model::fiA4, kPi},
                   {&Model::fiB4, 5.149691}, {&Model::fiV4, -kPi / 2}},
                  1e-6},
        GuideCase{"ArcWithCentreRight",
                  [](Window& w) { w.check(12, true); },
                  {{&Model::Y40, 18.986162}, {&Model::R4, 21.464469}, {&Model::fiN4, 3.625500},
                   {&Model::fiK4, 4.665783}, {&Model::fiA4, 3.625500}, {&Model::fiB4, 4.665783},
                   {&Model::fiV4, -1.086889}},
                  1e-6},
        GuideCase{"ArcWithCentreLeftExchangesAngles",
                  [](Window& w) { w.check(12, true).set(40, "-5"); },
                  {{&Model::Y40, -4.584331}, {&Model::R4, 14.161005}, {&Model::fiN4, 1.857160},
                   {&Model::fiK4, 0.150938}, {&Model::fiA4, 0.150938}, {&Model::fiB4, 1.857160}},
                  1e-6},
        GuideCase{"ArcJustOffTheMiddle",
                  [](Window& w) { w.check(12, true).set(40, "0.0001"); },
                  {{&Model::X40, 0.0001}},
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuideSetUp, EveryGuidePassesThroughStartAndEnd) {
  Window w;
  w.start();
  const Model& m = w.m;
  auto cycloid = [&](double fi) {
    return std::pair{(fi - std::sin(fi)) * m.R2 + m.X20, m.Y20 - (1 - std::cos(fi)) * m.R2};
  };
  auto [xe, ye] = cycloid(m.fiK2);
  EXPECT_NEAR(xe, 9, 9 * 0.0002) << "relative fit tolerance";
  EXPECT_NEAR(ye, -2.455, 1e-9);
  // Standard parabola X = X30 + K3·(Y30 − Y)²
  EXPECT_NEAR(m.X30 + m.K3 * (m.Y30 - m.Yk) * (m.Y30 - m.Yk), m.Xk, 1e-9);
  EXPECT_NEAR(std::hypot(m.Xk - m.X40, m.Yk - m.Y40), m.R4, 1e-9);
  EXPECT_NEAR(std::hypot(m.Xn - m.X40, m.Yn - m.Y40), m.R4, 1e-9);
}

TEST(GuideSetUp, ReadOutsShowTheFittedValues) {
  Window w;
  w.start();
  EXPECT_EQ(w.text(14), formatNumber(w.m.R2, {}));
  EXPECT_EQ(w.text(31), "0");
  EXPECT_EQ(w.text(41), formatNumber(w.m.fiK2, {}));
  EXPECT_EQ(w.text(26), formatNumber(w.m.K3, {}));
  EXPECT_EQ(w.text(15), formatNumber(w.m.R4, {}));
  EXPECT_EQ(w.text(30), "7") << "the standard parabola does not rewrite X30";
  EXPECT_EQ(w.text(40), "10") << "the standard arc does not rewrite X40";
}

TEST(GuideSetUp, SmallEndAbscissaUsesTheAbsoluteTolerance) {
  Window w;
  w.set(19, "0.5").start();
  ASSERT_TRUE(w.p.messages().empty());
  double xEnd = (w.m.fiK2 - std::sin(w.m.fiK2)) * w.m.R2 + w.m.X20;
  EXPECT_LT(std::fabs(xEnd - 0.5), 0.0002);
  EXPECT_NE(w.m.fiK2, kPi) << "one correction is made before the first test";
}

struct RefusalCase {
  const char* name;
  std::function<void(Window&)> arrange;
  std::string message;
};

class GuideRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GuideRefusal, EndsTheStartWithItsMessage) {
  const auto& c = GetParam();
  Window w;
  c.arrange(w);
  w.start();
  ASSERT_EQ(w.messageTexts(), std::vector<std::string>{c.message});
  EXPECT_FALSE(w.p.timerOn());
  EXPECT_EQ(w.dataFile(), "") << "a refused start writes no header";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuideRefusal,
    ::testing::Values(
        RefusalCase{"CycloidEndAboveStart", [](Window& w) { w.set(20, "10"); }, std::string(kCycloidRefusal)},
        RefusalCase{"CycloidLevelEnds", [](Window& w) { w.set(20, "9"); }, std::string(kCycloidRefusal)},
        RefusalCase{"ParabolaEndAboveStart",
                    [](Window& w) { w.check(2, false).set(20, "10"); },
                    std::string(kParabolaBelow)},
        RefusalCase{"RotatedParabolaVertexLeftOfMiddle",
                    [](Window& w) { w.check(13, true).set(30, "0"); },
                    std::string(kParabolaVertex)},
        RefusalCase{"ArcLevelEnds",
                    [](Window& w) { w.check(2, false).check(3, false).check(12, true).set(20, "9"); },
                    std::string(kArcLevel)},
        RefusalCase{"ArcCentreAtTheMiddle",
                    [](Window& w) { w.check(12, true).set(40, "0.00009"); },
                    std::string(kArcMiddle)},
        RefusalCase{"StandardParabolaLevelEndsIsAnArithmeticFault",
                    [](Window& w) { w.check(2, false).set(20, "9"); },
                    "Введите правильно данные"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuideRefusal, CycloidEndAboveStartRefusesWithoutAFit) {
  Window w;
  w.set(20, "10").start();
  EXPECT_EQ(w.m.fiKt2, 0) << "no trial angle was tried";
}

TEST(GuideRefusal, LevelEndsTryTheFullTwentyThousandCorrections) {
  Window w;
  w.set(20, "9").start();
  EXPECT_EQ(w.m.R2, 0) << "the radius that fixes the height is 0 for level ends";
  // 20001 corrections of g·(Xk − X2f)/|Xk| = 0.001·18/9 each, from Pi
  EXPECT_NEAR(w.m.fiKt2, kPi + 20001 * 0.002, 1e-6);
}

TEST(CycloidWarnings, ExactTexts) {
  EXPECT_EQ(kCycloidW1,
            " Если хотите получить для 2-ой траектории циклоиду прогнутую вниз то\r\nУВЕЛИЧЬТЕ конечное значение "
            "угла fiK циклоиды или\r\nУВЕЛИЧЬТЕ конечное значение ординаты Yk2");
  EXPECT_TRUE(kCycloidW2.starts_with(" Если"));
  EXPECT_TRUE(kCycloidW2.ends_with("Yk2 "));
  EXPECT_NE(kCycloidW2.find("\r\n               если Yk2 примерно равно Yn2\r\n"), std::string_view::npos);
}

TEST(CycloidWarnings, UpwardBulgeWarnsAndTheStartGoesOn) {
  Window w;
  w.check(7, true).set(41, "1").start();
  ASSERT_EQ(w.messageTexts(), std::vector<std::string>{std::string(kCycloidW1)});
  EXPECT_LE(w.m.R2, 0);
  EXPECT_TRUE(w.p.timerOn());
  EXPECT_EQ(w.text(41), formatNumber(w.m.fiK2, {}));
}

TEST(CycloidWarnings, UnconvergedEndAngleFitKeepsTheLastStartsCycloid) {
  Window w;
  w.start();  // a standard cycloid first
  const Model before = w.m;
  w.p.clearMessages();
  w.check(7, true).set(41, "5").start();
  ASSERT_EQ(w.messageTexts(), std::vector<std::string>{std::string(kCycloidW2)});
  EXPECT_TRUE(w.p.timerOn()) << "the start goes on";
  EXPECT_NE(w.m.fiN2, before.fiN2) << "fiN2 keeps its last trial value";
  for (double Model::*item : {&Model::X20, &Model::Y20, &Model::Xn2, &Model::Yn2, &Model::fiT2, &Model::fiV2})
    EXPECT_EQ(w.m.*item, before.*item);
  EXPECT_EQ(w.text(41), "5") << "the read-outs keep what they showed";
  EXPECT_EQ(w.m.K3, before.K3) << "the parabola was built as before";
}

}  // namespace
}  // namespace kalvo
