// The attracting bodies the start draws on the trajectory view, in the view's
// centimetres (metres times MxInv): mass 2's centre and zero level, mass 3's
// on the X axis, with a small mass 2 so that both lie inside the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;
using Call = RecordingSurface::Call;

std::vector<Call> circles(Scenario& w) {
  std::vector<Call> out;
  for (const Call& c : w.p.picture1().calls())
    if (c.kind == RecordingSurface::Kind::Circle) out.push_back(c);
  return out;
}

struct BodiesCase {
  const char* name;
  const char *Rz, *KRz3, *Mx;
  bool mass3;
};
void PrintTo(const BodiesCase& c, std::ostream* os) { *os << c.name; }

class Bodies : public ::testing::TestWithParam<BodiesCase> {};

// The last circles the start draws: mass 2's zero level (radius Rz, or half
// the distance of the two bodies with mass 3) and its centre mark, then mass
// 3's, each as a whole circle about the body's centre.
TEST_P(Bodies, CirclesAboutEachBodyAtItsZeroLevel) {
  const BodiesCase& c = GetParam();
  Scenario w(/*keepCalls=*/true);
  w.set(field::Rz, c.Rz).set(field::ExpRz, "0").set(field::KRz3, c.KRz3).set(field::Mx, c.Mx);
  w.set(field::m2, "1e-8").check(kMass3, c.mass3).start();
  ASSERT_TRUE(w.messages().empty()) << w.messages().front();
  const double Rz = std::stod(c.Rz), k3 = std::stod(c.KRz3), cm = 1 / std::stod(c.Mx);
  const double zero = c.mass3 ? Rz * std::sqrt(1 + k3 * k3) / 2 : Rz;
  struct Circle {
    double x, y, r;
  };
  std::vector<Circle> expected = {{0, -Rz * cm, zero * cm}, {0, -Rz * cm, 0.2}};
  if (c.mass3) {
    expected.push_back({k3 * Rz * cm, 0, zero * cm});
    expected.push_back({k3 * Rz * cm, 0, 0.2});
  }
  const std::vector<Call> drawn = circles(w);
  ASSERT_GE(drawn.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    const Call& d = drawn[drawn.size() - expected.size() + k];
    SCOPED_TRACE("circle " + std::to_string(k));
    EXPECT_NEAR(d.a, expected[k].x, 1e-12);
    EXPECT_NEAR(d.b, expected[k].y, 1e-12);
    EXPECT_NEAR(d.c, expected[k].r, 1e-12);
    EXPECT_TRUE(d.full);
    EXPECT_EQ(d.colour, rgb(1, 0, 0)) << "colour 1, the program's black";
  }
}

INSTANTIATE_TEST_SUITE_P(Views, Bodies,
                         ::testing::Values(BodiesCase{"mass2_alone", "20", "2", "2", false},
                                           BodiesCase{"with_mass3", "20", "2", "2", true},
                                           BodiesCase{"mass3_near_scale5", "12", "0.5", "5", true},
                                           BodiesCase{"mass3_far_scale_half", "3", "3", "0.5", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo
