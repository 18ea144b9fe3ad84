// The results of a study as a chart and a table read them: gaps where an
// experiment ended with a message or a trajectory did not arrive, curves per
// trajectory and per value of a second field, the units the switches give the
// indicators, and the experiment of one combination stopping where it should.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/memory_panel.h"
#include "core/print_real.h"
#include "core/setup/window_load.h"
#include "study/study_results.h"
#include "study/window_study.h"

namespace kalvo {
namespace {

Sweep sweep(TextField field, double from, double step, int64_t count, NumberFormat fmt = {}) {
  Sweep s;
  s.field = field.n;
  s.from = from;
  s.step = step;
  s.count = count;
  s.format = fmt;
  return s;
}

// Xк 3, 4, 5 against Yк -6, -4: six combinations, T and m1*V of trajectories 1, 2.
StudyLayout gridLayout(NumberFormat fmt = {}) {
  StudyLayout l;
  l.axes = {sweep(field::Xk, 3, 1, 3, fmt), sweep(field::Yk, -6, 2, 2, fmt)};
  l.columns = {
      {Quantity::TravelTime, 1}, {Quantity::TravelTime, 2}, {Quantity::MomentumV, 1}, {Quantity::MomentumV, 2}};
  l.format = fmt;
  return l;
}

StudyRecord record(std::vector<std::string> cells, std::vector<std::string> messages = {}) {
  return StudyRecord{{"x", "y"}, std::move(cells), std::move(messages)};
}

TEST(StudyResults, GapsAreFailedExperimentsAndTrajectoriesThatDidNotArrive) {
  StudyResults r(gridLayout());
  r.append(record({"2.5", "2.25", "10", "11"}));
  r.append(record({"2.5", "2.25", "10", "11"}, {"Ошибка решения уравнений"}));
  r.append(record({"0", "2.25", "0", "11"}));  // the line did not arrive
  EXPECT_EQ(r.value(0, 0), 2.5);
  EXPECT_EQ(r.value(0, 3), 11);
  for (size_t c = 0; c < 4; ++c) EXPECT_FALSE(r.value(1, c)) << "column " << c << " of the failed experiment";
  EXPECT_FALSE(r.value(2, 0));
  EXPECT_FALSE(r.value(2, 2)) << "the indicator of a trajectory that never arrived is 0 in the model, not a value";
  EXPECT_EQ(r.value(2, 1), 2.25);
  EXPECT_EQ(r.value(2, 3), 11);
}

TEST(StudyResults, OneCurvePerTrajectoryAndValueOfTheSecondField) {
  StudyResults r(gridLayout());
  // Combination k = i * 2 + f: Xк index i, Yк index f (the second field fastest).
  for (int k = 0; k < 5; ++k) r.append(record({std::to_string(k + 1), std::to_string(10 * (k + 1)), "1", "1"}));
  ChartData d = r.chart(Quantity::TravelTime);
  EXPECT_EQ(d.xTitle, "Xк, м");
  EXPECT_EQ(d.yTitle, "время движения, с");
  EXPECT_EQ(d.x, (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(d.families, 2);
  ASSERT_EQ(d.curves.size(), 4u);
  EXPECT_EQ(d.curves[0].name, "1-прямая, Yк = -6");
  EXPECT_EQ(d.curves[1].name, "2-циклоида, Yк = -6");
  EXPECT_EQ(d.curves[3].name, "2-циклоида, Yк = -4");
  const ChartCurve& lineAtMinus4 = d.curves[2];
  EXPECT_EQ(lineAtMinus4.trajectory, 1);
  EXPECT_EQ(lineAtMinus4.family, 1);
  // Records 1 and 3 are Yк = -4; the sixth combination was not delivered yet.
  ASSERT_EQ(lineAtMinus4.y.size(), 3u);
  EXPECT_EQ(lineAtMinus4.y[0], 2);
  EXPECT_EQ(lineAtMinus4.y[1], 4);
  EXPECT_FALSE(lineAtMinus4.y[2]);
  EXPECT_EQ(d.curves[1].y[2], 50);
}

TEST(StudyResults, TableTextsWithGapsEmptyAndTheMessageAtTheEnd) {
  StudyResults r(gridLayout({','}));
  r.append(record({"2,5", "2,25", "10", "1,5"}));
  r.append(record({"2,5", "2,25", "10", "11"}, {"Введите правильно данные", "второе"}));
  const std::string lines[] = {
      "Xк, м [Text19];Yк, м [Text20];T1, с [Tk[1]];T2, с [Tk[2]];m1 * V (1), кг*м [IndmV[1]];"
      "m1 * V (2), кг*м [IndmV[2]];сообщение [messages]\r\n",
      "x;y;2,5;2,25;10;1,5;\r\n", "x;y;;;;;Введите правильно данные | второе\r\n"};
  EXPECT_EQ(r.csvText(), "\xEF\xBB\xBF" + lines[0] + lines[1] + lines[2]);
  // The copied table is the saved one, tab-separated.
  std::string tabbed = lines[0] + lines[1] + lines[2];
  std::replace(tabbed.begin(), tabbed.end(), ';', '\t');
  EXPECT_EQ(r.tabText(), tabbed);
}

TEST(StudyResults, CsvQuotesCellsThatHoldTheSeparator) {
  StudyLayout l;
  l.axes = {sweep(field::Xk, 3, 1, 1)};
  l.columns = {{Quantity::TravelTime, 1}};
  StudyResults r(l);
  r.append(StudyRecord{{"3"}, {"2.5"}, {"a, \"b\""}});
  EXPECT_EQ(r.csvText(),
            "\xEF\xBB\xBF\"Xк, м [Text19]\",\"T1, с [Tk[1]]\",сообщение [messages]\r\n3,,\"a, \"\"b\"\"\"\r\n");
}

struct UnitCase {
  const char* name;
  Quantity quantity;
  bool overPath;
  bool average;
  const char* unit;
  const char* ascii;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class IndicatorUnits : public ::testing::TestWithParam<UnitCase> {};

// m1·V dt is kg·m, m1·V dl kg·m²/s, either divided by its time or path a momentum;
// an energy integrated over time is J·s, over path J·m, its average an energy.
TEST_P(IndicatorUnits, FollowTheBasisOfIntegration) {
  const UnitCase& c = GetParam();
  IndicatorBasis b;
  b.overPath = c.overPath;
  for (bool& a : b.average) a = c.average;
  EXPECT_EQ(quantityUnit(c.quantity, b), c.unit);
  EXPECT_EQ(quantityUnitAscii(c.quantity, b), c.ascii);
}

INSTANTIATE_TEST_SUITE_P(
    Study, IndicatorUnits,
    ::testing::Values(UnitCase{"TravelTime", Quantity::TravelTime, true, true, "с", "s"},
                      UnitCase{"MomentumOverTime", Quantity::MomentumV, false, false, "кг*м", "kg*m"},
                      UnitCase{"MomentumOverPath", Quantity::MomentumV, true, false, "кг*м^2/с", "kg*m^2/s"},
                      UnitCase{"MomentumAverage", Quantity::MomentumV, true, true, "кг*м/с", "kg*m/s"},
                      UnitCase{"ActionOverTime", Quantity::KineticMinusPotential, false, false, "дж*с", "J*s"},
                      UnitCase{"KineticOverPath", Quantity::Kinetic, true, false, "дж*м", "J*m"},
                      UnitCase{"EnergyAverage", Quantity::KineticPlusPotential, false, true, "дж", "J"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StudyResults, UnitOfEachIndicatorFollowsItsOwnAverageSwitch) {
  MemoryPanel p;
  Model m;
  LoadWindow(m, p);
  p.setChecked(kIndicatorTmU, true);  // "T -- U" as an average
  p.select(kOverPath);                // over path
  IndicatorBasis b = indicatorBasis(p);
  EXPECT_EQ(quantityUnit(Quantity::KineticMinusPotential, b), "дж");
  EXPECT_EQ(quantityUnit(Quantity::Kinetic, b), "дж*м");
  EXPECT_EQ(quantityUnit(Quantity::MomentumV, b), "кг*м^2/с");
}

// ---- the experiment of one combination ----

struct Experiment {
  Model m;
  MemoryPanel p;
  Experiment() { LoadWindow(m, p); }
  double maxTravelTime() const {
    double t = 0;
    for (int i = 1; i <= 4; ++i) t = std::max(t, m.Tk[i].v);
    return t;
  }
};

TEST(StudyExperiment, UntilArrivedStopsAtTheStepOfTheLastArrival) {
  Experiment e;
  e.p.setChecked(trajectoryOn(5), false);  // free motion falls straight down and never reaches Xк
  runStudyExperiment(e.m, e.p, {true, 100000}, {});
  for (int i = 1; i <= 4; ++i) EXPECT_GT(e.m.Tk[i], 0) << "trajectory " << i;
  EXPECT_EQ(e.m.T, e.maxTravelTime()) << "no step after the last arrival";
  EXPECT_TRUE(e.p.timerOn());
}

TEST(StudyExperiment, UntilArrivedRunsToTheLimitWhileATrajectoryIsOnTheWay) {
  Experiment e;  // all five on: free motion never arrives
  runStudyExperiment(e.m, e.p, {true, 1000}, {});
  EXPECT_EQ(e.m.Tk[5], 0);
  EXPECT_NEAR(e.m.T.v, 1000 * 0.005, 1e-9) << "1000 steps of Dt = 0.005 s";
}

TEST(StudyExperiment, FixedStepsGoOnAfterEveryArrival) {
  Experiment e;
  e.p.setChecked(trajectoryOn(5), false);
  runStudyExperiment(e.m, e.p, {false, 1000}, {});
  EXPECT_GT(e.maxTravelTime(), 0);
  EXPECT_NEAR(e.m.T.v, 5, 1e-9);
}

TEST(StudyExperiment, ARefusedStartMakesNoStep) {
  Experiment e;
  e.p.setText(field::m1, "1e-2l");  // m1 does not convert: the start refuses
  runStudyExperiment(e.m, e.p, {true, 1000}, {});
  EXPECT_FALSE(e.p.messages().empty());
  EXPECT_EQ(e.m.T, 0);
}

TEST(StudyExperiment, CancelledBetweenSteps) {
  Experiment e;
  int asked = 0;
  runStudyExperiment(e.m, e.p, {false, 1000}, [&] { return ++asked > 10; });
  EXPECT_NEAR(e.m.T.v, 10 * 0.005, 1e-9);
}

// ---- the window's layout and kalvo-batch's plot ----

TEST(WindowStudyLayout, TravelTimesAlwaysAndOnlySwitchedOnTrajectories) {
  Experiment e;
  e.p.setChecked(trajectoryOn(3), false);
  StudyLayout l = windowStudyLayout({sweep(field::Xk, 3, 1, 3)}, {Quantity::Kinetic}, e.p);
  std::vector<std::pair<Quantity, int>> got;
  for (const auto& c : l.columns) got.emplace_back(c.quantity, c.trajectory);
  EXPECT_EQ(got, (std::vector<std::pair<Quantity, int>>{{Quantity::TravelTime, 1},
                                                        {Quantity::TravelTime, 2},
                                                        {Quantity::TravelTime, 4},
                                                        {Quantity::TravelTime, 5},
                                                        {Quantity::Kinetic, 1},
                                                        {Quantity::Kinetic, 2},
                                                        {Quantity::Kinetic, 4},
                                                        {Quantity::Kinetic, 5}}));
}

TEST(PlottedStudy, TakesTheMeasuredColumnsAndRefusesWhatItCannotDraw) {
  std::string why;
  auto columns = parseColumns("R2,Text62,messages,IndTpU[3],Tk[5]", why);
  ASSERT_TRUE(columns) << why;
  auto plotted = plottedStudy({sweep(field::Xk, 3, 1, 3)}, *columns, {}, {}, why);
  ASSERT_TRUE(plotted) << why;
  EXPECT_EQ(plotted->cellOf, (std::vector<size_t>{1, 3, 4}));
  ASSERT_EQ(plotted->layout.columns.size(), 3u);
  EXPECT_EQ(plotted->layout.columns[0].quantity, Quantity::TravelTime);
  EXPECT_EQ(plotted->layout.columns[0].trajectory, 2);
  EXPECT_EQ(plotted->layout.columns[1].quantity, Quantity::KineticPlusPotential);
  EXPECT_EQ(plotted->layout.columns[1].trajectory, 3);

  EXPECT_FALSE(plottedStudy({sweep(field::Xk, 3, 1, 3)}, *parseColumns("R2,messages", why), {}, {}, why));
  EXPECT_NE(why.find("--plot"), std::string::npos);
  EXPECT_FALSE(plottedStudy({sweep(field::Xk, 3, 1, 2), sweep(field::Yk, 0, 1, 2), sweep(field::Xn, 0, 1, 2)}, *columns,
                            {}, {}, why));
}

}  // namespace
}  // namespace kalvo
