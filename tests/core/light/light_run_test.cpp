#include "core/light/light_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/light/rays.h"
#include "core/memory_panel.h"
#include "core/print_real.h"
#include "core/program.h"
#include "core/setup/window_load.h"

namespace kalvo {
namespace {

using Call = RecordingSurface::Call;
using Kind = RecordingSurface::Kind;

const std::string kBadInput = "Введите правильно данные";
const std::string kStepFailure = "Не понятная ошибка при решении";
const std::string kPrompt = "ПРОДОЛЖИТЬ ДВИЖЕНИЕ";

constexpr TextField kReadoutFields[] = {field::outFm,   field::outFq,  field::outFj1, field::Dfi,
                                        field::outLmax, field::outEC1, field::outEv,  field::outE,
                                        field::outEm,   field::outE0,  field::outEq,  field::outEj1};
const double kPi = 3.141592654;  // the program's ten-digit pi, used for degrees

double at(const BoundaryValues& v, int b) { return v[boundaryIndex(b)].v; }

// The window just opened with its defaults: Xn = -9, Xk = 9, Dn = 0.05, AutoDn
// and AutoPn off, degree 2; the pictures record every call.
class LightRunTest : public ::testing::Test {
 protected:
  LightRunTest() : p(NumberFormat{}, nullptr, true) {
    LoadWindow(m, p);
    p.picture1().forgetCalls();
  }

  void run() { ClickButton(m, p, Command::Light); }
  void autoPn() { p.setChecked(kAutoPn, true); }
  void set(TextField field, const std::string& text) { p.setText(field, text); }
  // Yes at the first n - 1 prompts, No at the n-th: the run stops after step n.
  void stopAfterStep(int n) {
    std::vector<bool> answers(n, true);
    answers.back() = false;
    p.queueAnswers(answers);
  }

  double field(TextField t) const {
    auto v = parseNumber(p.text(t), p.numberFormat());
    EXPECT_TRUE(v.has_value()) << controlName(t) << " = \"" << p.text(t) << "\"";
    return v.value_or(NAN);
  }
  int prompts() const {
    int n = 0;
    for (const auto& msg : p.messages()) n += msg.yesNo && msg.text == kPrompt;
    return n;
  }
  std::vector<std::string> okMessages() const {
    std::vector<std::string> out;
    for (const auto& msg : p.messages())
      if (!msg.yesNo) out.push_back(msg.text);
    return out;
  }
  std::vector<Call> lines(Rgb colour) {
    std::vector<Call> out;
    for (const Call& c : p.picture1().calls())
      if (c.kind == Kind::Line && c.colour == colour) out.push_back(c);
    return out;
  }

