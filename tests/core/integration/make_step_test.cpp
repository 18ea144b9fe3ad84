#include "core/integration/make_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "core/item_bits.h"
#include "core/numtext.h"
#include "core/program.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::itemBits;
using testing::Scenario;

const std::string kEquations = "Ошибка решения уравнений";
const std::string kFileError = "Ошибка записи в файл";

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The step numbers of a run at which a step record was appended.
std::vector<int> recordSteps(Scenario& s, int steps) {
  std::vector<int> out;
  for (int n = 1; n <= steps; ++n) {
    size_t before = countOf(s.dataFileText(), "T= ");
    s.tick();
    if (countOf(s.dataFileText(), "T= ") > before) out.push_back(n);
  }
  return out;
}

// ---- when records are written ----

struct Timing {
  std::string name;
  int NCg, NCf;
  int run;                 // steps made
  std::vector<int> steps;  // those that append a record, in the first run after the program starts
};
std::ostream& operator<<(std::ostream& os, const Timing& c) { return os << c.name; }

class RecordTimingTest : public ::testing::TestWithParam<Timing> {};

// StepsF is 0 when the program starts and counts every step; a record needs a
// display step with at least NCf steps since the last one.
TEST_P(RecordTimingTest, FirstRunWithFileOn) {
  const Timing& c = GetParam();
  Scenario s;
  s.set(field::NCg, c.NCg).set(field::NCf, c.NCf).check(kDataFile, true);
  s.start();
  EXPECT_EQ(recordSteps(s, c.run), c.steps);
  EXPECT_TRUE(s.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, RecordTimingTest,
                         ::testing::Values(Timing{"defaults", 1, 10, 50, {11, 21, 31, 41}},
                                           Timing{"display_every_10_records_every_15", 10, 15, 79, {20, 40, 60}},
                                           Timing{"every_step_after_the_first", 1, 1, 6, {2, 3, 4, 5, 6}},
                                           Timing{"display_every_3_records_every_5", 3, 5, 29, {6, 12, 18, 24}},
                                           Timing{"zero_and_negative_count_as_one", 0, -7, 4, {2, 3, 4}}),
                         [](const auto& test) { return test.param.name; });

// StepsF is not reset by a start: the count of the previous run carries over.
TEST(Records, StepCountCarriesAcrossRuns) {
  Scenario s;
  s.check(kDataFile, true);
  s.start();
  EXPECT_EQ(recordSteps(s, 15), std::vector<int>{11});  // 4 steps since the record
  s.start();
  EXPECT_EQ(recordSteps(s, 18), (std::vector<int>{6, 16}));
  // Header, record, header, two records.
  std::regex layout("m1= [^\r]*\r\nT= [^\r]*\r\nX= [^\r]*\r\nm1= [^\r]*\r\n(T= [^\r]*\r\nX= [^\r]*\r\n){2}");
  EXPECT_TRUE(std::regex_match(s.dataFileText(), layout));
}

// The record of the selected trajectory: two lines joined and ended by CR LF,
// every label as written, the numbers in the general form of the read-outs.
TEST(Records, ExactTextOfTheSelectedTrajectory) {
  Scenario s;
  s.set(field::NCf, 1).check(kDataFile, true).option(trajectoryShown(3));
  s.start();
  std::string before = s.dataFileText();
  s.tick(2);
  std::string record = s.dataFileText().substr(before.size());
  auto n = [&](double v) { return formatNumber(v, NumberFormat{}); };
  const Model& m = s.m;
  std::string expected = "T= " + n(m.T.v) + "    i= 3\r\nX= " + n(m.Xt[3].v) + "    Y= " + n(m.Yt[3].v) +
                         "    VX= " + n(m.VXt[3].v) + "    VY= " + n(m.VYt[3].v) + "    FX= " + n(m.FX[3].v) +
                         "    FY= " + n(m.FY[3].v) + "    E0= " + n(m.E0[3].v) + "    E= " + n(m.E[3].v) + "\r\n";
  EXPECT_EQ(record, expected);
  EXPECT_EQ(record.rfind("T= 0.01    i= 3\r\nX= ", 0), 0u);  // two steps of 0.005 s
  // Selecting another trajectory changes the next record's number.
  s.option(trajectoryShown(5));
  s.tick();
  EXPECT_NE(s.dataFileText().find("    i= 5\r\nX= "), std::string::npos);
}

// ---- failures ----

// The data folder disappears during a run: the record of step 21 fails. The
// message, stepping off, the counters of that step not advanced, and what the
// file held before is still there when the folder comes back.
TEST(Records, UnwritableFileStopsTheRunAndKeepsWhatWasWritten) {
  Scenario s;
  s.check(kDataFile, true);
  s.start();
  s.tick(11);
  const std::string kept = s.dataFileText();
  ASSERT_EQ(countOf(kept, "T= "), 1u);
  const std::filesystem::path away = s.dataDir.string() + "-away";
  std::filesystem::rename(s.dataDir, away);
  s.tick(10);
  EXPECT_EQ(s.messages(), std::vector<std::string>{kFileError});
  EXPECT_FALSE(s.p.timerOn());
  EXPECT_EQ(s.m.StepsG, 0);
  EXPECT_EQ(s.m.StepsF, 0);
  EXPECT_NEAR(s.m.T.v, 21 * 0.005, 1e-12);
  s.tick(5);  // stepping is off: ticks do nothing
  EXPECT_NEAR(s.m.T.v, 21 * 0.005, 1e-12);
  std::filesystem::rename(away, s.dataDir);
  EXPECT_EQ(s.dataFileText(), kept);

  // "Продолжить": step 22 is not a display step (StepsG was left at 0); the next
  // record falls ten steps after the failed one's reset.
  s.click(Command::Continue);
  EXPECT_EQ(recordSteps(s, 12), std::vector<int>{11});  // step 32 of the run
}

struct Failure {
  std::string name;
  std::function<void(Scenario&)> during;  // after 5 steps of the run
};
std::ostream& operator<<(std::ostream& os, const Failure& c) { return os << c.name; }

class StepFailureTest : public ::testing::TestWithParam<Failure> {};

// Each failure shows "Ошибка решения уравнений" and switches stepping off; a fault
// outside the right-hand side ends the step where it occurs, so the step
// counters stay as they were.
TEST_P(StepFailureTest, ReportsAndStopsStepping) {
  const Failure& c = GetParam();
  Scenario s;
  s.start();
  ASSERT_TRUE(s.messages().empty());
  ASSERT_TRUE(s.p.timerOn());
  s.tick(5);
  ASSERT_TRUE(s.messages().empty());
  c.during(s);
  const int16_t G = s.m.StepsG;
  const int32_t F = s.m.StepsF;
  s.tick();
  EXPECT_FALSE(s.p.timerOn());
  EXPECT_EQ(s.messages(), std::vector<std::string>{kEquations});
  EXPECT_EQ(s.m.StepsF, F);
  if (c.name != "step_count_overflow") {
    EXPECT_EQ(s.m.StepsG, G);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepFailureTest,
    ::testing::Values(Failure{"view_scale_zero", [](Scenario& s) { s.set(field::Mx, "0"); }},
                      Failure{"view_scale_not_a_number", [](Scenario& s) { s.set(field::Mx, "два"); }},
                      Failure{"oscillogram_scale_zero", [](Scenario& s) { s.set(field::M, "0"); }},
                      Failure{"time_scale_not_a_number", [](Scenario& s) { s.set(field::Mt, ""); }},
                      // The 32-bit count of steps since the last record past its largest value
                      // (StepsG has been counted by then).
                      Failure{"step_count_overflow",
                              [](Scenario& s) { s.m.StepsF = std::numeric_limits<int32_t>::max(); }}),
    [](const auto& test) { return test.param.name; });

// Dt = 0: the deformation rate divides by it in the measurement pass of the
// first step; model time has not moved.
TEST(StepFailure, ZeroStepFailsAtTheFirstStep) {
  Scenario s;
  s.set(field::Dt, "0");
  s.start();
  ASSERT_TRUE(s.p.timerOn());
  s.tick(3);
  EXPECT_EQ(s.messages(), std::vector<std::string>{kEquations});
  EXPECT_FALSE(s.p.timerOn());
  EXPECT_EQ(s.m.T, 0);
  EXPECT_EQ(s.m.StepsG, 1);
}

// The free trajectory is put half a stage short of mass 3 (Dt = 0.5 s, VX = 2 m/s,
// all exact in binary), so the first evaluation of the step passes and the
// second one, at the centre of mass 3, divides by the distance 0. The step ends
// there: the state, the time, the read-outs and the data file stay as they were.
TEST(StepFailure, AFailedEvaluationEndsTheStepBeforeItsCombination) {
  Scenario s;
  s.check(kMass3, true).check(kDataFile, true).set(field::KRz3, "0.5");
  s.start();
  s.tick(20);
  ASSERT_TRUE(s.messages().empty());
  s.m.Dt = 0.5;
  s.m.Sv[5] = 0.5 * 6378000 - 0.5;
  s.m.Sv[10] = 0;
  s.m.Sv[15] = 2;
  s.m.Sv[20] = 0;
  s.m.StepsF = s.m.NCf;  // a record is due
  const Model before = s.m;
  const std::string readout = s.text(field::T), file = s.dataFileText();
  s.tick();
  EXPECT_EQ(s.messages(), std::vector<std::string>{kEquations});
  EXPECT_FALSE(s.p.timerOn());
  EXPECT_EQ(s.m.T, before.T);
  EXPECT_EQ(s.rk.Tst, before.T);
  EXPECT_EQ(s.m.Sv, before.Sv);
  EXPECT_EQ(s.m.Lt, before.Lt);
  EXPECT_EQ(s.m.E, before.E);
  EXPECT_EQ(s.m.StepsG, before.StepsG);
  EXPECT_EQ(s.text(field::T), readout);
  EXPECT_EQ(s.dataFileText(), file);
}

// One operation shows each message once, however many parts of it fail.
struct OnceCase {
  std::string name;
  std::function<void(Scenario&)> arrange;  // and the click that starts stepping
  std::string message;
};
std::ostream& operator<<(std::ostream& os, const OnceCase& c) { return os << c.name; }

class OneMessagePerOperation : public ::testing::TestWithParam<OnceCase> {};

TEST_P(OneMessagePerOperation, EvenWhenSeveralPartsFail) {
  const OnceCase& c = GetParam();
  Scenario s;
  c.arrange(s);
  for (int n = 0; n < 3000 && s.p.timerOn(); ++n) s.tick();
  EXPECT_EQ(s.messages(), std::vector<std::string>{c.message});
  EXPECT_FALSE(s.p.timerOn());
}

const std::string kScale =
    "                Несовместимость параметров, что при\r\n"
    "заданных масштабах не позволяет вывести их на зкран";

INSTANTIATE_TEST_SUITE_P(
    Operations, OneMessagePerOperation,
    ::testing::Values(
        // Before any start there is no run to go on with.
        OnceCase{"ContinueBeforeAnyStart", [](Scenario& s) { s.click(Command::Continue); },
                 "Сначала нажмите «Начать эксперимент»"},
        // The guide reaction overflows for every guide and in every evaluation.
        OnceCase{"HugeStiffness", [](Scenario& s) { s.set(field::C1, "1e300").start(); }, kEquations},
        OnceCase{"HugeDamping", [](Scenario& s) { s.set(field::Kj1, "1e300").start(); }, kEquations},
        // Scales that put every point beyond the drawing: both the view and the
        // oscillogram fail in the same display step.
        OnceCase{"ScalesBeyondTheDrawing",
                 [](Scenario& s) {
                   s.start();
                   s.set(field::Mx, "1e-40").set(field::M, "1e-40");
                 },
                 kScale}),
    [](const auto& test) { return test.param.name; });

// A scale fault comes first in the step: nothing of the state has moved.
TEST(StepFailure, ScaleFaultLeavesTheStateAsItWas) {
  Scenario s;
  s.start();
  s.tick(3);
  const Model before = s.m;
  s.set(field::Mx, "0");
  s.tick();
  EXPECT_EQ(s.m.T, before.T);
  EXPECT_EQ(s.m.Sv, before.Sv);
  EXPECT_EQ(s.m.Lt, before.Lt);
}

// ---- run control ----

TEST(RunControl, StopContinueAndSingleStep) {
  Scenario s;
  s.start();
  s.tick(2);
  s.click(Command::Stop);  // "Остановить"
  EXPECT_FALSE(s.p.timerOn());
  s.tick(3);
  EXPECT_EQ(s.m.T, 0.005 + 0.005);
  s.click(Command::OneStep);  // "Сделать 1 шаг решения" while stopped: exactly one Dt
  EXPECT_EQ(s.m.T, 0.005 + 0.005 + 0.005);
  EXPECT_FALSE(s.p.timerOn());
  s.click(Command::Continue);  // "Продолжить"
  EXPECT_TRUE(s.p.timerOn());
  s.tick();
  EXPECT_EQ(s.m.T, 0.005 + 0.005 + 0.005 + 0.005);
  s.click(Command::OneStep);  // also while running
  EXPECT_EQ(s.m.T, 0.005 + 0.005 + 0.005 + 0.005 + 0.005);
}

// NCg = 3: the read-outs (here "T, с") change on steps 3, 6, 9 only.
TEST(RunControl, ReadOutsOnDisplayStepsOnly) {
  Scenario s;
  s.set(field::NCg, 3);
  s.start();
  std::vector<int> changed;
  for (int n = 1; n <= 10; ++n) {
    std::string before = s.text(field::T);
    s.tick();
    if (s.text(field::T) != before) changed.push_back(n);
  }
  EXPECT_EQ(changed, (std::vector<int>{3, 6, 9}));
}

// After every trajectory has arrived the run goes on.
TEST(RunControl, ArrivalDoesNotEndTheRun) {
  Scenario s;
  s.option(kArrivalXBelow);  // "X<Xk" holds at the start point
  s.start();
  s.tick(3);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.m.Tk[i], 0.005) << i;
  EXPECT_TRUE(s.p.timerOn());
  EXPECT_NEAR(s.m.T.v, 0.015, 1e-15);
}

// ---- the integrator's own values ----

// The integrator's values are formed anew by every step: a run whose integrator
// is thrown away after each step (as the window's ticks do) is the run that keeps
// one, to the bit, in both fields, with the cycloid and a record at every
// display step. The time of the last stage is the model time, bit for
// bit, which the read-out "T, с", the arrival times and the trace show.
TEST(IntegratorState, NothingOfItCarriesOverFromOneStepToTheNext) {
  for (bool plane : {false, true}) {
    Scenario kept, fresh;
    for (Scenario* s : {&kept, &fresh}) {
      s->option(plane ? kPlaneField : kSphereField).check(kDataFile, true).set(field::NCg, 7);
      s->start();
    }
    for (int n = 1; n <= 700; ++n) {
      kept.tick();
      TimerTick(fresh.m, fresh.p);
      ASSERT_EQ(kept.rk.Tst, kept.m.T) << n;
    }
    EXPECT_TRUE(kept.messages().empty());
    EXPECT_GT(kept.m.Tk[2], 0) << "the cycloid's body arrived";
    EXPECT_EQ(itemBits(kept.m), itemBits(fresh.m)) << plane;
    EXPECT_EQ(kept.text(field::T), fresh.text(field::T));
    EXPECT_EQ(kept.dataFileText(), fresh.dataFileText());
  }
}

// ---- measurements ----

// With "X<Xk" the condition holds at once: every switched-on trajectory arrives
// at the end of the first step. Its path is the chord from the last measured
// position, which after a start is the start point (Xn, Yn) itself: for the free
// mass the one step; on a guide it includes the static deflection the start
// placed it at.
TEST(Arrival, ConditionHoldingAtTheStartArrivesAfterOneStep) {
  Scenario s;
  s.option(kArrivalXBelow).only({1, 3, 5});
  s.start();
  const double X5 = s.m.Sv[5].v, Y5 = s.m.Sv[10].v;
  s.tick();
  for (int i : {1, 3, 5}) {
    EXPECT_EQ(s.m.Tk[i], 0.005) << i;
    EXPECT_NEAR(s.m.Lmax[i].v, std::hypot(s.m.Xt[i].v - (-9), s.m.Yt[i].v - 9), 1e-15) << i;
    EXPECT_EQ(s.m.Xka[i], s.m.Xt[i]);
  }
  // A free fall from rest: g·Dt²/2 in one step.
  EXPECT_NEAR(s.m.Lmax[5].v, std::hypot(s.m.Xt[5].v - X5, s.m.Yt[5].v - Y5), 1e-15);
  EXPECT_NEAR(s.m.Lmax[5].v, 9.79868 * 0.005 * 0.005 / 2, 1e-8);
  for (int i : {2, 4}) EXPECT_EQ(s.m.Tk[i], 0) << i;  // switched off: not tested
}

// Averages over the trip: the "m1 * V" column shows ImVtk/Tk over time and
// ImVlk/Lmax over path, rebuilt from the snapshots by one more step.
TEST(Indicators, TimeAndPathAveragesFromTheArrivalSnapshot) {
  Scenario s;
  s.only({1});
  s.start();
  while (s.m.Tk[1] == 0 && s.m.T < 5) s.tick();
  ASSERT_GT(s.m.Tk[1], 0);
  s.click(Command::Stop);
  EXPECT_EQ(s.m.IndmV[1], s.m.ImVtk[1]);  // no average switched on
  s.check(kIndicatorMV, true);
  s.step();
  EXPECT_DOUBLE_EQ(s.m.IndmV[1].v, s.m.ImVtk[1].v / s.m.Tk[1].v);
  s.option(kOverPath);
  s.step();
  EXPECT_DOUBLE_EQ(s.m.IndmV[1].v, s.m.ImVlk[1].v / s.m.Lmax[1].v);
  EXPECT_EQ(s.m.IndDiv[1], s.m.Lmax[1]);
  EXPECT_EQ(s.m.IndT[1], s.m.ITlk[1]);  // its own switch is off
  // The mean of m1·V over the trip, by time and by path, lies between 0 and
  // the arrival speed.
  EXPECT_GT(s.m.ImVtk[1] / s.m.Tk[1], 0);
  EXPECT_LT(s.m.ImVtk[1] / s.m.Tk[1], s.m.m1 * s.m.Vt[1]);
}

TEST(Indicators, BeforeArrivalTheColumnsShowZero) {
  Scenario s;
  s.check(kIndicatorMV, true).check(kIndicatorTmU, true).check(kIndicatorT, true).check(kIndicatorTpU, true);
  s.start();
  s.tick(20);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(s.m.IndmV[i], 0);
    EXPECT_EQ(s.m.IndTmU[i], 0);
    EXPECT_EQ(s.m.IndT[i], 0);
    EXPECT_EQ(s.m.IndTpU[i], 0);
  }
}

