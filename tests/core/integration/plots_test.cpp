/*
 * Checks what PlotPoints, PlotChannels, WriteReadouts and ClearGraphs leave behind on an in-memory
 * panel whose two pictures record each drawing call. The PlotsTest fixture loads the window, draws
 * the grids and puts the scales into the model; a test then sets trajectory values, runs a plot
 * and reads the recorded calls back through callsOf. Faults are judged by the panel's messages and
 * its timer. The readouts have a fixture of their own, with a panel that also notes the order of
 * writing, because there the sequence of fields matters as much as their values.
 */
#include "core/integration/plots.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/fault.h"
#include "core/integration/grids.h"
#include "core/memory_panel.h"
#include "core/print_real.h"
#include "core/setup/window_load.h"

namespace kalvo {
namespace {

using Call = RecordingSurface::Call;
using Kind = RecordingSurface::Kind;

// Compared as a whole, so the leading spaces and the \r\n in the middle belong to the expectation.
// Both plots show this same text.
const std::string kScaleMessage =
    "                Несовместимость параметров, что при\r\n"
    "заданных масштабах не позволяет вывести их на зкран";

// Cyan, blue, green and red belong to trajectories 1 to 4 in that order; olive is the fifth one's
// on the oscillogram.
constexpr Rgb kCyan = rgb(0, 230, 230);
constexpr Rgb kBlue = rgb(0, 0, 255);
constexpr Rgb kGreen = rgb(0, 230, 0);
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kOlive = rgb(130, 130, 100);

// Keeps the order of drawing, which lets tests take index n as the n-th point drawn. The result is
// a copy, so drawing more or forgetting calls afterwards does not change it.
std::vector<Call> callsOf(const RecordingSurface& s, Kind kind) {
  std::vector<Call> out;
  for (const Call& c : s.calls())
    if (c.kind == kind) out.push_back(c);
  return out;
}

// A window just opened with its defaults, the grids drawn (which sets both
// coordinate systems) and the scales taken from the fields as a step takes them.
class PlotsTest : public ::testing::Test {
 protected:
  // The order matters: LoadWindow fills the fields that takeScales reads, and the calls are
  // forgotten only after the grids are drawn, since their lines would otherwise be counted with
  // those of the plots under test.
  PlotsTest() : p(NumberFormat{}, nullptr, true) {
    LoadWindow(m, p);
    DrawViewGrid(p);
    DrawOscGrid(p);
    takeScales();
    p.picture1().forgetCalls();
    p.picture2().forgetCalls();
    p.setTimer(true);  // a run in progress
  }

  // Mx and M go into the model as reciprocals, Mt as it stands: lengths and values are multiplied
  // by their scale, time is divided by Mt. The plots work from the model, so a test that changes a
  // scale field has to call this again before plotting.
  void takeScales() {
    m.MxInv = 1 / readField(p, field::Mx);
    m.MInv = 1 / readField(p, field::M);
    m.Mt = readField(p, field::Mt);
  }

  // Sets all five switches, not just the one for i, so whatever was on before is turned off.
  void onlyTrajectory(int i) {
    for (int c = 1; c <= 5; ++c) p.setChecked(trajectoryOn(c), c == i);
  }

  Model m;
  MemoryPanel p;
};

// ---------------------------------------------------------------- PlotPoints

TEST_F(PlotsTest, PointsAreDrawnInViewCentimetresForEverySwitchedOnTrajectory) {
  // Each trajectory gets its own coordinates, so a mixed-up index shows in the expected numbers.
  for (int i = 1; i <= 5; ++i) {
    m.Xt[i] = 2.0 * i;  // m
    m.Yt[i] = -1.0 * i;
  }
  p.setChecked(trajectoryOn(3), false);
  PlotPoints(m, p);

  // Mx = 2 m/cm: every metre is half a centimetre of the view, switched off or not.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(m.Xs[i], 1.0 * i) << i;
    EXPECT_EQ(m.Ys[i], -0.5 * i) << i;
  }
  auto pts = callsOf(p.picture1(), Kind::Point);
  // An assertion rather than an expectation: the loop below indexes drawn[], which has four
  // entries.
  ASSERT_EQ(pts.size(), 4u);
  const int drawn[] = {1, 2, 4, 5};
  for (size_t n = 0; n < pts.size(); ++n) {
    EXPECT_EQ(pts[n].a, 1.0 * drawn[n]);
    EXPECT_EQ(pts[n].b, -0.5 * drawn[n]);
  }
  EXPECT_TRUE(p.messages().empty());
}

TEST_F(PlotsTest, EndPointAtDefaultScaleLiesAtFourAndAHalfCentimetres) {
  onlyTrajectory(1);
  m.Xt[1] = 9;
  m.Yt[1] = -2.455;
  PlotPoints(m, p);
  auto pts = callsOf(p.picture1(), Kind::Point);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_EQ(pts[0].a, 4.5);
  EXPECT_DOUBLE_EQ(pts[0].b, -1.2275);  // one rounding of the product
}

TEST_F(PlotsTest, PointOutsideTheViewIsClippedWithoutMessage) {
  // 0.5 m/cm gives MxInv = 2, hence 9 m · 2 = 18 cm.
  p.setText(field::Mx, "0.5");
  takeScales();
  onlyTrajectory(1);
  m.Xt[1] = 9;  // 18 cm right of the centre of a 10 cm view
  PlotPoints(m, p);
  // The plot still hands the point to the picture with its coordinates outside the view; being out
  // of sight is no fault, so stepping goes on.
  EXPECT_EQ(callsOf(p.picture1(), Kind::Point).size(), 1u);
  EXPECT_EQ(m.Xs[1], 18.0);
  EXPECT_TRUE(p.messages().empty());
  EXPECT_TRUE(p.timerOn());
}

TEST_F(PlotsTest, GuideColoursAreFixedInBothPictures) {
  // Entry 0 only fills the place, as trajectories count from 1.
  const Rgb expected[] = {0, kCyan, kBlue, kGreen, kRed};
  for (int i = 1; i <= 4; ++i) {
    p.picture1().forgetCalls();
    p.picture2().forgetCalls();
    // The selection concerns the oscillogram alone: the view gets the points of all five
    // trajectories in each pass, and trajectory i is found at index i - 1.
    p.select(trajectoryShown(i));
    PlotPoints(m, p);
    PlotChannels(m, p);
    auto view = callsOf(p.picture1(), Kind::Point);
    ASSERT_EQ(view.size(), 5u);
    EXPECT_EQ(view[i - 1].colour, expected[i]) << i;
    auto osc = callsOf(p.picture2(), Kind::Point);
    ASSERT_EQ(osc.size(), 2u) << i;  // X and Y of the selected trajectory only
    EXPECT_EQ(osc[0].colour, expected[i]) << i;
  }
}

// One text of the colour field and the colour it must give. The name also becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct ColourCase {
  const char* name;
  const char* colour5;  // text of "Цвет5"
  Rgb view;
};
std::ostream& operator<<(std::ostream& os, const ColourCase& c) { return os << c.name; }

class FreeMotionColour : public PlotsTest, public ::testing::WithParamInterface<ColourCase> {};

// The same field text is put before both plots: only the view may follow it, while the X and Y
// points of the oscillogram keep their fixed colour.
TEST_P(FreeMotionColour, FollowsColour5InTheViewAndStaysOliveOnTheOscillogram) {
  onlyTrajectory(5);
  p.select(trajectoryShown(5));
  p.setText(field::colour5, GetParam().colour5);
  PlotPoints(m, p);
  PlotChannels(m, p);

  auto view = callsOf(p.picture1(), Kind::Point);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].colour, GetParam().view);
  auto osc = callsOf(p.picture2(), Kind::Point);
  ASSERT_EQ(osc.size(), 2u);
  EXPECT_EQ(osc[0].colour, kOlive);
  EXPECT_EQ(osc[1].colour, kOlive);
  EXPECT_TRUE(p.messages().empty());
}

