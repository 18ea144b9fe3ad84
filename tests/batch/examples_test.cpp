// The bundled examples: each opens through kalvo-batch --setup and shows the
// outcome its paragraph claims, checked against the physics it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace {

using kalvo::batchtest::fileText;
using kalvo::batchtest::Result;
using kalvo::batchtest::run;
using Json = nlohmann::json;

const std::filesystem::path kExamples = KALVO_EXAMPLES_DIR;
constexpr double kG = 66.7e-12;                                  // the program's gravitational constant
constexpr double kEarthG = kG * 5.976e24 / (6.378e6 * 6.378e6);  // pull on 1 kg at the zero level, N
constexpr double kPi = 3.14159265358979;

class Example : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-examples-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The example opened, then the actions; the whole result. Every example runs
  // as well with the decimal comma of a Russian desktop, first, to the same
  // model bit for bit.
  Json result(const std::string& example, std::vector<std::string> actions) {
    auto once = [&](std::vector<std::string> args) {
      args.insert(args.end(), {"--model", "--setup", (kExamples / (example + ".kalvo")).string()});
      args.insert(args.end(), actions.begin(), actions.end());
      Result r = run(args);
      EXPECT_EQ(r.status, 0) << r.err;
      Json j = Json::parse(r.out);
      EXPECT_TRUE(j["messages"].empty()) << j["messages"].dump();
      return j;
    };
    std::filesystem::create_directories(dir / "comma");
    Json comma = once({"--data-dir", (dir / "comma").string(), "--decimal-comma"});
    Json point = once({"--data-dir", dir.string()});
    EXPECT_EQ(comma["model"], point["model"]) << example << " with the decimal comma";
    return point;
  }
  Json model(const std::string& example, std::vector<std::string> actions) {
    return result(example, std::move(actions))["model"];
  }
  std::filesystem::path dir;
};

double at(const Json& m, const char* item, int i) { return m[item][i - 1].get<double>(); }

// Every file in examples/ has its claim tested here.
TEST_F(Example, EveryExampleIsCompleteAndTested) {
  const std::set<std::string> tested = {
      "01-brachistochrone", "02-cycloid-end-angle", "03-soft-guide",   "04-friction",       "05-plane-field",
      "06-field-degree",    "07-spring-field",      "08-charges",      "09-mass3",          "10-kepler",
      "11-action",          "12-light-layers",      "13-light-linear", "14-light-quadratic"};
  std::set<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(kExamples)) {
    if (e.path().extension() != ".kalvo") continue;
    found.insert(e.path().stem().string());
    Json j = Json::parse(fileText(e.path()));
    EXPECT_FALSE(j["title"].get<std::string>().empty()) << e.path();
    EXPECT_GT(j["description"].get<std::string>().size(), 100u) << e.path();
    EXPECT_EQ(j["texts"].size(), 31u) << e.path() << ": opens the same from any window state";
    EXPECT_EQ(j["switches"].size(), 41u) << e.path();
  }
  EXPECT_EQ(found, tested);
}

// Ideal frictionless motion in the uniform field of the Earth from (-9, 9) to
// (9, -2.455): the cycloid from its cusp, R = 11.455/2, takes pi*sqrt(R/g); the line
// of length L takes sqrt(2L/(g sin a)). Two steps of 5 ms cover the arrival test
// and the elastic constraint.
TEST_F(Example, BrachistochroneCycloidFirstLineLast) {
  auto m = model("01-brachistochrone", {"Command1", "ticks=700"});
  const double R = 11.455 / 2, L = std::hypot(18, 11.455);
  EXPECT_NEAR(at(m, "Tk", 2), kPi * std::sqrt(R / kEarthG), 0.01);
  EXPECT_NEAR(at(m, "Tk", 1), std::sqrt(2 * L * L / (kEarthG * 11.455)), 0.01);
  for (int i : {1, 3, 4}) EXPECT_LT(at(m, "Tk", 2), at(m, "Tk", i)) << "guide " << i;
  EXPECT_LT(at(m, "Tk", 3), at(m, "Tk", 4)) << "the parabola before the arc";
  EXPECT_LT(at(m, "Tk", 4), at(m, "Tk", 1)) << "the line last";
}