// A trajectory switched off keeps moving with its velocity; its measurements
// freeze, and when it is switched on again its path grows by the chord from
// the last measured position.
TEST(Measurements, SwitchedOffTrajectoryCoastsAndItsPathJumpsBack) {
  Scenario s;
  s.only({5}).set(field::VXn, 2);  // VX = 2 m/s
  s.start();
  s.tick(10);
  s.check(trajectoryOn(5), false);
  const double L = s.m.Lt[5].v, X = s.m.Xprev[5].v, Y = s.m.Yprev[5].v;
  const double VX = s.m.Sv[15].v, VY = s.m.Sv[20].v;
  s.tick(20);
  EXPECT_EQ(s.m.Sv[15], VX);
  EXPECT_EQ(s.m.Sv[20], VY);
  EXPECT_NEAR(s.m.Sv[5].v, X + 20 * 0.005 * VX, 1e-12);
  EXPECT_EQ(s.m.Lt[5], L);
  s.check(trajectoryOn(5), true);
  s.tick();
  EXPECT_NEAR(s.m.Lt[5].v, L + std::hypot(s.m.Xt[5].v - X, s.m.Yt[5].v - Y), 1e-12);
}

// The first step loses nothing to internal friction: the deformation rate is 0
// after the start.
TEST(Measurements, NoInternalLossInTheFirstStep) {
  Scenario s;
  s.start();
  s.tick();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.m.Ej1[i], 0) << i;
  EXPECT_EQ(s.m.EKj[5], 0);
  EXPECT_EQ(s.m.EC1[5], 0);
}