// The upper bounds are inclusive and there is no lower one: up to 1 is cyan (so -7 as well), up to
// 2 blue, up to 3 green, up to 4 red, and anything above, from 4.01 on, olive. Fractions are not
// rounded first: 1.5 is blue because it lies above 1 and not above 2.
INSTANTIATE_TEST_SUITE_P(Colour5, FreeMotionColour,
                         ::testing::Values(ColourCase{"Zero", "0", kCyan}, ColourCase{"One", "1", kCyan},
                                           ColourCase{"OneAndAHalf", "1.5", kBlue}, ColourCase{"Two", "2", kBlue},
                                           ColourCase{"TwoAndAHalf", "2.5", kGreen}, ColourCase{"Three", "3", kGreen},
                                           ColourCase{"Four", "4", kRed}, ColourCase{"JustAboveFour", "4.01", kOlive},
                                           ColourCase{"FiveDefault", "5", kOlive}, ColourCase{"Negative", "-7", kCyan}),
                         [](const auto& test) { return std::string(test.param.name); });

// -------------------------------------------------- faults of both plots

struct PlotFaultCase {
  const char* name;
  // Runs after the fixture is set up, so it spoils one thing in a state that would otherwise plot
  // without a message.
  std::function<void(Model&, MemoryPanel&)> arrange;
  bool view;  // PlotPoints (else PlotChannels)
};
std::ostream& operator<<(std::ostream& os, const PlotFaultCase& c) { return os << c.name; }

class PlotFault : public PlotsTest, public ::testing::WithParamInterface<PlotFaultCase> {};

// A fault ends inside the plot that meets it. The caller sees a normal return, and only the single
// message and the stopped timer, which the fixture had turned on, tell of it.
TEST_P(PlotFault, StopsStepping_ShowsTheScaleMessage_ReturnsNormally) {
  GetParam().arrange(m, p);
  if (GetParam().view)
    EXPECT_NO_THROW(PlotPoints(m, p));
  else
    EXPECT_NO_THROW(PlotChannels(m, p));
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].text, kScaleMessage);
  EXPECT_FALSE(p.messages()[0].yesNo);
  EXPECT_FALSE(p.timerOn());
}

