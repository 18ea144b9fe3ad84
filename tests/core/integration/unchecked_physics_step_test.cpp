// The physics of a step without checks, and the same step with them. The
// unchecked one must give the checked one's numbers to the bit whenever it
// answers, and must decline whenever the checked one finds a fault, so that
// the fault is found where it is found and reported as it is reported.
#include "core/integration/unchecked_physics_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/integration/physics_step.h"
#include "core/item_bits.h"
#include "core/run_config.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::itemBits;
using testing::Scenario;

const std::string kEquations = "Ошибка решения уравнений";
constexpr double kInf = std::numeric_limits<double>::infinity();

bool unchecked(Model& m, IntegratorState& rk, const RunConfig& c) { return StepPhysicsUnchecked(m, rk, c); }

// What the checked step did: went through, failed in an evaluation, or threw.
enum class Checked { Stepped, EvaluationFailed, Threw };

Checked checked(Model& m, IntegratorState& rk, const RunConfig& c) {
  try {
    return StepPhysics(m, rk, c) ? Checked::Stepped : Checked::EvaluationFailed;
  } catch (const Fault&) {
    return Checked::Threw;
  }
}

struct RunCase {
  std::string name;
  std::function<void(Scenario&)> arrange;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class UncheckedRun : public ::testing::TestWithParam<RunCase> {};

// From the state of every step of a whole run (all guides arrive): the step
// without checks goes through and leaves the model and the integrator as the
// checked step does, to the last bit; so the run the program makes is the
// run the checked steps make.
TEST_P(UncheckedRun, GivesTheCheckedStepToTheBit) {
  if (!KALVO_CHECKS_ON_DEMAND) GTEST_SKIP() << "every step is checked in this build";
  Scenario s;
  GetParam().arrange(s);
  s.start();
  ASSERT_TRUE(s.messages().empty()) << s.messages().front();
  for (int n = 1; n <= 700; ++n) {
    const RunConfig c = ReadRunConfig(s.m, s.p, false);
    Model a = s.m, b = s.m;
    IntegratorState ra = s.rk, rb = s.rk;
    ASSERT_EQ(checked(a, ra, c), Checked::Stepped) << n;
    ASSERT_TRUE(unchecked(b, rb, c)) << "declined at step " << n;
    ASSERT_EQ(itemBits(a, ra), itemBits(b, rb)) << n;
    s.tick();
  }
  EXPECT_TRUE(s.messages().empty());
  for (int i = 1; i <= 4; ++i) {
    if (s.p.checked(trajectoryOn(i))) {
      EXPECT_GT(s.m.Tk[i], 0) << i << " arrived";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, UncheckedRun,
    ::testing::Values(RunCase{"defaults", [](Scenario&) {}},
                      RunCase{"plane_const", [](Scenario& s) { s.option(kPlaneField).option(kConstLaw); }},
                      RunCase{"degree1_falling", [](Scenario& s) { s.option(kDegree1); }},
                      RunCase{"degree1_growing", [](Scenario& s) { s.option(kDegree1).option(kGrowing); }},
                      RunCase{"degree2_growing", [](Scenario& s) { s.option(kGrowing); }},
                      RunCase{"mass3", [](Scenario& s) { s.check(kMass3, true).set(field::KRz3, "0.5"); }},
                      RunCase{"rotated_parabola", [](Scenario& s) { s.check(kRotatedParabola, true); }},
                      RunCase{"arc_centre_given", [](Scenario& s) { s.check(kArcCentreGiven, true); }},
                      RunCase{
                          "external_force_and_friction",
                          [](Scenario& s) { s.set(field::Fx, "0.3").set(field::Fy, "-0.2").set(field::Kj, "0.01"); }},
                      RunCase{"finer_search",
                              [](Scenario& s) {
                                for (int k = 0; k < 20; ++k) s.click(Command::DfiDown);
                              }},
                      RunCase{"averages_over_path",
                              [](Scenario& s) {
                                s.option(kOverPath)
                                    .check(kIndicatorMV, true)
                                    .check(kIndicatorTmU, true)
                                    .check(kIndicatorT, true)
                                    .check(kIndicatorTpU, true);
                              }}),
    [](const auto& test) { return test.param.name; });

struct FaultCase {
  std::string name;
  std::function<void(Scenario&)> arrange;  // after 20 steps of the default run
  Checked expected;                        // how the checked step fails
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class UncheckedFault : public ::testing::TestWithParam<FaultCase> {};

// Where the checked step finds a fault the unchecked one declines and leaves
// model and integrator as they were; the program's step then reports the fault
// as the checked step always has: the message, stepping off, and for a failed
// evaluation the state of before the step.
TEST_P(UncheckedFault, DeclinesAndTheCheckedStepReportsIt) {
  const FaultCase& f = GetParam();
  Scenario s;
  s.start();
  s.tick(20);
  ASSERT_TRUE(s.messages().empty());
  f.arrange(s);
  const RunConfig c = ReadRunConfig(s.m, s.p, false);
  Model a = s.m, b = s.m;
  IntegratorState ra = s.rk, rb = s.rk;
  EXPECT_EQ(checked(a, ra, c), f.expected);
  EXPECT_FALSE(unchecked(b, rb, c));
  EXPECT_EQ(itemBits(b, rb), itemBits(s.m, s.rk)) << "nothing changed";

  const Model before = s.m;
  s.tick();
  EXPECT_EQ(s.messages(), std::vector<std::string>{kEquations});
  EXPECT_FALSE(s.p.timerOn());
  if (f.expected == Checked::EvaluationFailed) {
    EXPECT_EQ(s.m.Sv, before.Sv);
    EXPECT_EQ(s.m.T, before.T);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UncheckedFault,
    ::testing::Values(
        // The free body a subnormal distance right of the vertical through mass
        // 2: the slope y/x of the field's direction overflows, and atan(inf) is
        // the finite pi/2 again, so that nothing after it is infinite.
        FaultCase{"slope_overflows_atan_makes_it_finite", [](Scenario& s) { s.m.Sv[5] = 1e-310; },
                  Checked::EvaluationFailed},
        FaultCase{"zero_mass", [](Scenario& s) { s.m.m1 = 0; }, Checked::EvaluationFailed},
        // The square root of the parabola's X − X30 over a negative coefficient.
        FaultCase{"root_of_a_negative_number",
                  [](Scenario& s) {
                    s.m.K3 = -1;
                    s.m.Sv[3] = s.m.X30.v + 1;
                  },
                  Checked::EvaluationFailed},
        // The increments Dt·DSv, outside the evaluations.
        FaultCase{"increment_overflows", [](Scenario& s) { s.m.Dt = 1e308; }, Checked::Threw},
        // The deformation rate divides by Dt after the evaluations: 0/0 or x/0.
        FaultCase{"zero_step", [](Scenario& s) { s.m.Dt = 0; }, Checked::Threw},
        // Numbers that are not finite already raise no flag when used: the
        // unchecked step declines them before it begins.
        FaultCase{"friction_is_NaN", [](Scenario& s) { s.m.Kj = std::numeric_limits<double>::quiet_NaN(); },
                  Checked::EvaluationFailed},
        FaultCase{"friction_is_infinite", [](Scenario& s) { s.m.Kj = kInf; }, Checked::EvaluationFailed},
        // A running sum that only ever adds to itself: without the check before
        // the step nothing would tell.
        FaultCase{"friction_loss_is_NaN", [](Scenario& s) { s.m.Ej1[1] = std::numeric_limits<double>::quiet_NaN(); },
                  Checked::Threw},
        // "--" pressed until the divisor of the search's step is infinite: Dfi = 0.
        FaultCase{"search_step_zero", [](Scenario& s) { s.m.DfiDiv = kInf; }, Checked::EvaluationFailed}),
    [](const auto& test) { return test.param.name; });

// A number the step never uses that is not finite: the unchecked step declines
// (it cannot tell), and the checked one makes the step as it always has.
TEST(UncheckedStep, DeclinesANonFiniteNumberTheStepDoesNotUse) {
  Scenario s, reference;
  for (Scenario* r : {&s, &reference}) {
    r->start();
    r->tick(20);
  }
  s.m.Fc4 = std::numeric_limits<double>::quiet_NaN();  // the arc's start force, read by the start only
  const RunConfig c = ReadRunConfig(s.m, s.p, false);
  Model b = s.m;
  IntegratorState rb = s.rk;
  EXPECT_FALSE(unchecked(b, rb, c));
  s.tick(30);
  reference.tick(30);
  EXPECT_TRUE(s.messages().empty());
  s.m.Fc4 = reference.m.Fc4;
  EXPECT_EQ(itemBits(s.m, s.rk), itemBits(reference.m, reference.rk));
}

}  // namespace
}  // namespace kalvo
