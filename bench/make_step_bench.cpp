// Cost of one integration step of the default experiment: all five trajectories,
// with the cycloid's point found by the exact-index search, by the literal walk,
// and with the cycloid switched off. "defaults" steps display every step (NCg = 1,
// the window's default); "integration" sets NCg = 10000, so that the numbers show
// the integration and measurement alone.
#include <benchmark/benchmark.h>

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

void makeSteps(benchmark::State& state, CycloidSearchMethod method, bool cycloid, int NCg) {
  kalvo::gCycloidSearchMethod = method;
  Scenario s;
  s.check(2, cycloid).set(55, NCg);
  s.start();
  int n = 0;
  for (auto _ : state) {
    if (n == kStepsPerRun) {
      state.PauseTiming();
      s.start();
      n = 0;
      state.ResumeTiming();
    }
    kalvo::MakeStep(s.m, s.p);
    ++n;
  }
  kalvo::gCycloidSearchMethod = CycloidSearchMethod::Fast;
  if (!s.messages().empty()) state.SkipWithError(s.messages().front().c_str());
}

BENCHMARK_CAPTURE(makeSteps, defaults, CycloidSearchMethod::Fast, true, 1);
BENCHMARK_CAPTURE(makeSteps, defaults_literal_walk, CycloidSearchMethod::Literal, true, 1);
BENCHMARK_CAPTURE(makeSteps, defaults_no_cycloid, CycloidSearchMethod::Fast, false, 1);
BENCHMARK_CAPTURE(makeSteps, integration, CycloidSearchMethod::Fast, true, 10000);
BENCHMARK_CAPTURE(makeSteps, integration_literal_walk, CycloidSearchMethod::Literal, true, 10000);
BENCHMARK_CAPTURE(makeSteps, integration_no_cycloid, CycloidSearchMethod::Fast, false, 10000);

// The search alone, for one evaluation of the cycloid, as the accuracy is refined
// with "--": the walk's cost doubles with every press, the search's does not.
void cycloidEvaluation(benchmark::State& state, CycloidSearchMethod method) {
  kalvo::gCycloidSearchMethod = method;
  Scenario s;
  s.only({2});
  s.start();
  for (int k = 0; k < state.range(0); ++k) s.click(8);
  s.tick(200);  // one second into the run, on the arch's steep part
  // The same position every time; the previous result is the search's guess, as
  // it is from one evaluation to the next in a run.
  const double X = s.m.Xt[2].v, Y = s.m.Yt[2].v;
  for (auto _ : state) {
    kalvo::GuideDeviation(s.m, s.p, 2, X, Y);
    benchmark::DoNotOptimize(s.m.fi2);
  }
  kalvo::gCycloidSearchMethod = CycloidSearchMethod::Fast;
}

BENCHMARK_CAPTURE(cycloidEvaluation, search, CycloidSearchMethod::Fast)->DenseRange(0, 8, 2);
BENCHMARK_CAPTURE(cycloidEvaluation, literal_walk, CycloidSearchMethod::Literal)->DenseRange(0, 8, 2);

}  // namespace

BENCHMARK_MAIN();