// A value need not overflow a double to be a fault: 1e40 at the default scales becomes 5e39, which
// is finite but beyond the range of a 32-bit float (about 3.4e38). The oscillogram cases spoil
// trajectory 1, the one selected by default; in another trajectory the value would not be plotted.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlotFault,
    ::testing::Values(PlotFaultCase{"ColourNotANumber",
                                    [](Model&, MemoryPanel& p) { p.setText(field::colour5, "синий"); }, true},
                      PlotFaultCase{"ColourEmpty", [](Model&, MemoryPanel& p) { p.setText(field::colour5, ""); }, true},
                      PlotFaultCase{"ViewCoordinateTooLarge", [](Model& m, MemoryPanel&) { m.Xt[2] = 1e40; }, true},
                      PlotFaultCase{"ViewScalingOverflows",
                                    [](Model& m, MemoryPanel&) {
                                      // 1e308 · 10 exceeds the largest double, about 1.8e308, so
                                      // the multiplication itself fails here.
                                      m.MxInv = 10;
                                      m.Yt[4] = 1e308;
                                    },
                                    true},
                      PlotFaultCase{"OscillogramValueTooLarge", [](Model& m, MemoryPanel&) { m.Yt[1] = 1e40; }, false},
                      PlotFaultCase{"OscillogramScalingOverflows",
                                    [](Model& m, MemoryPanel&) {
                                      // Each factor is ordinary for a double, but the product,
                                      // 1e310, is not.
                                      m.MInv = 1e10;
                                      m.Xt[1] = 1e300;
                                    },
                                    false},
                      PlotFaultCase{"TimeScaleZero", [](Model& m, MemoryPanel&) { m.Mt = 0; }, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Trajectories are drawn in the order 1 to 5 and the colour text is read only on reaching the
// fifth. An unreadable text therefore costs that one point, not the four before it.
TEST_F(PlotsTest, PointsBeforeTheFaultStayAndColourIsReadOnlyForFreeMotion) {
  p.setText(field::colour5, "x");
  p.setChecked(trajectoryOn(5), false);
  PlotPoints(m, p);  // "Цвет5" is not read while free motion is off
  EXPECT_TRUE(p.messages().empty());
  EXPECT_EQ(callsOf(p.picture1(), Kind::Point).size(), 4u);

  // Without this the second count would include the four points of the first pass.
  p.picture1().forgetCalls();
  p.setChecked(trajectoryOn(5), true);
  PlotPoints(m, p);
  EXPECT_EQ(callsOf(p.picture1(), Kind::Point).size(), 4u);  // 1..4 drawn before the fault
  ASSERT_EQ(p.messages().size(), 1u);
}

// Xt[1] feeds both plots. The first fault has already stopped the timer, yet PlotChannels neither
// skips its work nor suppresses its own message.
TEST_F(PlotsTest, BothPlotsReportInTheSameStep) {
  m.Xt[1] = 1e40;
  PlotPoints(m, p);
  PlotChannels(m, p);
  ASSERT_EQ(p.messages().size(), 2u);
  EXPECT_EQ(p.messages()[0].text, kScaleMessage);
  EXPECT_EQ(p.messages()[1].text, kScaleMessage);
}

// ------------------------------------------------------------ PlotChannels

TEST_F(PlotsTest, ChannelsArePlottedInTableOrderAtTheirScales) {
  // Four of these boxes plot a pair of quantities and the four indicators one each, which makes 4
  // · 2 + 4 = 12 points.
  for (CheckBox c :
       {kChannelXY, kChannelV, kChannelF, kChannelFmFq, kIndicatorMV, kIndicatorTmU, kIndicatorT, kIndicatorTpU})
    p.setChecked(c, true);
  p.select(trajectoryShown(3));
  const int s = 3;
  // All the values differ, so a point's height tells which quantity it came from.
  m.Xt[s] = 1;
  m.Yt[s] = 2;
  m.VXt[s] = 3;
  m.VYt[s] = 4;
  m.FX[s] = 5;
  m.FY[s] = 6;
  m.Fm[s] = 7;
  m.Fq[s] = -1;
  m.ImVl[s] = -2;
  m.ITmUt[s] = -3;
  m.ITt[s] = -4;
  m.ITpUt[s] = -5;
  // The forms not plotted: m1·V over time, the others over path.
  m.ImVt[s] = 99;
  m.ITmUl[s] = 99;
  m.ITl[s] = 99;
  m.ITpUl[s] = 99;
  m.T = 2;  // s; with Mt = 0.4 s/cm, 5 cm along the time axis

  PlotChannels(m, p);

  auto pts = callsOf(p.picture2(), Kind::Point);
  const double values[] = {1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4, -5};
  ASSERT_EQ(pts.size(), std::size(values));
  for (size_t n = 0; n < pts.size(); ++n) {
    EXPECT_DOUBLE_EQ(pts[n].a, 5.0);            // 2 / 0.4: one rounding
    EXPECT_EQ(pts[n].b, values[n] * 0.5) << n;  // M = 2 units/cm
    EXPECT_EQ(pts[n].colour, kGreen);
  }
  EXPECT_TRUE(callsOf(p.picture2(), Kind::Line).empty());  // not arrived
}

// X and Y give the two points of the first pass. With the selected trajectory off, nothing at all
// may reach the picture, so the whole call list is checked and not just the points.
TEST_F(PlotsTest, OnlyTheSelectedTrajectoryIsPlottedAndOnlyWhileSwitchedOn) {
  p.select(trajectoryShown(2));
  PlotChannels(m, p);
  EXPECT_EQ(callsOf(p.picture2(), Kind::Point).size(), 2u);

  p.picture2().forgetCalls();
  p.setChecked(trajectoryOn(2), false);
  PlotChannels(m, p);
  EXPECT_TRUE(p.picture2().calls().empty());
}

TEST_F(PlotsTest, ArrivalInThisStepIsMarkedByAVerticalLine) {
  p.select(trajectoryShown(4));
  p.setChecked(kChannelXY, false);  // the mark does not depend on the channels
  // The right-hand assignment goes first, so T and Tk[4] hold the identical value; it is this
  // match that makes the step the one of arrival.
  m.T = m.Tk[4] = 0.8;              // arrived in this very step
  PlotChannels(m, p);
  auto lines = callsOf(p.picture2(), Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].a, 2.0);  // 0.8 s / 0.4 s/cm: one rounding
  EXPECT_EQ(lines[0].a, lines[0].c);
  EXPECT_EQ(lines[0].b, -12);
  EXPECT_EQ(lines[0].d, 12);
  EXPECT_EQ(lines[0].colour, kRed);

  // One step later the arrival time stays but the mark is not repeated.
  p.picture2().forgetCalls();
  m.T = 0.805;
  PlotChannels(m, p);
  EXPECT_TRUE(callsOf(p.picture2(), Kind::Line).empty());
}

TEST_F(PlotsTest, ArrivalMarkOfFreeMotionIsOlive) {
  p.select(trajectoryShown(5));
  m.T = m.Tk[5] = 1.2;
  PlotChannels(m, p);
  auto lines = callsOf(p.picture2(), Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, kOlive);
}

// ----------------------------------------------------------- WriteReadouts

// Records the order in which fields are written.
class TracingPanel : public MemoryPanel {
 public:
  using MemoryPanel::MemoryPanel;
  void setText(TextField t, std::string_view text) override {
    written.push_back(t.n);
    MemoryPanel::setText(t, text);
  }
  // Noted here separately from setText. Should the base class write numbers through the virtual
  // setText, each number would be noted twice and the order test would fail.
  void setNumber(TextField t, double v) override {
    written.push_back(t.n);
    MemoryPanel::setNumber(t, v);
  }
  std::vector<int> written;
};

class ReadoutsTest : public ::testing::Test {
 protected:
  // Loading the window may write fields too, so the record is emptied to leave only what
  // WriteReadouts does.
  ReadoutsTest() {
    LoadWindow(m, p);
    p.written.clear();
    // Every item of trajectory s gets its own value, the others a decoy.
    auto fill = [&](PerTraj& a, double v) {
      // The decoy fills every place before the real value is set, so reading a wrong index yields
      // -1000.
      a.fill(-1000);
      a[s] = v;
    };
    fill(m.Xt, 1.5);
    fill(m.Yt, 2.5);
    fill(m.VXt, 3.5);
    fill(m.VYt, 4.5);
    fill(m.FX, 5.5);
    fill(m.FY, 6.5);
    fill(m.Fm, 7.5);
    fill(m.Fq, 8.5);
    fill(m.VR1, 0.25);
    fill(m.Xka, 9.5);
    fill(m.Yka, 10.5);
    fill(m.Lmax, 11.5);
    fill(m.EC1, 12.5);
    fill(m.Ev, 13.5);
    fill(m.E, 14.5);
    fill(m.Em, 15.5);
    fill(m.E0, 16.5);
    fill(m.Eq, 17.5);
    fill(m.Ej1, 18.5);
    m.Kj1 = 10;
    m.T = 3.25;
    for (int i = 1; i <= 5; ++i) {
      // The hundreds tell the row of the table and the last digit the trajectory: 403 is IndT of
      // trajectory 3.
      m.Tk[i] = 100 + i;
      m.IndmV[i] = 200 + i;
      m.IndTmU[i] = 300 + i;
      m.IndT[i] = 400 + i;
      m.IndTpU[i] = 500 + i;
    }
  }
  double field(TextField t) const { return readField(p, t); }

  // Not 1, the window's default selection, so the tests show that the argument decides which
  // trajectory is read out.
  const int s = 2;
  Model m;
  TracingPanel p;
};

TEST_F(ReadoutsTest, FieldsAreWrittenRowByRowThenTimeThenTableColumnByColumn) {
  WriteReadouts(m, p, s);
  std::vector<int> expected;
  for (TextField t : {field::outX, field::fiK2, field::outVX, field::outVY, field::outFX, field::outFY, field::outFm,
                      field::outFq, field::outFj1, field::Dfi, field::outLmax, field::outEC1, field::outEv, field::outE,
                      field::outEm, field::outE0, field::outEq, field::outEj1, field::T})
    expected.push_back(t.n);
  // Takes the control numbers from T1 to IndTpU5 as one unbroken run in writing order; renumbering
  // these controls breaks the test.
  for (int n = field::T1.n; n <= field::IndTpU5.n; ++n) expected.push_back(n);
  EXPECT_EQ(p.written, expected);
}

TEST_F(ReadoutsTest, ValuesOfTheSelectedTrajectory) {
  WriteReadouts(m, p, s);
  struct Row {
    TextField field;
    double value;
  };
  const Row rows[] =
      {
          {field::outX, 1.5},     {field::fiK2, 2.5},    {field::outVX, 3.5},
          {field::outVY, 4.5},    {field::outFX, 5.5},   {field::outFY, 6.5},
          {field::outFm, 7.5},    {field::outFq, 8.5},   {field::outFj1, 2.5},  // Fj1 = Kj1·VR1 = 10·0.25 N
          {field::Dfi, 2e-5},                                                   // Dfi = 2/DfiDiv with DfiDiv = 100000
          {field::outLmax, 11.5}, {field::outEC1, 12.5}, {field::outEv, 13.5},
          {field::outE, 14.5},    {field::outEm, 15.5},  {field::outE0, 16.5},
          {field::outEq, 17.5},   {field::outEj1, 18.5}, {field::T, 3.25},
      };
  for (const Row& r : rows) EXPECT_EQ(field(r.field), r.value) << controlName(r.field);
  // The table shows all five trajectories whatever s is. Numbering from T1.n - 1 makes i = 1 land
  // on T1 itself.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(field(TextField{field::T1.n - 1 + i}), 100 + i);
    EXPECT_EQ(field(TextField{field::IndmV1.n - 1 + i}), 200 + i);
    EXPECT_EQ(field(TextField{field::IndTmU1.n - 1 + i}), 300 + i);
    EXPECT_EQ(field(TextField{field::IndT1.n - 1 + i}), 400 + i);
    EXPECT_EQ(field(TextField{field::IndTpU1.n - 1 + i}), 500 + i);
  }
}

