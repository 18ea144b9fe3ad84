// The pace of a run against a clock that the test moves: one step a tick,
// model time following wall time (also at a tenth of it), and "максимум"
// filling each tick's time budget.
#include <gtest/gtest.h>

#include <cmath>

#include "session/tempo.h"

namespace kalvo::testing {
namespace {

// A run driven by ticks every tickMs of a simulated clock; each step costs
// stepCost seconds of that clock.
struct PacedRun {
  double clock = 100;  // an arbitrary origin: only differences count
  double T = 0;
  long steps = 0;
  Tempo tempo{[this] { return clock; }};
  void ticks(int n, double tickMs, double dt, double stepCost) {
    for (int i = 0; i < n; ++i) {
      clock += tickMs / 1000;
      steps += tempo.tick(
          [&] {
            T += dt;
            clock += stepCost;
          },
          [] { return true; }, [&] { return T; }, dt);
    }
  }
};

struct PaceCase {
  const char* name;
  Tempo::Pace pace;
  double dt, tickMs;
  double rate;  // model seconds per wall second
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class RealTimePace : public ::testing::TestWithParam<PaceCase> {};

// T stays within one step of rate × wall time at every tick, also when Dt is no
// whole number of milliseconds and when ticks come late and irregularly.
TEST_P(RealTimePace, ModelTimeFollowsWallTimeWithinOneStep) {
  const PaceCase& c = GetParam();
  PacedRun run;
  run.tempo.setPace(c.pace);
  run.ticks(1, c.tickMs, c.dt, 1e-6);  // timing begins with the first tick
  const double start = run.clock;
  for (int i = 0; i < 3000; ++i) {
    run.ticks(1, c.tickMs * (i % 7 == 0 ? 3.5 : 1.0), c.dt, 1e-6);
    ASSERT_NEAR(run.T, (run.clock - start) * c.rate, c.dt) << "tick " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Paces, RealTimePace,
                         ::testing::Values(PaceCase{"RealTimeDefaultStep", Tempo::Pace::RealTime, 0.005, 1, 1},
                                           PaceCase{"RealTimeStepOfThreeTenthsMs", Tempo::Pace::RealTime, 0.0003, 1, 1},
                                           PaceCase{"RealTimeStepOf7Ms", Tempo::Pace::RealTime, 0.007, 1.3, 1},
                                           PaceCase{"TenTimesSlower", Tempo::Pace::TenTimesSlower, 0.005, 1, 0.1},
                                           PaceCase{"TenTimesSlowerLateTicks", Tempo::Pace::TenTimesSlower, 0.0013, 4,
                                                    0.1}),
                         [](const auto& test) { return std::string(test.param.name); });

// At least one step a tick; late ticks made up for, a few steps at a time, so
// that a second has its thousand steps; a long hold-up is not raced after.
TEST(Tempo, OneStepPerMillisecond) {
  PacedRun run;
  run.ticks(500, 0.1, 0.005, 0);
  EXPECT_EQ(run.steps, 500) << "ticks faster than a millisecond: one step each";
  PacedRun late;
  for (int i = 0; i < 1000; ++i) late.ticks(1, i % 10 == 0 ? 2.5 : 0.9, 0.005, 0);
  const double ms = (late.clock - 100) * 1000;
  EXPECT_NEAR(static_cast<double>(late.steps), ms, Tempo::kMaxCatchUp + 1);
  const long before = late.steps;
  late.ticks(1, 3000, 0.005, 0);
  EXPECT_EQ(late.steps - before, 1) << "three seconds held up";
  late.ticks(1, 1, 0.005, 0);
  EXPECT_LE(late.steps - before, 3);
}

// The default race of 2.85 s of model time takes 2.85 s of wall time.
TEST(Tempo, TheDefaultRaceTakesItsModelTimeInRealTime) {
  PacedRun run;
  run.tempo.setPace(Tempo::Pace::RealTime);
  run.ticks(1, 1, 0.005, 2e-5);
  const double start = run.clock;
  while (run.T < 2.85 - 1e-9) run.ticks(1, 1, 0.005, 2e-5);
  EXPECT_NEAR(run.clock - start, 2.85, 0.005 + 0.001);
}

TEST(Tempo, MaximumFillsTheTickBudgetAndStopsWithStepping) {
  PacedRun run;
  run.tempo.setPace(Tempo::Pace::Maximum);
  run.ticks(1, 1, 0.005, 1e-5);
  EXPECT_NEAR(static_cast<double>(run.steps), Tempo::kTickBudget / 1e-5, 2);
  int left = 10;
  const long made = run.tempo.tick([&] { --left; }, [&] { return left > 0; }, [] { return 0.0; }, 0.005);
  EXPECT_EQ(made, 10) << "an error or Остановить ends the tick";
}

// Steps slower than the pace: the run lags, but never races to catch up more
// than kMaxLag, and after a pause it times anew from the present.
TEST(Tempo, ALaggingRunDoesNotRaceAndAPauseStartsAnew) {
  PacedRun run;
  run.tempo.setPace(Tempo::Pace::RealTime);
  run.ticks(200, 1, 0.005, 0.004);  // each step costs 4 ms of a 5 ms step: barely keeps up
  run.ticks(1, 2000, 0.005, 0);     // the window was busy for two seconds
  const long before = run.steps;
  run.ticks(1, 1, 0.005, 0);
  EXPECT_LE(static_cast<double>(run.steps - before) * 0.005, Tempo::kMaxLag + 0.005);
  run.tempo.pause();
  run.clock += 60;
  const double T = run.T;
  run.ticks(1, 1, 0.005, 0);
  EXPECT_LE(run.T - T, 0.005) << "a minute stopped is not made up";
}

}  // namespace
}  // namespace kalvo::testing
