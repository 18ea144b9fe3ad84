// Cost of one integration step of the default experiment, and of the cycloid's
// search alone, side by side in one run:
//
//   makeSteps/defaults            the window's defaults: all five trajectories,
//                                 read-outs, points and oscillogram at every step
//                                 (NCg = 1)
//   makeSteps/display_every_10000 the same with NCg = 10000
//   makeSteps/physics             the physics alone: NCg = 10000, so that the
//                                 display's share vanishes, and the cycloid
//                                 (trajectory 2) off, so that no search runs; what
//                                 is left is the Runge–Kutta step, the guides'
//                                 reactions, measurements and indicators of
//                                 trajectories 1, 3, 4, 5 and the panel reads they
//                                 need
//   cycloidEvaluation/search      one evaluation of the cycloid's guide, its point
//                                 found by the program's search
//   cycloidWalk/literal_walk      the literal walk of the same search, the
//                                 tests' reference
//
// The argument is the number of presses of "--" (Dfi halved each time) before the
// run; the search's cost must not grow with it, the literal walk's doubles.
//
// KALVO_BENCH_STEPS=N makes every makeSteps case take exactly N steps. Under
// callgrind (--toggle-collect='kalvo::MakeStep*'), N a multiple of 600 gives the
// instructions per step of whole runs, the same on every machine and every time:
//   KALVO_BENCH_STEPS=6000 valgrind --tool=callgrind ... make_step_bench --benchmark_filter=...
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/dynamics/cycloid_search.h"
#include "core/dynamics/cycloid_walk.h"
#include "core/integration/make_step.h"
#include "core/panel_physics.h"
#include "core/scenario.h"

namespace {

using kalvo::testing::Scenario;

// Each run is restarted after 3 s of model time (600 steps), when every guide
// has arrived, so that the steps measured are those of the guides' travel.
constexpr int kStepsPerRun = 600;

struct StepCase {
  bool cycloid;
  int NCg;
};

void makeSteps(benchmark::State& state, StepCase c) {
  Scenario s;
  s.check(kalvo::trajectoryOn(2), c.cycloid).set(kalvo::field::NCg, c.NCg);
  for (int k = 0; k < state.range(0); ++k) s.click(kalvo::Command::DfiDown);
  s.start();
  int n = 0;
  for (auto _ : state) {
    if (n == kStepsPerRun) {
      state.PauseTiming();
      s.start();
      n = 0;
      state.ResumeTiming();
    }
    kalvo::MakeStep(s.m, s.rk, s.p);
    ++n;
  }
  if (!s.messages().empty()) state.SkipWithError(s.messages().front().c_str());
}

constexpr StepCase kDefaults{true, 1};
constexpr StepCase kDisplayEvery10000{true, 10000};
constexpr StepCase kPhysics{false, 10000};

void fixedSteps(benchmark::internal::Benchmark* b) {
  if (const char* n = std::getenv("KALVO_BENCH_STEPS")) b->Iterations(std::atoll(n));
}

void presses(benchmark::internal::Benchmark* b) {
  for (int n : {0, 10, 20, 30, 35}) b->Arg(n);
  fixedSteps(b);
}

void noPresses(benchmark::internal::Benchmark* b) {
  b->Arg(0);
  fixedSteps(b);
}

BENCHMARK_CAPTURE(makeSteps, defaults, kDefaults)->Apply(presses);
BENCHMARK_CAPTURE(makeSteps, display_every_10000, kDisplayEvery10000)->Apply(presses);
BENCHMARK_CAPTURE(makeSteps, physics, kPhysics)->Apply(noPresses);
BENCHMARK_CAPTURE(makeSteps, defaults_no_cycloid, (StepCase{false, 1}))->Apply(noPresses);

// The cycloid alone, one second into the run, on the arch's steep part, with
// the accuracy refined by the presses of "--".
Scenario& cycloidAtOneSecond(Scenario& s, int presses) {
  s.only({2});
  s.start();
  for (int k = 0; k < presses; ++k) s.click(kalvo::Command::DfiDown);
  s.tick(200);
  return s;
}

// One evaluation of the cycloid's guide. The same position every time; the
// previous result is the search's guess, as it is from one evaluation to the
// next in a run.
void cycloidEvaluation(benchmark::State& state) {
  Scenario s;
  cycloidAtOneSecond(s, static_cast<int>(state.range(0)));
  const double X = s.m.Xt[2].v, Y = s.m.Yt[2].v;
  for (auto _ : state) {
    kalvo::testing::GuideDeviation(s.m, s.p, 2, X, Y);
    benchmark::DoNotOptimize(s.m.fi2);
  }
  if (!s.messages().empty()) state.SkipWithError(s.messages().front().c_str());
}

// The literal walk of that evaluation's search, from the same start value to
// the same ray.
void cycloidWalk(benchmark::State& state) {
  Scenario s;
  cycloidAtOneSecond(s, static_cast<int>(state.range(0)));
  kalvo::testing::GuideDeviation(s.m, s.p, 2, s.m.Xt[2], s.m.Yt[2]);  // the ray's direction fiM2
  const double start = kalvo::CycloidSearchStart(s.m, s.m.fiM2.v);
  for (auto _ : state) {
    s.m.fi2 = start;
    kalvo::testing::walkCycloidLiterally(s.m, std::numeric_limits<int64_t>::max());
    benchmark::DoNotOptimize(s.m.fi2);
  }
  if (!s.messages().empty()) state.SkipWithError(s.messages().front().c_str());
}

BENCHMARK(cycloidEvaluation)->Name("cycloidEvaluation/search")->Apply(presses);
BENCHMARK(cycloidWalk)->Name("cycloidWalk/literal_walk")->DenseRange(0, 8, 2);

}  // namespace

BENCHMARK_MAIN();
