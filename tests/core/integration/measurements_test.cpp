#include "core/integration/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/memory_panel.h"
#include "core/panel_physics.h"
#include "core/print_real.h"

namespace kalvo {
namespace {

using testing::EndConditionHolds;

struct Condition {
  std::string name;
  OptionButton option;  // in "Tmax "; OptionButton{0}: none selected
  double X, Y;          // position of trajectory 2
  bool holds;
};
std::ostream& operator<<(std::ostream& os, const Condition& c) { return os << c.name; }

class EndConditionTest : public ::testing::TestWithParam<Condition> {};

// End point (9, −2.455); all four comparisons are strict.
TEST_P(EndConditionTest, Strict) {
  const Condition& c = GetParam();
  Model m;
  MemoryPanel p;
  m.Xk = 9;
  m.Yk = -2.455;
  if (c.option.n != 0) p.select(c.option);
  m.Xt[2] = c.X;
  m.Yt[2] = c.Y;
  EXPECT_EQ(EndConditionHolds(m, p, 2), c.holds);
}

const double kAbove9 = std::nextafter(9.0, 10.0);
const double kBelowYk = std::nextafter(-2.455, -3.0);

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

}  // namespace
}  // namespace kalvo
