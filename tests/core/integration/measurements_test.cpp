/*
 * Checks two rules by table: the strict comparison that ends a trajectory, and the bounds beyond
 * which a run is rejected as physically senseless. The first suite fills a bare model and panel by
 * hand and asks for the verdict directly. The second plays one real step of a scenario, lets the
 * table row alter the resulting model or panel, and then runs the check on that state, taking a
 * thrown Fault as the verdict.
 */
#include "core/integration/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/memory_panel.h"
#include "core/panel_physics.h"
#include "core/print_real.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::EndConditionHolds;

struct Condition {
  std::string name;
  OptionButton option;  // in "Tmax "; OptionButton{0}: none selected
  double X, Y;          // position of trajectory 2
  bool holds;
};
// GoogleTest prints a parameter through this operator, so a failure shows the row's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Condition& c) { return os << c.name; }

class EndConditionTest : public ::testing::TestWithParam<Condition> {};

// End point (9, −2.455); all four comparisons are strict.
TEST_P(EndConditionTest, Strict) {
  const Condition& c = GetParam();
  Model m;
  MemoryPanel p;
  m.Xk = 9;
  m.Yk = -2.455;
  // A zero option leaves the panel as constructed; the table expects that state to act like "Y
  // below Yk".
  if (c.option.n != 0) p.select(c.option);
  m.Xt[2] = c.X;
  m.Yt[2] = c.Y;
  EXPECT_EQ(EndConditionHolds(m, p, 2), c.holds);
}

// The nearest doubles beyond the end point: even the smallest tolerance in the comparison would
// change a verdict.
const double kAbove9 = std::nextafter(9.0, 10.0);
const double kBelowYk = std::nextafter(-2.455, -3.0);

// The coordinate a row does not test is 0, which gives a mixed-up axis away: in x_gt_at_xk, Y = 0
// lies above −2.455, so comparing Y would yield true where false is expected.
INSTANTIATE_TEST_SUITE_P(Frame6, EndConditionTest,
                         ::testing::Values(Condition{"x_gt_at_xk", kArrivalXAbove, 9, 0, false},
                                           Condition{"x_gt_past_xk", kArrivalXAbove, kAbove9, 0, true},
                                           Condition{"x_lt_at_xk", kArrivalXBelow, 9, 0, false},
                                           Condition{"x_lt_before_xk", kArrivalXBelow, -9, 0, true},
                                           Condition{"y_gt_at_yk", kArrivalYAbove, 0, -2.455, false},
                                           Condition{"y_gt_above_yk", kArrivalYAbove, 0, 9, true},
                                           Condition{"y_lt_at_yk", kArrivalYBelow, 0, -2.455, false},
                                           Condition{"y_lt_below_yk", kArrivalYBelow, 0, kBelowYk, true},
                                           Condition{"none_selected_is_y_lt", OptionButton{0}, 0, kBelowYk, true},
                                           Condition{"none_selected_at_yk", OptionButton{0}, 0, -2.455, false}),
                         [](const auto& test) { return test.param.name; });

// ---- the bounds of physical sense ----

// The default race after one step, with one value moved to a bound of the rule:
// |Dev| <= 10·L for a guided body, E − E0 <= 10·(|E0| + |FmZ + FqZ|·L + |Fx·(X − Xn)
// + Fy·(Y − Yn)|) for every body; L = hypot(Xk − Xn, Yk − Yn).
struct SenseCase {
  std::string name;
  // Receives the bounds as they stood before the row changes anything; the budget is that of body
  // 2, so the energy rows alter index 2.
  std::function<void(testing::Scenario&, double L, double budget)> arrange;
  bool senseless;
};
std::ostream& operator<<(std::ostream& os, const SenseCase& c) { return os << c.name; }

class PhysicalSense : public ::testing::TestWithParam<SenseCase> {};

TEST_P(PhysicalSense, BoundsOfTheRule) {
  testing::Scenario s;
  s.set(field::Fx, "2").start();
  s.tick();
  ASSERT_TRUE(s.messages().empty());
  Model& m = s.m;
  // 18 = 9 − (−9) and 11.455 = 9 + 2.455, so L is about 21.34 and the deviation limit about 213.4.
  const double L = std::hypot(18, 11.455), pull = std::abs(m.FmZ.v + m.FqZ.v) * L;
  // The 2 repeats the Fx set above and the 9 is −Xn; there is no Fy term, so this holds only while
  // Fy is zero.
  auto budget = [&](int i) { return 10 * (std::abs(m.E0[i].v) + pull + std::abs(2 * (m.Xt[i].v + 9))); };
  GetParam().arrange(s, L, budget(2));
  bool thrown = false;
  try {
    RequirePhysicalSense(m, ReadRunConfig(m, s.p, false));
  } catch (const Fault&) {
    thrown = true;
  }
  EXPECT_EQ(thrown, GetParam().senseless);
}

using S = testing::Scenario;
// Deviation rows can sit exactly on the limit or one double past it. The energy bound is a rounded
// sum, so its rows stay a relative 1e-12 to either side.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicalSense,
    ::testing::Values(
        SenseCase{"default_race", [](S&, double, double) {}, false},
        SenseCase{"deviation_at_ten_chords", [](S& s, double L, double) { s.m.Dev[3] = -10 * L; }, false},
        SenseCase{"deviation_beyond", [](S& s, double L, double) { s.m.Dev[3] = std::nextafter(10 * L, 1e9); }, true},
        SenseCase{"free_body_has_no_guide", [](S& s, double L, double) { s.m.Dev[5] = 100 * L; }, false},
        SenseCase{"energy_gain_at_the_budget", [](S& s, double, double b) { s.m.E[2] = s.m.E0[2].v + b * (1 - 1e-12); },
                  false},
        SenseCase{"energy_gain_beyond", [](S& s, double, double b) { s.m.E[2] = s.m.E0[2].v + b * (1 + 1e-12); }, true},
        SenseCase{"energy_lost_is_no_fault", [](S& s, double, double b) { s.m.E[2] = s.m.E0[2].v - 100 * b; }, false},
        SenseCase{"external_work_counts",  // Fx = 2 N over a metre more adds 20 J to the bound
                  [](S& s, double, double b) {
                    s.m.Xt[2] = s.m.Xt[2].v + 1;
                    // b predates the move, so this gain exceeds the old bound by 19.99 J and stays
                    // 0.01 J under the new one.
                    s.m.E[2] = s.m.E0[2].v + b + 19.99;
                  },
                  false},
        SenseCase{"a_body_at_rest_is_not_judged",
                  [](S& s, double L, double) {
                    s.m.Active[1] = 0;
                    // Ten times the limit for a guided body, so only the cleared Active flag can
                    // excuse it.
                    s.m.Dev[1] = 100 * L;
                  },
                  false},
        SenseCase{"a_body_not_taking_part_is_not_judged",
                  [](S& s, double L, double) {
                    // Cleared after the start, yet it counts, because the test reads the run
                    // configuration from the panel again just before the check.
                    s.check(trajectoryOn(4), false);
                    s.m.Dev[4] = 100 * L;
                  },
                  false}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kalvo