// ---- landing in the plane field ----

// A small, light body (Rz = 10 m, g = 10 m/s² at the zero level) in the plane
// field: the free mass falls from Y = 9 m and lands at −0.99·Rz on the plane
// through the centre of mass 2, where it rests for the rest of the run.
TEST(Landing, FreeMassLandsAndRestsOnThePlane) {
  Scenario s;
  const double g = 10, Rz = 10;
  s.only({5}).option(kPlaneField).set(field::Rz, Rz).set(field::ExpRz, 0).set(field::q1, 0);
  s.set(field::m2, g * Rz * Rz / 66.7e-12 * 1e-21);  // m2 in units of 10^21 kg
  s.start();
  ASSERT_TRUE(s.messages().empty());
  int n = 0;
  while (s.m.Active[5] != 0 && n < 2000) s.tick(), ++n;
  ASSERT_EQ(s.m.Active[5], 0);
  // It reaches −0.99·Rz after falling 18.9 m in a field rising towards the plane.
  EXPECT_EQ(s.m.Sv[10], -Rz);
  EXPECT_EQ(s.m.Sv[15], 0);
  EXPECT_EQ(s.m.Sv[20], 0);
  const double X = s.m.Sv[5].v, L = s.m.Lt[5].v;
  EXPECT_GT(L, 18.9);
  s.tick(50);
  EXPECT_EQ(s.m.Sv[5], X);
  EXPECT_EQ(s.m.Sv[10], -Rz);
  EXPECT_EQ(s.m.Vt[5], 0);
  EXPECT_EQ(s.m.Lt[5], L);  // the path stops growing with the landing step
  s.option(kSphereField);   // landing is final, also in the sphere field
  s.tick(5);
  EXPECT_EQ(s.m.Sv[10], -Rz);
  EXPECT_TRUE(s.messages().empty());
}

