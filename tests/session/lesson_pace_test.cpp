// The lesson view's pace slider: "реальное время" at a part of wall time,
// bounded to 1/20 … 1, on a clock the test moves.
#include <gtest/gtest.h>

#include "session/tempo.h"

namespace kalvo {
namespace {

struct RateCase {
  double asked, rate;
};

TEST(LessonPace, RealTimeRunsAtThePartOfWallTimeTheSliderGives) {
  for (const RateCase c : {RateCase{0.25, 0.25}, RateCase{1.0 / 20, 1.0 / 20}, RateCase{0.001, 1.0 / 20},
                           RateCase{3, 1}, RateCase{1, 1}}) {
    double clock = 50, T = 0;
    const double dt = 0.001;
    Tempo tempo([&] { return clock; });
    tempo.setPace(Tempo::Pace::RealTime);
    tempo.setRealTimeRate(c.asked);
    EXPECT_EQ(tempo.realTimeRate(), c.rate);
    for (int ms = 0; ms < 2000; ++ms) {
      clock += 1e-3;
      tempo.tick([&] { T += dt; }, [] { return true; }, [&] { return T; }, dt);
    }
    // Two seconds of wall time after the first tick set the origin.
    EXPECT_NEAR(T, c.rate * (2 - 1e-3), dt) << c.asked;
  }
  // The other paces keep their own rates.
  Tempo slow;
  slow.setRealTimeRate(0.5);
  slow.setPace(Tempo::Pace::TenTimesSlower);
  EXPECT_EQ(slow.pace(), Tempo::Pace::TenTimesSlower);
}

}  // namespace
}  // namespace kalvo
