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
//   ..._literal_walk              with the cycloid's point found by the literal walk
//
// The argument is the number of presses of "--" (Dfi halved each time) before the
// run; the search's cost must not grow with it, the literal walk's doubles.
//
// KALVO_BENCH_STEPS=N makes every makeSteps case take exactly N steps. Under
// callgrind (--toggle-collect='kalvo::MakeStep*'), N a multiple of 600 gives the
// instructions per step of whole runs, the same on every machine and every time:
//   KALVO_BENCH_STEPS=6000 valgrind --tool=callgrind ... make_step_bench --benchmark_filter=...
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/dynamics/cycloid_search.h"
#include "core/dynamics/guide_reaction.h"
#include "core/integration/make_step.h"
#include "core/scenario.h"

namespace {

using kalvo::CycloidSearchMethod;
using kalvo::testing::Scenario;

// Each run is restarted after 3 s of model time (600 steps), when every guide
// has arrived, so that the steps measured are those of the guides' travel.
constexpr int kStepsPerRun = 600;

struct StepCase {
  bool cycloid;
  int NCg;
  CycloidSearchMethod method;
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
    kalvo::MakeStep(s.m, s.rk, s.p, c.method);
    ++n;
  }
  if (!s.messages().empty()) state.SkipWithError(s.messages().front().c_str());
}

constexpr StepCase kDefaults{true, 1, CycloidSearchMethod::Fast};
constexpr StepCase kDisplayEvery10000{true, 10000, CycloidSearchMethod::Fast};
constexpr StepCase kPhysics{false, 10000, CycloidSearchMethod::Fast};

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
BENCHMARK_CAPTURE(makeSteps, defaults_no_cycloid, (StepCase{false, 1, CycloidSearchMethod::Fast}))->Apply(noPresses);
BENCHMARK_CAPTURE(makeSteps, defaults_literal_walk, (StepCase{true, 1, CycloidSearchMethod::Literal}))
    ->Apply(noPresses);
BENCHMARK_CAPTURE(makeSteps, display_every_10000_literal_walk, (StepCase{true, 10000, CycloidSearchMethod::Literal}))
    ->Apply(noPresses);

// The search alone, for one evaluation of the cycloid, as the accuracy is refined
// with "--".
void cycloidEvaluation(benchmark::State& state, CycloidSearchMethod method) {
  Scenario s;
  s.only({2});
  s.start();
  for (int k = 0; k < state.range(0); ++k) s.click(kalvo::Command::DfiDown);
  s.tick(200);  // one second into the run, on the arch's steep part
  // The same position every time; the previous result is the search's guess, as
  // it is from one evaluation to the next in a run.
  const double X = s.m.Xt[2].v, Y = s.m.Yt[2].v;
  for (auto _ : state) {
    kalvo::GuideDeviation(s.m, s.p, 2, X, Y, method);
    benchmark::DoNotOptimize(s.m.fi2);
  }
  if (!s.messages().empty()) state.SkipWithError(s.messages().front().c_str());
}

BENCHMARK_CAPTURE(cycloidEvaluation, search, CycloidSearchMethod::Fast)->Apply(presses);
BENCHMARK_CAPTURE(cycloidEvaluation, literal_walk, CycloidSearchMethod::Literal)->DenseRange(0, 8, 2);

}  // namespace

BENCHMARK_MAIN();
