// Experiments whose drawings reach far beyond the pictures: the zero-level circle
// of a body seen at a fine scale, points far outside the view, the oscillogram's
// channels at any value. What lies outside is clipped without notice, so these
// runs go on like any other.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

struct FarCase {
  std::string name;
  std::function<void(Scenario&)> arrange;
  int steps = 2000;
};
std::ostream& operator<<(std::ostream& os, const FarCase& c) { return os << c.name; }

Scenario& mass3EveryChannel(Scenario& s) {
  s.check(kMass3, true);
  for (CheckBox c :
       {kChannelXY, kChannelV, kChannelF, kChannelFmFq, kIndicatorMV, kIndicatorTmU, kIndicatorT, kIndicatorTpU})
    s.check(c, true);
  return s;
}

class FarDrawing : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarDrawing, RunsWithoutAMessage) {
  Scenario s(true);
  GetParam().arrange(s);
  s.start();
  ASSERT_TRUE(s.messages().empty()) << s.messages().front();
  ASSERT_TRUE(s.p.timerOn());
  const int n = GetParam().steps;
  s.tick(n);
  EXPECT_TRUE(s.messages().empty()) << s.messages().front();
  EXPECT_TRUE(s.p.timerOn());
  EXPECT_NEAR(s.m.T.v, n * s.m.Dt.v, 1e-9);  // every tick was a step
  EXPECT_GE(s.p.picture1().counts().point, n);
  EXPECT_GE(s.p.picture2().counts().point, n);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarDrawing,
                         ::testing::Values(
                             // Mx = 0.5 m/cm: the Earth-sized zero-level circle is 1.3e7 cm across.
                             FarCase{"ViewScaleHalfMetre", [](Scenario& s) { s.set(field::Mx, "0.5"); }},
                             FarCase{"ViewScaleCentimetre", [](Scenario& s) { s.set(field::Mx, "0.01"); }},
                             // Rz = 2.5e7 m, four times the default body.
                             FarCase{"LargerBody", [](Scenario& s) { s.set(field::Rz, "25000"); }},
                             // Mass 3 with every channel: the "T -- U" integral leaves the oscillogram
                             // by some 1e8 cm within seconds.
                             FarCase{"Mass3EveryChannel",
                                     [](Scenario& s) { mass3EveryChannel(s).check(trajectoryOn(2), false); }},
                             // The cycloid under mass 3 is thrown off its guide and leaves the range of
                             // single precision after 6.645 s (1329 steps); up to then it is drawn too.
                             FarCase{"Mass3EveryChannelWithCycloid", [](Scenario& s) { mass3EveryChannel(s); }, 1300}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kalvo
