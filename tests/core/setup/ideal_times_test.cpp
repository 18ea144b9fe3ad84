// The ideal travel times: the default race's, a closed form, and the cases in
// which a frictionless slide on the ideal curve means nothing.
#include "core/setup/ideal_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

// The default race: the earth's field at its surface, from rest at (−9, 9) to
// (9, −2,455); measured 2,85 / 2,405 / 2,43 / 2,47 s on the elastic guides.
TEST(IdealTravelTimes, OfTheDefaultRace) {
  Scenario w;
  w.start();
  const auto t = IdealTravelTimes(w.m, w.p);
  const double expected[4] = {2.8480, 2.4023, 2.4259, 2.4633};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(t[i].kind, IdealTime::Known) << i + 1;
    EXPECT_NEAR(t[i].seconds, expected[i], 1e-4) << i + 1;
  }
  // The line's closed form in the nearly uniform field: L·√(2/(g·h)).
  const double g = (w.m.FmZ + w.m.FqZ).v / w.m.m1.v, L = std::hypot(18.0, 11.455);
  EXPECT_NEAR(t[0].seconds, L * std::sqrt(2 / (g * 11.455)), 1e-4);
}

// From rest at the cusp the cycloid takes φ·√(R/g) to the rolling angle φ,
// whatever the height: the tautochrone. In the plane field of constant force
// the field is uniform, g = (FmZ + FqZ)/m1; to the bottom φ = π. The ideal
// curve ends where x = Xk, the angle φ of (φ − sin φ)·R2 + X20 = Xk.
TEST(IdealTravelTimes, CycloidFromRestMatchesTheClosedForm) {
  Scenario w;
  w.option(kPlaneField).option(kConstLaw).only({2});
  const double R = 4;
  w.set(field::Xk, -9 + std::numbers::pi * R).set(field::Yk, 9 - 2 * R);
  w.start();
  ASSERT_TRUE(w.messages().empty()) << w.messages().front();
  const double g = (w.m.FmZ + w.m.FqZ).v / w.m.m1.v;
  const auto t = IdealTravelTimes(w.m, w.p);
  ASSERT_EQ(t[1].kind, IdealTime::Known);
  ASSERT_EQ(w.m.fiN2.v, 0);
  double fi = std::numbers::pi;
  for (int k = 0; k < 50; ++k)
    fi -= ((fi - std::sin(fi)) * w.m.R2.v + w.m.X20.v - w.m.Xk.v) / ((1 - std::cos(fi)) * w.m.R2.v);
  EXPECT_NEAR(fi, std::numbers::pi, 1e-3);
  EXPECT_NEAR(t[1].seconds, fi * std::sqrt(w.m.R2.v / g), 1e-6);  // the quadrature's error, below 1e-7 of the time
  EXPECT_NEAR(t[1].seconds, std::numbers::pi * std::sqrt(R / g), 2e-3);
}

// The quadrature on its own converges at second order: halving the interval
// divides the error by four (a line in a uniform field, from rest).
TEST(IdealTravelTimes, QuadratureIsOfSecondOrder) {
  auto line = [](double t) { return CurvePoint{3 * t, -4 * t}; };
  auto g = [](double, double) { return CurvePoint{0, -9.8}; };
  const double exact = 5 * std::sqrt(2 / (9.8 * 4));
  const double e1 = std::fabs(IdealTimeAlong(line, g, 0, 10).seconds - exact);
  const double e2 = std::fabs(IdealTimeAlong(line, g, 0, 20).seconds - exact);
  EXPECT_LT(e1, 1e-12 + 1e-3);  // the line is even exact: the integrand in u is constant
  EXPECT_LE(e2, e1 / 3.5 + 1e-12);
  // A curve that rises above the start from rest never gets there.
  auto hump = [](double t) { return CurvePoint{t, std::sin(3.14159 * t)}; };
  EXPECT_EQ(IdealTimeAlong(hump, g, 0).kind, IdealTime::NotReached);
  EXPECT_EQ(IdealTimeAlong(hump, g, 10).kind, IdealTime::Known);
}

struct MeaninglessCase {
  const char* name;
  std::function<void(Scenario&)> arrange;
  IdealTime line, cycloid;
};
void PrintTo(const MeaninglessCase& c, std::ostream* os) { *os << c.name; }

class IdealTimeMeaningless : public ::testing::TestWithParam<MeaninglessCase> {};

TEST_P(IdealTimeMeaningless, SaysWhy) {
  Scenario w;
  GetParam().arrange(w);
  w.start();
  const auto t = IdealTravelTimes(w.m, w.p);
  for (const auto& text : w.messages()) ADD_FAILURE() << text;
  EXPECT_EQ(t[0].kind, GetParam().line);
  EXPECT_EQ(t[1].kind, GetParam().cycloid);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdealTimeMeaningless,
                         ::testing::Values(MeaninglessCase{"Mass3", [](Scenario& w) { w.check(kMass3, true); },
                                                           IdealTime::Mass3, IdealTime::Mass3},
                                           MeaninglessCase{"Friction", [](Scenario& w) { w.set(field::Kj, 0.5); },
                                                           IdealTime::Friction, IdealTime::Friction},
                                           MeaninglessCase{"SwitchedOff", [](Scenario& w) { w.only({2}); },
                                                           IdealTime::Off, IdealTime::Known},
                                           // The end above the start: the line rises and a body from rest never
                                           // gets there.
                                           MeaninglessCase{"EndAboveTheStart",
                                                           [](Scenario& w) { w.set(field::Yk, 10).only({1}); },
                                                           IdealTime::NotReached, IdealTime::Off}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kalvo
