// The end of a race as the window pauses at it, and what the pictures say
// beside their drawing: numbers along the grids in physical units, legends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controls.h"
#include "core/integration/picture_notes.h"
#include "core/integration/plots.h"
#include "core/integration/race_end.h"
#include "core/program.h"
#include "../scenario.h"

namespace kalvo::testing {
namespace {

// The lists hold trajectory numbers from 1 to 5. They are applied independently, so a case can
// mark a trajectory as arrived though it is switched off.
struct ArrivalCase {
  const char* name;
  std::vector<int> on;        // trajectories switched on
  std::vector<int> arrived;   // of those, arrived
  std::vector<int> excluded;  // whose guide the start could not build
  bool expected;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class EveryRacerArrivedCases : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(EveryRacerArrivedCases, WaitsForTheGuidesTakingPart) {
  const ArrivalCase& c = GetParam();
  Scenario s;
  // All are switched off first, because the window's defaults would otherwise take part beside
  // those of the case.
  for (int i = 1; i <= 5; ++i) s.p.setChecked(trajectoryOn(i), false);
  for (int i : c.on) s.p.setChecked(trajectoryOn(i), true);
  // Any time other than 0 counts as arrived; 1.25 has no further meaning.
  for (int i : c.arrived) s.m.Tk[i] = 1.25;
  for (int i : c.excluded) s.m.Excluded[i] = 1;
  EXPECT_EQ(EveryRacerArrived(s.m, s.p), c.expected);
}

// Guides 1 to 4 that are switched on and not excluded decide. The free body counts only when no
// such guide remains: with {2, 5} on and 2 excluded, the race waits for 5, whose Tk is still 0, so
// the answer is false. With nothing taking part the answer is false too, not vacuously true.
const ArrivalCase kArrivalCases[] = {
    {"AllGuidesInFreeBodyStillFalling", {1, 2, 3, 4, 5}, {1, 2, 3, 4}, {}, true},
    {"OneGuideStillRunning", {1, 2, 3, 4, 5}, {1, 2, 4}, {}, false},
    {"NoneArrived", {1, 2, 3, 4, 5}, {}, {}, false},
    {"OnlyTheFreeBodyArrived", {5}, {5}, {}, true},
    {"OnlyTheFreeBodyOnTheWay", {5}, {}, {}, false},
    {"AGuideThatCouldNotBeBuiltIsNotWaitedFor", {1, 2}, {1}, {2}, true},
    {"EveryGuideExcludedWaitsForTheFreeBody", {2, 5}, {}, {2}, false},
    {"ArrivedButSwitchedOffDoesNotCount", {3}, {1, 2}, {}, false},
    {"NothingTakesPart", {}, {}, {}, false},
};
INSTANTIATE_TEST_SUITE_P(Table, EveryRacerArrivedCases, ::testing::ValuesIn(kArrivalCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The default race: the four guides arrive within 2.85 s of model time, and
// the run pauses at the step in which the last of them arrives.
TEST(EveryRacerArrived, TheDefaultRaceEndsWithTheLastGuideAfterAbout285Seconds) {
  Scenario s;
  ClickButton(s.m, s.p, Command::Start);
  int steps = 0;
  // The bound on steps turns a race that never ends into a failed assertion instead of a hanging
  // test.
  while (!EveryRacerArrived(s.m, s.p) && steps < 2000) {
    TimerTick(s.m, s.p);
    ++steps;
  }
  ASSERT_TRUE(EveryRacerArrived(s.m, s.p)) << "T = " << s.m.T.v;
  double last = 0;
  for (int i = 1; i <= 4; ++i) last = std::max(last, s.m.Tk[i].v);
  // Exact equality is meant: the arrival time is the T of the step in which the guide arrived, so
  // stopping even one step late would show.
  EXPECT_EQ(last, s.m.T.v) << "the step of the last arrival";
  EXPECT_NEAR(s.m.T.v, 2.85, 0.05) << "the race's length as the class watches it";
  EXPECT_EQ(s.m.Tk[5].v, 0) << "free motion has not arrived and is not waited for";
}

// Reduces an axis to its labels, so that a whole row is compared at once, its length included.
std::vector<std::string> texts(const std::vector<AxisNumber>& numbers) {
  std::vector<std::string> out;
  for (const auto& n : numbers) out.push_back(n.text);
  return out;
}

TEST(PictureNotes, GridNumbersInMetresSecondsAndUnitsFromTheScalesOfTheStart) {
  // The decimal comma applies both ways: the fields are filled with it below and the labels must
  // come out with it.
  Scenario s(NumberFormat{','});
  EXPECT_TRUE(ViewAxisNumbers(s.m, s.p.numberFormat()).empty()) << "no scale before the first start";
  s.p.setText(field::Mx, "0,3");  // Mx, m/cm
  s.p.setText(field::Mt, "0,4");  // Mt, s/cm
  s.p.setText(field::M, "2,5");   // M, units/cm
  ClickButton(s.m, s.p, Command::Start);
  const NumberFormat fmt = s.p.numberFormat();
  // A label is its place in centimetres times the scale: the first stands at -4, and -4 · 0.3 =
  // -1.2. A step of 0.6 is thus 2 cm.
  EXPECT_EQ(texts(ViewAxisNumbers(s.m, fmt)), (std::vector<std::string>{"-1,2", "-0,6", "0", "0,6", "1,2"}));
  EXPECT_EQ(ViewAxisNumbers(s.m, fmt).front().at, -4);
  // Time starts at 0 and is labelled every 2 cm: 2 · 0.4 = 0.8 s.
  EXPECT_EQ(texts(OscTimeNumbers(s.m, fmt)), (std::vector<std::string>{"0", "0,8", "1,6", "2,4", "3,2", "4", "4,8"}));
  // Labelled every centimetre from -3 to 3, since -3 · 2.5 = -7.5.
  EXPECT_EQ(texts(OscValueNumbers(s.m, fmt)), (std::vector<std::string>{"-7,5", "-5", "-2,5", "0", "2,5", "5", "7,5"}));
  // Takes only the number format, so these labels do not change with the scales.
  EXPECT_EQ(texts(LightAxisNumbers(fmt)), (std::vector<std::string>{"-8", "-4", "0", "4", "8"}));
}

struct UnitCase {
  const char* name;
  std::vector<CheckBox> channels;
  const char* unit;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
class OscUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(OscUnit, IsThatOfTheCurvesShown) {
  Scenario s;
  // Clears every box that has a say in the unit, so that only the case's own channels count.
  for (CheckBox c :
       {kIndicatorMV, kIndicatorTmU, kIndicatorT, kIndicatorTpU, kChannelXY, kChannelV, kChannelF, kChannelFmFq})
    s.p.setChecked(c, false);
  for (CheckBox c : GetParam().channels) s.p.setChecked(c, true);
  EXPECT_EQ(OscValueUnit(s.p), GetParam().unit);
}

// A unit is named only when all the curves shown share it. Two boxes may still agree, as both
// force channels do in newtons; different units, or no curve at all, give the neutral "ед.".
const UnitCase kUnitCases[] = {
    {"Positions", {kChannelXY}, "м"},
    {"Speeds", {kChannelV}, "м/с"},
    {"ForcesOfBothKinds", {kChannelF, kChannelFmFq}, "Н"},
    {"Mixed", {kChannelXY, kChannelV}, "ед."},
    {"ActionOverTime", {kIndicatorTmU, kIndicatorT}, "Дж·с"},
    {"None", {}, "ед."},
};
INSTANTIATE_TEST_SUITE_P(Table, OscUnit, ::testing::ValuesIn(kUnitCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PictureNotes, LegendsNameWhatIsDrawnInItsColours) {
  Scenario s;
  s.p.setChecked(trajectoryOn(3), false);
  s.p.setText(field::colour5, "3");  // free motion in the parabola's colour
  const auto view = ViewLegend(s.p);
  // Trajectories 1, 2, 4 and 5 remain, so free motion stands at index 3 and not 4.
  ASSERT_EQ(view.size(), 4u);
  EXPECT_EQ(view[0].name, "1 прямая");
  EXPECT_EQ(view[0].colour, OscillogramColour(1));
  EXPECT_EQ(view[3].name, "5 свободное движение");
  EXPECT_EQ(view[3].colour, OscillogramColour(3));
  // Text that is no number must neither throw nor drop the entry here: the legend falls back to
  // the fifth trajectory's own colour.
  s.p.setText(field::colour5, "зелёный");
  EXPECT_EQ(ViewLegend(s.p)[3].colour, OscillogramColour(5)) << "a colour that does not read is the plot's fault";

  ClickButton(s.m, s.p, Command::Start);
  s.p.setChecked(kIndicatorTmU, true);  // T − U over time
  const auto osc = OscLegend(s.m, s.p);
  ASSERT_EQ(osc.size(), 3u) << "X and Y of the line, then the indicator";
  EXPECT_EQ(osc[0].name, "X (1)");
  EXPECT_FALSE(osc[0].second);
  EXPECT_EQ(osc[1].name, "Y (1)");
  // Both curves of a pair have the trajectory's colour, so this flag is what sets Y apart from X.
  EXPECT_TRUE(osc[1].second);
  EXPECT_EQ(osc[2].name, "T − U по времени (1)");
  for (const auto& e : osc) EXPECT_EQ(e.colour, OscillogramColour(1));
  // Trajectory 3 has been off since the beginning of the test, so selecting it leaves the legend
  // empty although channels are still switched on.
  s.p.select(trajectoryShown(3));
  EXPECT_TRUE(OscLegend(s.m, s.p).empty()) << "the parabola takes no part: nothing is drawn";
}

}  // namespace
}  // namespace kalvo::testing