TEST_F(Example, CycloidThroughAGivenEndAngleIsNoLongerTheFastest) {
  auto m = model("02-cycloid-end-angle", {"Command1", "ticks=700"});
  auto standard = model("02-cycloid-end-angle", {"Check7=0", "Command1", "ticks=700"});
  EXPECT_GT(m["fiN2"].get<double>(), 0.5) << "starts past the cusp";
  EXPECT_GT(at(m, "Tk", 2), at(standard, "Tk", 2) + 0.1);
  EXPECT_GT(at(m, "Tk", 2), at(m, "Tk", 3)) << "even the parabola is faster";
}

// Text41 shows Y during the run; the second start still reads the angle the
// example gave, and a set-up saved after the run keeps that angle.
TEST_F(Example, SecondStartReadsTheEndAngleNotTheReadOut) {
  const auto saved = dir / "after.kalvo";
  auto j = result("02-cycloid-end-angle",
                  {"--save-setup", saved.string(), "Command1", "ticks=800", "Command1", "ticks=800"});
  auto once = model("02-cycloid-end-angle", {"Command1", "ticks=800"});
  EXPECT_EQ(j["model"]["fiK2"], 2.5);
  EXPECT_EQ(j["model"]["Tk"], once["Tk"]) << "the same experiment twice";
  EXPECT_EQ(j["model"]["fiN2"], once["fiN2"]);
  EXPECT_NE(j["fields"]["Text41"], "2.5") << "the field shows the Y read-out";
  EXPECT_EQ(Json::parse(fileText(saved))["texts"]["Text41"], "2.5");
}

// The static sag across the line is the normal component of the weight over the
// stiffness, m1*g*cos(a)/C1, with cos(a) = 18/L; 1 % for the small oscillation
// about it that the damping Kj1 has not yet removed.
TEST_F(Example, SoftGuideSagsFiftyTimesMoreThanTheStiffOne) {
  const double cosA = 18 / std::hypot(18, 11.455);
  auto soft = model("03-soft-guide", {"Command1", "ticks=400"});
  auto stiff = model("03-soft-guide", {"Text4=1000", "Command1", "ticks=400"});
  EXPECT_NEAR(std::abs(at(soft, "Dev", 1)), kEarthG * cosA / 20, 0.01 * kEarthG * cosA / 20);
  EXPECT_NEAR(std::abs(at(stiff, "Dev", 1)), kEarthG * cosA / 1000, 0.01 * kEarthG * cosA / 1000);
}

// Fall with linear drag: v(t) = (m g / Kj)(1 - exp(-Kj t / m)); 0.2 % for the
// weakening of the pull over the 70 m fallen and the rectangle sums.
TEST_F(Example, FrictionLimitsTheFallAndTheStoredEnergySinks) {
  auto m = model("04-friction", {"Command1", "ticks=800"});
  auto frictionless = model("01-brachistochrone", {"Command1", "ticks=700"});
  for (int i = 1; i <= 4; ++i) EXPECT_GT(at(m, "Tk", i), at(frictionless, "Tk", i) + 0.1) << "guide " << i;
  const double v = kEarthG / 0.2 * (1 - std::exp(-0.2 * 4.0));
  EXPECT_NEAR(at(m, "Vt", 5), v, 0.002 * v);
  for (int i = 1; i <= 4; ++i) {
    double stored = at(m, "Ev", i) + at(m, "Em", i) + at(m, "Eq", i) + at(m, "EC1", i);
    double lost = at(m, "EKj", i) + at(m, "Ej1", i);
    EXPECT_LT(stored, 0.5 * at(m, "E0", i)) << "guide " << i;
    EXPECT_NEAR(stored + lost, at(m, "E0", i), 0.005 * at(m, "E0", i)) << "guide " << i << ": the balance holds";
  }
}

TEST_F(Example, PlaneFieldPullsStraightDownTheSphereToItsCentre) {
  auto plane = model("05-plane-field", {"Command1", "ticks=300"});
  auto sphere = model("05-plane-field", {"Option6=1", "Command1", "ticks=300"});
  EXPECT_NEAR(at(plane, "Xt", 5), -9, 1e-6);
  EXPECT_LT(at(plane, "Yt", 5), 7) << "it does fall";
  EXPECT_GT(at(sphere, "Xt", 5), -8.5) << "towards x = 0";
}

