// "V0": the start speed split along the start inclination of the selected guide.
#include "core/setup/start_speed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

double number(const Scenario& w, int field) { return readNumber(w.text(field), {}); }

TEST(SplitStartSpeed, AlongTheLineAfterADefaultStart) {
  Scenario w;
  w.start();
  w.set(25, "2").click(12);
  EXPECT_NEAR(number(w, 7), 1.68730, 5e-6);
  EXPECT_NEAR(number(w, 8), -1.07378, 5e-6);
  EXPECT_EQ(w.text(25), "2");
  // The four start inclinations in degrees.
  EXPECT_NEAR(number(w, 31), -32.4722, 5e-5);
  EXPECT_NEAR(number(w, 32), -89.8090, 5e-5);
  EXPECT_NEAR(number(w, 33), -89.9214, 5e-5);
  EXPECT_NEAR(number(w, 34), -90, 1e-6);
  EXPECT_EQ(w.m.V0, 2);
  EXPECT_EQ(w.m.fiV, w.m.fiV1);
}

struct OptionCase {
  const char* name;
  int option;
  Real Model::*inclination;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class SplitAlong : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SplitAlong, SelectedTrajectory) {
  Scenario w;
  w.start();
  w.set(25, "3").option(GetParam().option).click(12);
  double phi = (w.m.*GetParam().inclination).v;
  EXPECT_NEAR(w.m.VXn.v, std::cos(phi) * 3, 1e-15);
  EXPECT_NEAR(w.m.VYn.v, std::sin(phi) * 3, 1e-15);
  EXPECT_EQ(w.text(7), formatNumber(w.m.VXn.v, {}));
}

INSTANTIATE_TEST_SUITE_P(Table, SplitAlong,
                         ::testing::Values(OptionCase{"Line", 1, &Model::fiV1}, OptionCase{"Cycloid", 2, &Model::fiV2},
                                           OptionCase{"Parabola", 3, &Model::fiV3}, OptionCase{"Arc", 4, &Model::fiV4},
                                           OptionCase{"FreeUsesTheLine", 7, &Model::fiV1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A preview builds the guides as a start does: the split that follows it goes
// along the same inclinations, for every selected guide.
TEST(SplitStartSpeed, AfterAPreviewOnlyAsAfterAStart) {
  for (int option : {1, 2, 3, 4}) {
    Scenario started, previewed;
    started.start();
    previewed.click(7);
    for (Scenario* w : {&started, &previewed}) w->set(25, "3").option(option).click(12);
    EXPECT_EQ(previewed.m.VXn, started.m.VXn) << option;
    EXPECT_EQ(previewed.m.VYn, started.m.VYn) << option;
    EXPECT_NE(previewed.m.VXn, 0) << option;
  }
}

TEST(SplitStartSpeed, ZeroSpeedTakesTheTypedComponents) {
  Scenario w;
  w.set(25, "0").set(7, "3").set(8, "4").click(12);
  EXPECT_EQ(w.text(25), "5");
  // Before any start every inclination is 0: the whole speed goes along X.
  EXPECT_EQ(w.text(7), "5");
  EXPECT_EQ(w.text(8), "0");
  EXPECT_EQ(w.text(31), "0");
}

TEST(SplitStartSpeed, StandardArcSendsTheMassStraightDown) {
  Scenario w;
  w.start();
  w.set(25, "2").option(4).click(12);
  EXPECT_NEAR(w.m.VXn.v, 0, 1e-9);
  EXPECT_NEAR(w.m.VYn.v, -2, 1e-15);
}

TEST(SplitStartSpeed, TextThatDoesNotConvertChangesNothing) {
  for (auto [speed, vx] : {std::pair{"abc", "0"}, std::pair{"0", "x"}}) {
    Scenario w;
    w.set(25, speed).set(7, vx).set(8, "4");
    w.m.V0 = 7;
    w.click(12);
    EXPECT_EQ(w.messages(), std::vector<std::string>{"Введите правильно данные"});
    EXPECT_EQ(w.m.V0, 7);
    EXPECT_EQ(w.text(7), vx);
    EXPECT_EQ(w.text(25), speed);
    EXPECT_EQ(w.text(31), "");
  }
}

TEST(SplitStartSpeed, TheNextStartReadsTheSplitVelocity) {
  Scenario w;
  w.start();
  w.set(25, "2").click(12);
  w.start();
  EXPECT_NEAR(w.m.Sv[15].v, 1.68730, 5e-6) << "the free trajectory starts with the split velocity";
  EXPECT_NEAR(w.m.V0.v, 2, 1e-14);
}

}  // namespace
}  // namespace kalvo