// The default free fall, for a quarter of an hour: from 9 m above the zero level
// the free body falls on towards the centre of the Earth, where the 1/r² pull
// has no bound, lands within 0.01·Rz of it after some 895 s and rests there.
// Before, it passed 1.45 km from the centre at T = 896 s and flew off with E
// from 88 J to 1.7·10¹² J. Up to the landing its energy is E0 to 1e-7 of the
// energies in play (RK4's error as the pull grows ten-thousandfold); the landing
// takes the kinetic energy, it gives none.
TEST(Landing, FreeFallTowardsTheCentreLandsBeforeIt) {
  Scenario s;
  s.only({5}).start();
  ASSERT_TRUE(s.messages().empty());
  const double Rz = s.m.Rz.v, E0 = s.m.E0[5].v;
  auto r = [&] { return std::hypot(s.m.Sv[5].v, s.m.Sv[10].v + Rz); };
  int n = 0;
  double nearest = r(), worst = 0;
  while (s.m.Active[5] != 0 && n < 200000) {
    s.tick(), ++n;
    nearest = std::min(nearest, r());
    if (s.m.Active[5] != 0) worst = std::max(worst, std::abs(s.m.E[5].v - E0));
  }
  ASSERT_EQ(s.m.Active[5], 0);
  // The energies in play at the end: Ev and −Em some 6·10⁹ J.
  EXPECT_LT(worst, 1e-7 * std::abs(s.m.Em[5].v)) << "the balance up to the landing";
  EXPECT_GT(s.m.T.v, 800);
  EXPECT_LT(s.m.T.v, 896);
  EXPECT_LE(r(), 0.01 * Rz);
  EXPECT_GT(nearest, 0.005 * Rz) << "it never got near the centre";
  const double X = s.m.Sv[5].v, Y = s.m.Sv[10].v, E = s.m.E[5].v;
  s.tick(2000);
  EXPECT_EQ(s.m.Sv[5], X);
  EXPECT_EQ(s.m.Sv[10], Y);
  EXPECT_EQ(s.m.Vt[5], 0);
  EXPECT_EQ(s.m.E[5], E) << "the energy stays where the landing left it";
  EXPECT_LT(E, E0);
  EXPECT_TRUE(s.messages().empty());
}