// All laws give FmZ = G m2 / Rz^2 at the zero level; 19 m above the plane of the
// centre the pull is FmZ (10/19)^p. One step moves the body by 0.1 mm.
TEST_F(Example, FieldDegreeSetsHowFastThePullFalls) {
  const double FmZ = kG * 1.47e13 / 100;
  auto one = model("06-field-degree", {"Command1", "ticks=1"});
  auto two = model("06-field-degree", {"Option11=1", "Command1", "ticks=1"});
  EXPECT_NEAR(at(one, "Fm", 5), FmZ * 10 / 19, 1e-4 * FmZ);
  EXPECT_NEAR(at(two, "Fm", 5), FmZ * 100 / 361, 1e-4 * FmZ);
  EXPECT_NEAR(one["FmZ"].get<double>(), FmZ, 1e-9 * FmZ);
}

// A pull proportional to the distance is a spring: simple harmonic motion through
// the centre (0, -2) with the period 2 pi sqrt(m1 Rz / FmZ) = 2 s, half of it at
// the opposite point. 1 mm covers RK4's error over 400 steps.
TEST_F(Example, GrowingFieldSwingsTheBodyLikeASpring) {
  EXPECT_NEAR(2 * kPi * std::sqrt(2 / (kG * 1.18376e12 / 4)), 2.0, 1e-5);
  auto half = model("07-spring-field", {"Command1", "ticks=200"});
  auto full = model("07-spring-field", {"Command1", "ticks=400"});
  EXPECT_NEAR(at(half, "Xt", 5), 4, 1e-3);
  EXPECT_NEAR(at(half, "Yt", 5), -6, 1e-3);
  EXPECT_NEAR(at(full, "Xt", 5), -4, 1e-3);
  EXPECT_NEAR(at(full, "Yt", 5), 2, 1e-3);
}

// Like charges of 150 C at the Earth's radius push with Kcoul q^2 / Rz^2; motion
// under a uniform pull g' takes sqrt(g / g') times as long. 1 % for the 5 ms steps
// of the travel times.
TEST_F(Example, LikeChargesWeakenThePullAndSlowEveryGuide) {
  const double push = 9e9 * 150 * 150 / (6.378e6 * 6.378e6);
  const double ratio = std::sqrt(kEarthG / (kEarthG - push));
  auto charged = model("08-charges", {"Command1", "ticks=1000"});
  auto plain = model("01-brachistochrone", {"Command1", "ticks=700"});
  EXPECT_NEAR(at(charged, "Fq", 5), -push, 1e-3 * push);
  for (int i = 1; i <= 4; ++i)
    EXPECT_NEAR(at(charged, "Tk", i) / at(plain, "Tk", i), ratio, 0.01 * ratio) << "guide " << i;
}

// Mass 3, twice the Earth's radius away on the X axis, pulls a quarter as hard,
// nearly horizontally: x(t) = -9 + (FmZ / 4) t^2 / 2 after t = 2 s.
TEST_F(Example, MassThreePullsTheFreeBodySideways) {
  auto m = model("09-mass3", {"Command1", "ticks=400"});
  EXPECT_NEAR(at(m, "Xt", 5), -9 + kEarthG / 4 * 4 / 2, 0.01);
}