  Model m;
  MemoryPanel p;
};

// ---- the defaults, step by step ----

struct StepCase {
  const char* name;
  int step;  // the run is stopped by "No" at this step's prompt
  TextField field;
  double expected;
  double tol;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class DefaultsStep : public LightRunTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DefaultsStep, ReadoutAfterStep) {
  const StepCase& c = GetParam();
  stopAfterStep(c.step);
  run();
  EXPECT_EQ(prompts(), c.step);
  EXPECT_TRUE(okMessages().empty());
  EXPECT_NEAR(field(c.field), c.expected, c.tol);
  // Declining leaves the counters where the read-outs show them.
  EXPECT_EQ(field(field::outFm), m.light.Ray1.Layer);
  EXPECT_EQ(field(field::outFq), m.light.Ray2.Layer);
}

// Ray 1 (Xn = -9) enters at 45° in the 2.0 top block: Snell's invariant is
// K·sin = √2, so the sine in layer n is √2 / K(n). Ray 2 (Xk = 9) has the
// sine 19/√362 in the top block and advances 19 m per layer.
const double kC1 = std::sqrt(2.0);
const double kTan6 = (kC1 / 1.8) / std::sqrt(1 - 2 / (1.8 * 1.8));  // layer 6, K = 1.8
const double kTan5 = (kC1 / 1.6) / std::sqrt(1 - 2 / (1.6 * 1.6));  // layer 5, K = 1.6
const double kLen2 = std::sqrt(362.0);

INSTANTIATE_TEST_SUITE_P(
    Steps, DefaultsStep,
    ::testing::Values(
        StepCase{"Ray1FirstBoundary", 1, field::outFm, 9, 0},
        StepCase{"Ray1FirstAbscissa", 1, field::outFj1, -9, 1e-12},  // recomputed from the angle
        // 45° in degrees of the ten-digit pi, 44.9999999951: the tolerance
        // separates it from 45.
        StepCase{"Ray1FirstAngle", 1, field::outLmax, 45 * M_PI / kPi, 1e-11},
        StepCase{"Ray1FirstSine", 1, field::outEv, M_SQRT1_2, 1e-15},
        StepCase{"Ray1FirstSpeed", 1, field::outEm, 0.5, 0},
        StepCase{"Ray1FirstTime", 1, field::outEq, 2 * std::sqrt(2.0), 1e-14},
        StepCase{"Ray2FirstBoundary", 1, field::outFq, 9, 0}, StepCase{"Ray2FirstAbscissa", 1, field::Dfi, 9, 1e-12},
        StepCase{"Ray2FirstSine", 1, field::outE, 19 / std::sqrt(362.0), 1e-15},
        StepCase{"Ray1InLayer6", 5, field::outEv, kC1 / 1.6, 1e-15},
        StepCase{"Ray1ReflectedAt4", 6, field::outFm, 4, 0},
        StepCase{"Ray1ReflectionAbscissa", 6, field::outFj1, -6 + kTan6 + kTan5, 1e-12},
        StepCase{"Ray1ReflectionKeepsSine", 6, field::outEv, kC1 / 1.6, 1e-15},
        StepCase{"Ray1SpeedBeforeReflection", 6, field::outEm, 1 / 1.6, 1e-15},
        StepCase{"Ray1BackUp", 7, field::outFm, 5, 0}, StepCase{"Ray1Exit", 12, field::outFm, 10, 0},
        StepCase{"Ray1ExitAbscissa", 12, field::outFj1, 4.32, 0.005},  // stated to 2 decimals
        StepCase{"Ray1ExitTime", 12, field::outEq, 35.289, 0.0005},    // stated to 3 decimals
        StepCase{"Ray2ReflectedAt6", 4, field::outFq, 6, 0},
        StepCase{"Ray2ReflectionAbscissa", 4, field::Dfi, 66, 1e-9},  // tan(arctan 19) in last digits
        StepCase{"Ray2BackUp", 5, field::outFq, 7, 0}, StepCase{"Ray2Exit", 8, field::outFq, 10, 0},
        StepCase{"Ray2ExitAbscissa", 8, field::Dfi, 142, 1e-9},
        StepCase{"Ray2ExitTime", 8, field::outEj1, 16 * kLen2, 1e-9},  // 8 segments of √362 m at speed 1/2
        StepCase{"Ray2LeftOnce", 9, field::outFq, 11, 0}, StepCase{"Ray2LeftTwice", 10, field::outFq, 12, 0},
        StepCase{"Ray2HeldAt12", 12, field::outFq, 12, 0}, StepCase{"Ray2SpeedKept", 12, field::outE0, 0.5, 0},
        StepCase{"Ray2TimeKept", 12, field::outEj1, 16 * kLen2, 1e-9}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LightRunTest, DefaultsRunTwelveStepsAndEnd) {
  run();
  EXPECT_EQ(prompts(), 12);
  EXPECT_TRUE(okMessages().empty());
  EXPECT_EQ(field(field::outFm), 10);
  EXPECT_EQ(field(field::outFq), 12);
  EXPECT_EQ(m.light.Ray1.Layer, 11);
}

TEST_F(LightRunTest, AutoPnRunsAtOnceAndShowsTheLastStep) {
  autoPn();
  run();
  EXPECT_TRUE(p.messages().empty());
  EXPECT_EQ(field(field::outFm), 10);
  EXPECT_NEAR(field(field::outFj1), 4.32, 0.005);
  EXPECT_NEAR(field(field::outEq), 35.289, 0.0005);
  EXPECT_EQ(field(field::outFq), 12);
  EXPECT_NEAR(field(field::outEj1), 16 * kLen2, 1e-9);
}

TEST_F(LightRunTest, NoAtFirstPromptLeavesBothRaysOnBoundary9) {
  stopAfterStep(1);
  run();
  EXPECT_EQ(m.light.Ray1.Layer, 9);
  EXPECT_EQ(m.light.Ray2.Layer, 9);
  EXPECT_EQ(lines(kRay1Colour).size(), 1u);
  EXPECT_EQ(lines(kRay2Colour).size(), 1u);
}

// Grid, profile, then the rays, each segment joined to the last; nothing erased.
TEST_F(LightRunTest, DrawsGridProfileAndJoinedSegments) {
  autoPn();
  run();
  const auto& calls = p.picture1().calls();
  ASSERT_GT(calls.size(), 65u);
  EXPECT_EQ(calls[0].kind, Kind::Scale);
  EXPECT_EQ(calls[0].a, -5);
  EXPECT_EQ(calls[0].b, 5);
  for (const Call& c : calls) EXPECT_NE(c.kind, Kind::Clear);
  // 42 grey grid lines and 2 axes, then the built-in profile: layer 10 at K = 2.
  EXPECT_EQ(calls[45].colour, kInk);
  EXPECT_EQ(calls[45].a, -4);
  EXPECT_EQ(calls[45].b, 5);
  EXPECT_EQ(calls[64].a, (1.2 - 10) / 2);  // layer -9
  EXPECT_EQ(calls[64].d, -5);

  for (auto [colour, count, lowest] : {std::tuple{kRay1Colour, 12u, 2.0}, {kRay2Colour, 8u, 3.0}}) {
    auto segs = lines(colour);
    ASSERT_EQ(segs.size(), count);
    EXPECT_EQ(segs[0].a, -5);
    EXPECT_EQ(segs[0].b, 5);
    double minY = 5;
    for (size_t i = 0; i < segs.size(); ++i) {
      EXPECT_EQ(std::fabs(segs[i].d - segs[i].b), 0.5);  // one layer, 1 m at 2 m/cm
      if (i > 0) {
        EXPECT_EQ(segs[i].a, segs[i - 1].c);
        EXPECT_EQ(segs[i].b, segs[i - 1].d);
      }
      minY = std::min(minY, segs[i].d);
    }
    EXPECT_EQ(minY, lowest);  // reflected at ordinate 4 (ray 1) and 6 (ray 2)
  }
  EXPECT_NEAR(lines(kRay2Colour)[3].c, 33, 1e-9);  // x = 66 m at the reflection
}

TEST_F(LightRunTest, SecondRunDrawsOverTheFirst) {
  autoPn();
  run();
  auto first = p.picture1().counts();
  run();
  auto both = p.picture1().counts();
  EXPECT_EQ(both.clear, 1);  // the window's own clearing only
  EXPECT_EQ(both.line, 2 * first.line);
  EXPECT_EQ(both.scale, 2 * first.scale);
}

// ---- the medium chosen by the switches ----

struct MediumCase {
  const char* name;
  bool autoDn;
  bool degree1;
  const char* Dn;
  int n;
  double K;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const MediumCase& c, std::ostream* os) { *os << c.name; }

class MediumSwitches : public LightRunTest, public ::testing::WithParamInterface<MediumCase> {};

TEST_P(MediumSwitches, IndexOfTheRun) {
  const MediumCase& c = GetParam();
  autoPn();
  p.setChecked(kAutoDn, c.autoDn);
  if (c.degree1) p.select(kDegree1);
  set(field::Dn, c.Dn);
  run();
  EXPECT_TRUE(p.messages().empty());
  EXPECT_NEAR(m.light.K[layerIndex(c.n)].v, c.K, 1e-13);  // decimal Dn is not exact in binary
}

INSTANTIATE_TEST_SUITE_P(Switches, MediumSwitches,
                         ::testing::Values(MediumCase{"BuiltInIgnoresDn", false, true, "1e307", 10, 2.0},
                                           MediumCase{"Degree1Middle", true, true, "0.05", 0, 1.45},
                                           MediumCase{"Degree1Top", true, true, "0.05", 10, 1.95},
                                           MediumCase{"Degree2Top", true, false, "0.05", 10, 19.05},
                                           MediumCase{"NegativeBottom", true, true, "-0.05", -9, 1.95},
                                           MediumCase{"ZeroIsUniform", true, false, "0", 5, 1.0}),
                         [](const auto& test) { return std::string(test.param.name); });

// Degree 1, Dn = 0.05: layer 10 has 1.95, layer 9 1.9, so ray 2's sine would
// become 1.025 below ordinate 9 and it turns back at once.
TEST_F(LightRunTest, AutoDnRay2ReflectedAtTheFirstBoundary) {
  p.setChecked(kAutoDn, true);
  p.select(kDegree1);
  stopAfterStep(2);
  run();
  EXPECT_EQ(field(field::outFq), 10);
  EXPECT_NEAR(field(field::outE), 19 / kLen2, 1e-15);  // the reflected ray keeps its sine
  EXPECT_NEAR(field(field::outE0), 1 / 1.95, 1e-15);
  EXPECT_EQ(at(m.light.Ray2.SinFi, 9), at(m.light.Ray2.SinFi, 10));
  EXPECT_EQ(m.light.Ray2.Dir, 1);
}

TEST_F(LightRunTest, AutoDnZeroProfileIsOneLineAtMinus9Metres) {
  autoPn();
  p.setChecked(kAutoDn, true);
  set(field::Dn, "0");
  run();
  const auto& calls = p.picture1().calls();
  for (int i = 45; i < 65; ++i) {
    EXPECT_EQ(calls[i].a, -4.5);
    EXPECT_EQ(calls[i].c, -4.5);
  }
}

// Xn = -10: ray 1 runs straight down, 1 m per layer, so its time is the sum of
// the twenty indices, 31.2 s for the built-in medium.
TEST_F(LightRunTest, VerticalRayTimeIsTheSumOfIndices) {
  set(field::Xn, "-10");
  run();
  EXPECT_EQ(prompts(), 20);
  EXPECT_EQ(field(field::outFm), -10);
  EXPECT_EQ(field(field::outFj1), -10);
  EXPECT_EQ(field(field::outLmax), 0);
  EXPECT_EQ(field(field::outEv), 0);
  EXPECT_NEAR(field(field::outEq), 31.2, 1e-12);  // twenty rounded quotients
  EXPECT_EQ(m.light.Ray1.Layer, -11);
}

// A ray that has left through the bottom shows -11 while the other still moves.
// With degree 1, Dn = 0.05 the index falls downwards by 0.05 per layer; ray 2
// aimed at -9.34 m has K·sin ≈ 1.074, so it passes layer -7 (1.10) and turns back
// at layer -8 (1.05): 18 steps down and 18 up.
TEST_F(LightRunTest, RayLeftThroughTheBottomShowsMinus11) {
  set(field::Xn, "-10");
  set(field::Xk, "-9.34");
  p.setChecked(kAutoDn, true);
  p.select(kDegree1);
  stopAfterStep(22);
  run();
  EXPECT_EQ(field(field::outFm), -11);
  EXPECT_NEAR(field(field::outEq), 20 + 0.05 * 190, 1e-12);  // sum of 1 + 0.05·k, k = 0..19
  p.clearMessages();
  p.picture1().forgetCalls();
  run();
  EXPECT_EQ(prompts(), 36);
  EXPECT_EQ(field(field::outFm), -11);
  EXPECT_EQ(field(field::outFq), 10);
  double minY = 5;
  for (const Call& c : lines(kRay2Colour)) minY = std::min(minY, c.d);
  EXPECT_EQ(minY, -4);  // ordinate -8
}

// ---- failures ----

// Aimed 2 m left of the area, ray 1 has the sine -2/√5; at ordinate 5 it would
// be -2/√5 · 2/1.6 = -1.118, so it is reflected there, as its mirror image ray 2,
// aimed 2 m right of the corner's vertical, is at +1.118. Both leave through the
// top at the same time, mirrored about x = -10.
TEST_F(LightRunTest, RayAimedLeftOfTheAreaIsReflectedLikeItsMirrorImage) {
  set(field::Xn, "-12");
  set(field::Xk, "-8");
  autoPn();
  run();
  EXPECT_TRUE(okMessages().empty());
  double lowest = 5;
  for (const Call& c : lines(kRay1Colour)) lowest = std::min(lowest, c.d);
  EXPECT_EQ(lowest, 2.5);              // ordinate 5 m, where it turned back
  EXPECT_EQ(field(field::outFm), 10);  // both left through the top in the last step
  EXPECT_EQ(field(field::outFq), 10);
  EXPECT_NEAR(field(field::outEq), field(field::outEj1), 1e-12 * field(field::outEj1));
  EXPECT_NEAR(at(m.light.Ray1.Xc, 10) + 10, -(at(m.light.Ray2.Xc, 10) + 10), 1e-9);
  EXPECT_EQ(lines(kRay1Colour).size(), lines(kRay2Colour).size());
}

// Xk = 5e7 m: the first segment lies within 2e-16 of the horizontal and runs
// some 4e7 m to the right, far outside the picture. It is clipped without notice
// and the run goes on; the read-outs show where the ray went.
TEST_F(LightRunTest, SegmentFarBeyondThePictureIsClippedAndTheRunGoesOn) {
  set(field::Xk, "5e7");
  autoPn();
  run();
  EXPECT_TRUE(okMessages().empty());
  ASSERT_FALSE(lines(kRay2Colour).empty());
  EXPECT_GT(lines(kRay2Colour).front().c, 1e7);  // drawn in picture units, m / 2
  EXPECT_GT(at(m.light.Ray2.Xc, 9), 2e7);
  EXPECT_FALSE(RayInside(m.light.Ray1));
  EXPECT_FALSE(RayInside(m.light.Ray2));
}

struct BadInputCase {
  const char* name;
  TextField field;
  const char* text;
  bool autoDn;
  bool degree1;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public LightRunTest, public ::testing::WithParamInterface<BadInputCase> {};

// Input that cannot give a run is refused before anything is drawn or written,
// and the model keeps the previous run.
TEST_P(BadInput, RefusedBeforeAnythingIsDrawn) {
  const BadInputCase& c = GetParam();
  autoPn();
  run();
  const LightState before = m.light;
  std::vector<std::string> readouts;
  for (TextField f : kReadoutFields) readouts.push_back(p.text(f));
  auto counts = p.picture1().counts();
  p.setTimer(true);

  set(c.field, c.text);
  p.setChecked(kAutoDn, c.autoDn);
  if (c.degree1) p.select(kDegree1);
  run();

  EXPECT_EQ(okMessages(), std::vector<std::string>{kBadInput});
  EXPECT_EQ(p.picture1().counts().line, counts.line);
  EXPECT_EQ(p.picture1().counts().scale, counts.scale);
  for (size_t i = 0; i < readouts.size(); ++i) EXPECT_EQ(p.text(kReadoutFields[i]), readouts[i]);
  EXPECT_EQ(m.light.K, before.K);
  EXPECT_EQ(m.light.Dn, before.Dn);
  EXPECT_EQ(m.light.Xk, before.Xk);
  EXPECT_EQ(m.light.Ray1.Xc, before.Ray1.Xc);
  EXPECT_EQ(m.light.Ray2.Layer, before.Ray2.Layer);
  EXPECT_TRUE(p.timerOn());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(BadInputCase{"XnNotANumber", field::Xn, "abc", false, false},
                      BadInputCase{"XkEmpty", field::Xk, "", false, false},
                      BadInputCase{"DnNotANumberThoughUnused", field::Dn, "0,05", false, false},
                      BadInputCase{"XnSquareBeyondDoubles", field::Xn, "1e200", false, false},
                      BadInputCase{"XkLiesFlat", field::Xk, "1e9", false, false},  // sine rounds to 1
                      BadInputCase{"Degree1IndexBeyondDoubles", field::Dn, "1e308", true, true},
                      BadInputCase{"Degree2IndexBeyondDoubles", field::Dn, "1e307", true, false},
                      BadInputCase{"NegativeDnIndexBeyondDoubles", field::Dn, "-1e308", true, true},
                      // K ≈ 2e301 is a double but no single-precision coordinate.
                      BadInputCase{"ProfileBeyondThePicture", field::Dn, "1e300", true, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The light run never switches the mechanics timer, whatever its outcome, and
// leaves the mechanics start and end abscissas alone.
TEST_F(LightRunTest, TimerAndMechanicsLeftAsTheyWere) {
  autoPn();
  m.Xn = 3;
  m.Xk = 4;
  for (const char* xn : {"-9", "-12", "abc"}) {
    for (const char* xk : {"9", "5e7"}) {
      for (bool on : {true, false}) {
        set(field::Xn, xn);
        set(field::Xk, xk);
        p.setTimer(on);
        run();
        EXPECT_EQ(p.timerOn(), on) << xn << " " << xk;
      }
    }
  }
  EXPECT_EQ(m.Xn, 3);
  EXPECT_EQ(m.Xk, 4);
}

}  // namespace
}  // namespace kalvo
