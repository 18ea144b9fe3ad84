// "V0": the start speed split along the start inclination of the selected guide.
#include "core/setup/start_speed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

// Checks the command that takes the total speed typed in Dn and splits it into VXn and VYn along
// the start inclination of the selected trajectory. The inclinations come from a start or a
// preview, so most tests run one of these first, then type a speed and click. Results are read
// both from the model and from the window's texts, which number converts back with the default
// format.
double number(const Scenario& w, TextField field) { return readNumber(w.text(field), {}); }

TEST(SplitStartSpeed, AlongTheLineAfterADefaultStart) {
  Scenario w;
  w.start();
  w.set(field::Dn, "2").click(Command::V0);
  // The default line falls 11.455 over a run of 18, an angle of atan(-0.636389) = -32.4722
  // degrees; 2·cos of it gives 1.68730 and 2·sin gives -1.07378.
  EXPECT_NEAR(number(w, field::VXn), 1.68730, 5e-6);
  EXPECT_NEAR(number(w, field::VYn), -1.07378, 5e-6);
  EXPECT_EQ(w.text(field::Dn), "2");
  // The four start inclinations in degrees.
  EXPECT_NEAR(number(w, field::outX), -32.4722, 5e-5);
  EXPECT_NEAR(number(w, field::outVX), -89.8090, 5e-5);
  EXPECT_NEAR(number(w, field::outFX), -89.9214, 5e-5);
  EXPECT_NEAR(number(w, field::outFm), -90, 1e-6);
  EXPECT_EQ(w.m.V0, 2);
  EXPECT_EQ(w.m.fiV, w.m.fiV1);
}

struct OptionCase {
  const char* name;
  OptionButton option;
  // A pointer to member lets the test read the expected angle from the model after the start has
  // formed it, so no angle is written into the table.
  Real Model::*inclination;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class SplitAlong : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SplitAlong, SelectedTrajectory) {
  Scenario w;
  w.start();
  w.set(field::Dn, "3").option(GetParam().option).click(Command::V0);
  double phi = (w.m.*GetParam().inclination).v;
  EXPECT_NEAR(w.m.VXn.v, std::cos(phi) * 3, 1e-15);
  EXPECT_NEAR(w.m.VYn.v, std::sin(phi) * 3, 1e-15);
  // The model is held to 1e-15 above; the text is compared as text, so the rounding of its format
  // does not matter.
  EXPECT_EQ(w.text(field::VXn), formatNumber(w.m.VXn.v, {}));
}

// The free body has no guide and so no inclination of its own, which is why its case expects the
// line's fiV1.
INSTANTIATE_TEST_SUITE_P(Table, SplitAlong,
                         ::testing::Values(OptionCase{"Line", trajectoryShown(1), &Model::fiV1},
                                           OptionCase{"Cycloid", trajectoryShown(2), &Model::fiV2},
                                           OptionCase{"Parabola", trajectoryShown(3), &Model::fiV3},
                                           OptionCase{"Arc", trajectoryShown(4), &Model::fiV4},
                                           OptionCase{"FreeUsesTheLine", trajectoryShown(5), &Model::fiV1}),
                         [](const auto& test) { return std::string(test.param.name); });

// A preview builds the guides as a start does: the split that follows it goes
// along the same inclinations, for every selected guide.
TEST(SplitStartSpeed, AfterAPreviewOnlyAsAfterAStart) {
  for (OptionButton option : {trajectoryShown(1), trajectoryShown(2), trajectoryShown(3), trajectoryShown(4)}) {
    Scenario started, previewed;
    started.start();
    previewed.click(Command::ShowTrajectories);
    for (Scenario* w : {&started, &previewed}) w->set(field::Dn, "3").option(option).click(Command::V0);
    EXPECT_EQ(previewed.m.VXn, started.m.VXn) << controlName(option);
    EXPECT_EQ(previewed.m.VYn, started.m.VYn) << controlName(option);
    // Guards the two equalities above, which would also hold if neither click had changed the
    // default 0. The arc passes as well: its angle is close to -Pi/2, and the cosine of such a
    // double is tiny but not exactly 0.
    EXPECT_NE(previewed.m.VXn, 0) << controlName(option);
  }
}

TEST(SplitStartSpeed, ZeroSpeedTakesTheTypedComponents) {
  Scenario w;
  // With 0 in Dn the speed is formed from the components: the root of 3² + 4² is 5.
  w.set(field::Dn, "0").set(field::VXn, "3").set(field::VYn, "4").click(Command::V0);
  EXPECT_EQ(w.text(field::Dn), "5");
  // Before any start every inclination is 0: the whole speed goes along X.
  EXPECT_EQ(w.text(field::VXn), "5");
  EXPECT_EQ(w.text(field::VYn), "0");
  EXPECT_EQ(w.text(field::outX), "0");
}

TEST(SplitStartSpeed, StandardArcSendsTheMassStraightDown) {
  Scenario w;
  w.start();
  w.set(field::Dn, "2").option(trajectoryShown(4)).click(Command::V0);
  EXPECT_NEAR(w.m.VXn.v, 0, 1e-9);
  EXPECT_NEAR(w.m.VYn.v, -2, 1e-15);
}

TEST(SplitStartSpeed, TextThatDoesNotConvertChangesNothing) {
  // The second pair types a valid 0 as the speed, so the components are read as well and the bad
  // text in VXn is met there.
  for (auto [speed, vx] : {std::pair{"abc", "0"}, std::pair{"0", "x"}}) {
    Scenario w;
    w.set(field::Dn, speed).set(field::VXn, vx).set(field::VYn, "4");
    // A marker value: it would be overwritten if the command stored a speed before all its texts
    // had converted.
    w.m.V0 = 7;
    w.click(Command::V0);
    EXPECT_EQ(w.messages(), std::vector<std::string>{"Введите правильно данные"});
    EXPECT_EQ(w.m.V0, 7);
    EXPECT_EQ(w.text(field::VXn), vx);
    EXPECT_EQ(w.text(field::Dn), speed);
    EXPECT_EQ(w.text(field::outX), "");
  }
}

TEST(SplitStartSpeed, TheNextStartReadsTheSplitVelocity) {
  Scenario w;
  w.start();
  w.set(field::Dn, "2").click(Command::V0);
  // The split alone does not move the bodies; this second start carries the new VXn and VYn into
  // the state.
  w.start();
  EXPECT_NEAR(w.m.Sv[15].v, 1.68730, 5e-6) << "the free trajectory starts with the split velocity";
  EXPECT_NEAR(w.m.V0.v, 2, 1e-14);
}

}  // namespace
}  // namespace kalvo