// Kepler: from the apoapsis r = 4 m at 5 m/s, vis-viva gives 1/a = 2/r - v^2/GM and
// the period 2 pi sqrt(a^3 / GM). The trace of every step shows the return: the
// crossing of x = 0 from the left, interpolated between two rows, at that time and
// at the start height, each to 0.1 %.
TEST_F(Example, FreeBodyOrbitClosesAfterKeplersPeriod) {
  const double GM = kG * 2.3988e12, a = 1 / (2.0 / 4 - 25 / GM), period = 2 * kPi * std::sqrt(a * a * a / GM);
  auto trace = dir / "orbit.csv";
  auto m = model("10-kepler", {"--trace", trace.string(), "Command1", "ticks=520"});
  EXPECT_NEAR(at(m, "E", 5), at(m, "E0", 5), 1e-5 * at(m, "E0", 5)) << "energy kept on the orbit";
  std::istringstream rows(fileText(trace));
  std::string line;
  std::getline(rows, line);
  double t0 = 0, x0 = 0, y0 = 0, crossing = -1, height = 0;
  while (std::getline(rows, line)) {
    double t, x, y;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &t, &x, &y), 3) << line;
    if (t > period / 2 && x0 < 0 && x >= 0) {
      double f = -x0 / (x - x0);
      crossing = t0 + f * (t - t0);
      height = y0 + f * (y - y0);
      break;
    }
    t0 = t, x0 = x, y0 = y;
  }
  EXPECT_NEAR(crossing, period, 1e-3 * period);
  EXPECT_NEAR(height, 0, 1e-3 * 2 * a);
}

// Maupertuis: the path integral of m1 V is the time integral of 2T, since
// dl = V dt; the time integral of m1 V is m1 times the path. 0.5 % for the
// rectangle sums with end-of-step values.
TEST_F(Example, ActionIntegralsOverPathAndOverTime) {
  auto j = result("11-action", {"Command1", "ticks=700"});
  const auto& m = j["model"];
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(at(m, "ImVlk", i), 2 * at(m, "ITtk", i), 0.005 * at(m, "ImVlk", i)) << "guide " << i;
    EXPECT_NEAR(at(m, "ImVtk", i), at(m, "Lmax", i), 0.005 * at(m, "Lmax", i)) << "guide " << i;
  }
  EXPECT_NEAR(std::stod(j["fields"]["Text66"].get<std::string>()), at(m, "ImVlk", 1), 1e-9 * at(m, "ImVlk", 1))
      << "the m1 * V column shows the path form";
}

// The lowest boundary a ray reached: the deepest ordinate with a sine written
// (the run starts from a model where none is).
int lowestBoundary(const Json& ray) {
  for (int b = -10; b <= 10; ++b)
    if (ray["SinFi"][b + 11].get<double>() != 0) return b;
  return 99;
}

// Snell: K sin(phi) stays constant, K(10) sin 45 deg for ray 1. The ray turns back
// at the first boundary whose next layer has a smaller index than that.
struct LightCase {
  const char* example;
  int ray1Turns, ray2Turns;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.example; }

class LightExample : public Example, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightExample, RaysAreReflectedWhereSnellsInvariantExceedsTheIndex) {
  auto m = model(GetParam().example, {"Command11"});
  EXPECT_EQ(lowestBoundary(m["Ray1"]), GetParam().ray1Turns);
  EXPECT_EQ(lowestBoundary(m["Ray2"]), GetParam().ray2Turns);
  EXPECT_EQ(m["Ray1"]["Layer"], 11) << "ray 1, the last to leave, has passed the upper edge";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LightExample,
    ::testing::Values(
        // built-in: 2 sin 45 = 1.414 > K(4) = 1.4; ray 2, 19/sqrt(362) from the vertical, 2 * 0.9986 > K(6) = 1.8
        LightCase{"12-light-layers", 4, 6},
        // K = 1 + 0.05 (n + 9): 1.95 sin 45 = 1.379 > K(-2) = 1.35; ray 2: 1.947 > K(9) = 1.9
        LightCase{"13-light-linear", -2, 9},
        // K = 1 + 0.004 (n + 9)^2: 2.444 sin 45 = 1.728 > K(4) = 1.676; ray 2: 2.441 > K(9) = 2.156
        LightCase{"14-light-quadratic", 4, 9}),
    [](const auto& test) {
      std::string n = test.param.example;
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

// The numbers the built-in layers give ray 1: out through the upper edge at
// x = 4.32 m after 35.289 s of light time.
TEST_F(Example, LightLayersRayOneLeavesWhereItsPathSays) {
  auto m = model("12-light-layers", {"Command11"});
  EXPECT_NEAR(m["Ray1"]["Xc"][10 + 11].get<double>(), 4.32, 0.005);
  EXPECT_NEAR(m["Ray1"]["Time"].get<double>(), 35.289, 0.001);
}

}  // namespace