TEST_F(ReadoutsTest, DfiFollowsTheAccuracyButtons) {
  m.DfiDiv = 400000;  // "--" pressed twice
  WriteReadouts(m, p, s);
  // 2/400000, a quarter of the 2e-5 shown at the initial divisor.
  EXPECT_EQ(field(field::Dfi), 5e-6);
}

// The switch gives two fields a second use: outFj1 then shows Xka and Dfi shows Yka, in place of
// the friction force and the search step.
TEST_F(ReadoutsTest, XYSwitchShowsTheArrivalPosition) {
  p.setChecked(kArrivalXY, true);
  WriteReadouts(m, p, s);
  EXPECT_EQ(field(field::outFj1), 9.5);
  EXPECT_EQ(field(field::Dfi), 10.5);

  m.Xka[s] = 0;  // not yet arrived
  m.Yka[s] = 0;
  WriteReadouts(m, p, s);
  EXPECT_EQ(p.text(field::outFj1), "0");
  EXPECT_EQ(p.text(field::Dfi), "0");
}

// Unlike the plots, the readouts catch nothing and show no message; the fault passes to the
// caller.
TEST_F(ReadoutsTest, FaultsGoToTheStep) {
  m.DfiDiv = 0;
  EXPECT_THROW(WriteReadouts(m, p, s), Fault);
  // The divisor is restored first, so the second throw can only come from Kj1·VR1.
  m.DfiDiv = 100000;
  m.Kj1 = 1e300;
  m.VR1[s] = 1e300;
  EXPECT_THROW(WriteReadouts(m, p, s), Fault);
  EXPECT_TRUE(p.messages().empty());
}

// ------------------------------------------------------------ ClearGraphs

TEST_F(PlotsTest, ClearGraphsClearsBothPicturesThenDrawsTheGrids) {
  // Clear has to come first, or it would wipe the new grid, and Scale before any line, since lines
  // are placed in the coordinates it sets.
  ClearGraphs(m, p);
  EXPECT_EQ(m.GraphsCleared, 1);
  const auto& v = p.picture1().calls();
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[0].kind, Kind::Clear);
  EXPECT_EQ(v[1].kind, Kind::Scale);
  EXPECT_EQ(callsOf(p.picture1(), Kind::Line).size(), 44u);  // 2·21 grid lines, 2 axes
  const auto& o = p.picture2().calls();
  ASSERT_GE(o.size(), 2u);
  EXPECT_EQ(o[0].kind, Kind::Clear);
  EXPECT_EQ(o[1].kind, Kind::Scale);
  EXPECT_EQ(callsOf(p.picture2(), Kind::Line).size(), 13u);  // zero line, 6 + 6
}

}  // namespace
}  // namespace kalvo