// ---- runs that leave physical sense ----

// Each stops with "Ошибка решения уравнений" before a travel time is taken
// from its numbers: today they showed T1…T4 of one or two steps with the bodies
// 10^4…10^23 m away and energies up to 10^53 J. Going on stops it again at the
// next step, and no travel time ever comes.
struct Senseless {
  std::string name;
  std::vector<std::pair<TextField, std::string>> fields;
};
std::ostream& operator<<(std::ostream& os, const Senseless& c) { return os << c.name; }

class SenselessRun : public ::testing::TestWithParam<Senseless> {};

TEST_P(SenselessRun, StopsBeforeAnyTravelTime) {
  Scenario s;
  for (const auto& [f, text] : GetParam().fields) s.set(f, text);
  s.start();
  ASSERT_TRUE(s.messages().empty());
  ASSERT_TRUE(s.p.timerOn());
  s.tick(10);
  EXPECT_EQ(s.messages(), std::vector<std::string>{"Ошибка решения уравнений"});
  EXPECT_FALSE(s.p.timerOn());
  const double T = s.m.T.v;
  EXPECT_LE(T, 2 * s.m.Dt.v) << "at the first step that leaves sense";
  s.click(Command::Continue);  // "Продолжить"
  s.tick(5);
  EXPECT_EQ(s.messages().size(), 2u) << "the next step stops again";
  EXPECT_FALSE(s.p.timerOn());
  EXPECT_LE(s.m.T.v, T + 1.5 * s.m.Dt.v);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.m.Tk[i], 0) << "T" << i;
}

INSTANTIATE_TEST_SUITE_P(Table, SenselessRun,
                         ::testing::Values(Senseless{"ConstraintTooStiffForTheStep", {{field::C1, "1e15"}}},
                                           Senseless{"MassTypedInKilograms",
                                                     {{field::m1, "2"}}},  // the field is 10^21 kg
                                           Senseless{"HugeCharge", {{field::q1, "1e20"}}},
                                           Senseless{"StepTooLongForTheConstraint", {{field::Dt, "0.5"}}}),
                         [](const auto& test) { return test.param.name; });

// The parabola switched on in the middle of a run whose start did not build it:
// a guide of nothing, 7 m off, whose constraint gave 76 kJ on 88 J.
TEST(SenselessRun, GuideTheStartDidNotBuildStopsTheRun) {
  Scenario s;
  s.check(trajectoryOn(3), false).start();
  s.tick(30);
  ASSERT_TRUE(s.messages().empty());
  s.check(trajectoryOn(3), true);
  s.tick(10);
  EXPECT_EQ(s.messages(), std::vector<std::string>{"Ошибка решения уравнений"});
  EXPECT_EQ(s.m.Tk[3], 0);
}

}  // namespace
}  // namespace kalvo
