// Operations pressed while an experiment runs: a start, preview or initial speed
// that ends early switches stepping off, so no run goes on from a broken state,
// and a preview leaves the run exactly where it was.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

const std::string kBadInput = "Введите правильно данные";

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A run with "File" on, 200 steps in.
void runFor200Steps(Scenario& s) {
  s.check(kDataFile, true);
  s.start();
  s.tick(200);
  ASSERT_TRUE(s.messages().empty());
  ASSERT_TRUE(s.p.timerOn());
}

struct EarlyEnd {
  std::string name;
  std::function<void(Scenario&)> press;
  std::string message;
};
std::ostream& operator<<(std::ostream& os, const EarlyEnd& c) { return os << c.name; }

class EndsEarlyDuringARun : public ::testing::TestWithParam<EarlyEnd> {};

TEST_P(EndsEarlyDuringARun, SwitchesSteppingOffAndTheModelStaysPut) {
  const EarlyEnd& c = GetParam();
  Scenario s;
  runFor200Steps(s);
  const size_t records = countOf(s.dataFileText(), "T= ");
  c.press(s);
  EXPECT_EQ(s.messages(), std::vector<std::string>{c.message});
  EXPECT_FALSE(s.p.timerOn());
  const Model after = s.m;
  const std::string file = s.dataFileText();
  s.tick(2);
  EXPECT_EQ(s.m.T, after.T);
  EXPECT_EQ(s.m.Sv, after.Sv);
  EXPECT_EQ(s.m.Lt, after.Lt);
  EXPECT_EQ(s.dataFileText(), file);
  EXPECT_EQ(countOf(file, "m1= "), 1u) << "no header for a start that ended early";
  EXPECT_EQ(countOf(file, "T= "), records);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, EndsEarlyDuringARun,
    ::testing::Values(
        // The step field is read after the start has put mass 1 back at the start
        // point: without stopping, the run would go on with half the parameters.
        EarlyEnd{"FaultInTheStart", [](Scenario& s) { s.set(field::Dt, "x").start(); }, kBadInput},
        // The trajectories are back at the start point with the measurements of
        // the run before.
        EarlyEnd{"RefusedCycloid", [](Scenario& s) { s.set(field::Yk, "10").start(); },
                 "При Yn=Yk не возможно построить циклоиду"},
        EarlyEnd{"MassThreeInThePlaneField", [](Scenario& s) { s.check(kMass3, true).option(kPlaneField).start(); },
                 "При наличии m3 предусмотрен только вариант движения  в поле ))var2-"},
        EarlyEnd{"FaultInThePreviewsStart", [](Scenario& s) { s.set(field::Mx, "x").click(Command::ShowTrajectories); },
                 kBadInput},
        EarlyEnd{"FaultInThePreviewsDrawing",
                 [](Scenario& s) {
                   s.only({1}).set(field::Xn, "-1e39");  // the start circle beyond single precision
                   s.click(Command::ShowTrajectories);
                 },
                 "Увеличьте масштаб изображения"},
        EarlyEnd{"FaultInTheInitialSpeed", [](Scenario& s) { s.set(field::Dn, "x").click(Command::V0); }, kBadInput}),
    [](const auto& test) { return test.param.name; });

// A preview in the middle of a run, with another end point typed in: the run goes
// on as if nothing had been pressed, to the last bit and byte, while the preview
// shows the guides to the new end point and their read-outs.
TEST(PreviewDuringARun, LeavesTheRunExactlyWhereItWas) {
  Scenario plain, previewed, fresh;
  for (Scenario* s : {&plain, &previewed}) {
    runFor200Steps(*s);
    s->set(field::Yk, "-5");  // read by the next start only
  }
  previewed.click(Command::ShowTrajectories);
  EXPECT_TRUE(previewed.messages().empty());
  EXPECT_TRUE(previewed.p.timerOn());
  for (Scenario* s : {&plain, &previewed}) s->tick(2);

  EXPECT_EQ(previewed.m.T, plain.m.T);
  EXPECT_EQ(previewed.m.Sv, plain.m.Sv);
  EXPECT_EQ(previewed.m.Lt, plain.m.Lt);
  EXPECT_EQ(previewed.m.E, plain.m.E);
  EXPECT_EQ(previewed.m.R2, plain.m.R2);
  EXPECT_EQ(previewed.dataFileText(), plain.dataFileText());

  fresh.set(field::Yk, "-5").start();
  for (TextField t : {field::R2, field::K3, field::R4}) EXPECT_EQ(previewed.text(t), fresh.text(t)) << controlName(t);
  EXPECT_NE(previewed.text(field::R2), plain.text(field::R2));
  EXPECT_EQ(previewed.m.fiV2, fresh.m.fiV2) << "the inclinations for the initial speed button";
}

}  // namespace
}  // namespace kalvo
