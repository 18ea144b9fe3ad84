// The energy bars and the graphs against time, as a class reads them: the bars
// hold what the read-outs show at the same display step, for every trajectory;
// the graph holds what the trace holds, keeps a long run in bounded memory and
// marks each arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "core/controls.h"
#include "core/integration/plots.h"
#include "core/taking_part.h"
#include "session/chart_axes.h"
#include "session/energy_bars.h"
#include "session_over_memory.h"
#include "session/time_graph.h"
#include "session/vector_picture.h"

namespace kalvo {
namespace {

// The fixture with a check after every display step.
struct Watched : SessionOverMemory {
  // The listeners capture this, so a copied or moved Watched would still report to the object it
  // came from.
  explicit Watched(std::function<void(Watched&)> atDisplayStep) {
    panel.setRunListeners([this] { session.runStarted(); },
                          [this, atDisplayStep] {
                            // The session must take in the new read-outs before the check runs, or
                            // the check would compare this step's read-outs with bars of the step
                            // before.
                            session.readoutsWritten();
                            ++displaySteps;
                            atDisplayStep(*this);
                          });
  }
  int displaySteps = 0;
};

// Pairs a kind of bar with the field that shows the same energy. A kind without a pair here has no
// value compared, though its colour still is.
const std::pair<EnergyKind, TextField> kReadouts[] = {
    {EnergyKind::Ev, field::outEv},   {EnergyKind::Em, field::outEm},   {EnergyKind::Eq, field::outEq},
    {EnergyKind::EC1, field::outEC1}, {EnergyKind::Ej1, field::outEj1}, {EnergyKind::E, field::outE},
    {EnergyKind::E0, field::outE0},
};

TEST(EnergyBars, EachBarHoldsWhatTheReadoutShowsAtTheSameStepForEveryTrajectory) {
  // The read-outs follow the one selected trajectory, so each of the five needs a session and a
  // run of its own.
  for (int shown = 1; shown <= 5; ++shown) {
    int compared = 0;
    Watched w([&](Watched& s) {
      for (const auto& bar : s.session.energyBars().bars(s.model(), s.panel)) {
        if (bar.trajectory != shown) continue;
        for (const auto& [kind, readout] : kReadouts)
          if (bar.kind == kind) {
            // Compared as text: both sides go through the panel's number format, so the bar's full
            // value is rounded just as the read-out was.
            EXPECT_EQ(formatNumber(bar.value, s.panel.numberFormat()), s.panel.text(readout))
                << "trajectory " << shown << " " << kEnergyKinds[size_t(kind)].symbol << " T=" << s.model().T.v;
            // Counted because the checks sit inside loops and conditions: if no bar ever matched,
            // the test would otherwise pass without comparing anything.
            ++compared;
          }
        EXPECT_EQ(bar.colour, ViewColour(s.panel, bar.trajectory));
      }
    });
    w.panel.select(trajectoryShown(shown));
    w.panel.setText(field::Kj, "0,2");  // friction: the losses are not zero
    ASSERT_TRUE(w.session.click(Command::Start));
    w.run(40);
    EXPECT_GT(compared, 40) << shown;
  }
}

// The scale of the start holds the guided bars of the whole race; a body deep
// in the field's well (the free body falling for ever, an orbit) doubles it,
// seldom, and no bar ever leaves it.
TEST(EnergyBars, TheScaleIsTheStartsAndOnlyABodyDeepInTheWellDoublesIt) {
  // mostDoublings is an upper limit: 0 means the scale of the first display step must last the
  // whole race, 3 lets it grow to at most 8 times that.
  struct Case {
    const char* name;
    bool freeBody;
    int mostDoublings;
  };
  for (const Case& c : {Case{"guides only", false, 0}, Case{"with the free body", true, 3}}) {
    double first = 0, top = 0;
    int doublings = 0;
    bool beyond = false;
    Watched w([&](Watched& s) {
      const EnergyBars& bars = s.session.energyBars();
      // Zero stands for "not seen yet": the first display step fixes the scale that later ones are
      // held against.
      if (first == 0) first = top = bars.top();
      if (bars.top() != top) {
        // Exact equality is right here, as doubling a binary floating-point number loses nothing.
        // A jump by 4 within one display step would fail.
        EXPECT_EQ(bars.top(), 2 * top) << c.name;
        ++doublings;
        top = bars.top();
      }
      // Gathered into one flag over all bars and steps, so a bar outside the scale gives one
      // failure at the end rather than one per step.
      for (const auto& b : bars.bars(s.model(), s.panel)) beyond |= b.value > bars.top() || b.value < bars.bottom();
    });
    w.panel.setChecked(trajectoryOn(5), c.freeBody);
    ASSERT_TRUE(w.session.click(Command::Start));
    w.run();
    EXPECT_GT(w.displaySteps, 50);
    const double e0 = w.model().E0[1].v;
    // Together with the next check this puts the first scale between E0 and 2 · E0 of trajectory
    // 1: the starting energy fits, and fills at least half the height.
    EXPECT_GE(first, e0) << c.name;
    EXPECT_LE(first, 2 * e0) << c.name << ": the bars use the room";
    EXPECT_FALSE(beyond) << c.name;
    EXPECT_LE(doublings, c.mostDoublings) << c.name;
    if (c.freeBody) {
      // Without a lower limit the second case would also pass if the free body were never drawn or
      // never fell deep enough to test the doubling.
      EXPECT_GE(doublings, 1) << "the free body falls far below the zero level";
    }
  }
}

TEST(EnergyBars, TheBalanceLineSaysEMinusE0AndItsShareOfE0) {
  SessionOverMemory s;
  s.panel.setText(field::Kj, "0,2");
  ASSERT_TRUE(s.session.click(Command::Start));
  s.run();
  PictureTexts texts;
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(s.model(), s.panel, i)) continue;
    const double E = s.model().E[i].v, E0 = s.model().E0[i].v;
    // The share is taken of the absolute value of E0, so its sign is that of E − E0. With E0 = -20
    // and E = -20.1 the line says -0.1 and -0.5 %, where dividing by E0 itself would turn the loss
    // into a gain.
    const std::string line = EnergyBars::balanceLine(s.model(), i, texts);
    const std::string expected = "E − E0 = " + formatNumber(E - E0, texts.number, 4) + " Дж (" +
                                 formatNumber(100 * (E - E0) / std::fabs(E0), texts.number, 4) + " %)";
    EXPECT_EQ(line, expected) << i;
    // Friction takes energy from motion, not from the balance: E keeps E0.
    EXPECT_LT(std::fabs(E - E0), 0.01 * std::fabs(E0)) << i;
    // Shows that friction did act. With no losses at all the 1 % limit above would hold trivially.
    EXPECT_GT(s.model().EKj[i].v, 0) << i;
  }
}

TEST(EnergyBars, TheChargesEnergyIsShownOnlyWhereChargesAct) {
  SessionOverMemory s;
  ASSERT_TRUE(s.session.click(Command::Start));
  s.run(3);
  const auto kinds = s.session.energyBars().kinds(s.model(), s.panel);
  // Asked of the model instead of assumed, so the test stays valid whether or not the starting
  // set-up has charges. The charges' bar is the one that makes 8 kinds out of 7.
  const bool charges = s.model().Eq0[1].v != 0 || s.model().Fq[1].v != 0;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EnergyKind::Eq), charges ? 1 : 0);
  EXPECT_EQ(kinds.size(), charges ? 8u : 7u);
}

TEST(TimeGraph, ItsSamplesAreTheTracesRows) {
  SessionOverMemory s;
  ASSERT_TRUE(s.session.click(Command::Start));
  s.run();
  const TimeGraph& g = s.session.timeGraph();
  std::ostringstream trace;
  // Point for decimals and comma between cells: the rows are split at commas below and read with
  // std::stod. The rows end in \r\n, and stod stops at the \r left on the last cell.
  s.session.trace().write(trace, CsvFormat{NumberFormat{'.'}, ','});
  std::istringstream rows(trace.str());
  std::string line;
  std::getline(rows, line);  // headings
  size_t k = 0;
  for (; std::getline(rows, line); ++k) {
    ASSERT_LT(k, g.samples());
    std::vector<double> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(std::stod(cell));
    // T once, then five quantities per trajectory: three trajectories would give 16 cells.
    ASSERT_EQ(cells.size(), 1 + 5 * g.trajectories().size());
    // The trace has been through text and may have lost digits, so the graph's value is formatted
    // the same way before comparing.
    EXPECT_EQ(formatNumber(g.time(k), NumberFormat{'.'}), formatNumber(cells[0], NumberFormat{'.'}));
    // Starts past T and moves on one cell per comparison, so the two loops must keep the trace's
    // column order: trajectory by trajectory, and X, Y, VX, VY, E within each.
    size_t c = 1;
    for (int i : g.trajectories())
      for (GraphQuantity q :
           {GraphQuantity::X, GraphQuantity::Y, GraphQuantity::VX, GraphQuantity::VY, GraphQuantity::E})
        EXPECT_EQ(formatNumber(g.value(k, q, i), NumberFormat{'.'}), formatNumber(cells[c++], NumberFormat{'.'}))
            << "row " << k << " " << InfoOf(q).symbol << i;
  }
  // The assertion in the loop catches a trace with more rows than the graph, this one a graph with
  // more samples. Row k matches sample k only while the run is short enough for neither to reach
  // its bound.
  EXPECT_EQ(k, g.samples());
  EXPECT_GT(k, 50u);
}

TEST(TimeGraph, EachArrivalIsMarkedWithItsTravelTime) {
  SessionOverMemory s;
  ASSERT_TRUE(s.session.click(Command::Start));
  s.run();
  const TimeGraph& g = s.session.timeGraph();
  TimeGraph::Choice choice;
  choice.first = GraphQuantity::V;
  const VectorPicture pic = g.picture(choice, s.panel, 900, 500, PictureTexts{});
  // The four guides must all have arrived by the end of the run. Trajectory 5, the free body, is
  // left out.
  for (int i = 1; i <= 4; ++i) {
    ASSERT_NE(s.model().Tk[i].v, 0) << i;
    EXPECT_EQ(g.arrival(i), s.model().Tk[i].v);
    const std::string label =
        "T" + std::to_string(i) + " = " + formatNumber(s.model().Tk[i].v, NumberFormat{','}, 4) + " с";
    // Exactly one: a missing label and one drawn twice both fail.
    EXPECT_EQ(std::count_if(pic.texts.begin(), pic.texts.end(), [&](const auto& t) { return t.text == label; }), 1)
        << label;
  }
  // The time axis reaches past the run's end; nothing is left off the picture.
  EXPECT_GE(g.timeSpan(choice).second, s.model().T.v);
  for (const auto& path : pic.paths)
    for (const auto& pt : path.points) {
      EXPECT_GE(pt.x, 0);
      EXPECT_LE(pt.x, pic.width);
      EXPECT_GE(pt.y, 0);
      EXPECT_LE(pt.y, pic.height);
    }
}

TEST(TimeGraph, TwoQuantitiesOnTwoAxesEachCurveInItsColourAndDash) {
  SessionOverMemory s;
  ASSERT_TRUE(s.session.click(Command::Start));
  s.run();
  TimeGraph::Choice choice;
  choice.first = GraphQuantity::Y;
  choice.second = GraphQuantity::VY;
  // Indexed by trajectory number, so entry 0 is a filler and this picks trajectories 1 and 2. Two
  // quantities for two trajectories make the four curves expected below.
  choice.trajectories = {false, true, true, false, false, false};
  const auto curves = s.session.timeGraph().curves(choice);
  ASSERT_EQ(curves.size(), 4u);
  const VectorPicture pic = s.session.timeGraph().picture(choice, s.panel, 900, 500, PictureTexts{});
  std::set<std::pair<Rgb, int>> looks;
  // Curves are told from axes, ticks and legend strokes by their length, so the run must give
  // curves of more than 10 points. The set merges equal pairs of colour and dash, so two curves
  // that look alike leave fewer than four.
  for (const auto& path : pic.paths)
    if (path.points.size() > 10) looks.insert({path.colour, int(path.dash)});
  EXPECT_EQ(looks.size(), 4u) << "no two curves look alike";
  auto has = [&](const std::string& t) {
    return std::any_of(pic.texts.begin(), pic.texts.end(), [&](const auto& x) { return x.text == t; });
  };
  EXPECT_TRUE(has("Y, м"));
  EXPECT_TRUE(has("VY, м/с"));
  EXPECT_TRUE(has("VY2, м/с")) << "the legend names each curve with its unit";
  const std::string csv = s.session.timeGraph().csv(choice, CsvFormat{NumberFormat{'.'}, ','});
  // The first line alone, up to its \r. Columns go by quantity and then by trajectory, unlike the
  // trace's.
  EXPECT_EQ(csv.substr(0, csv.find('\r')),
            "\"T, с [T]\",\"Y1, м [Y1]\",\"Y2, м [Y2]\",\"VY1, м/с [VY1]\",\"VY2, м/с [VY2]\"");
}

TEST(TimeGraph, ALongRunIsKeptInBoundedMemoryThinnedByHalves) {
  SessionOverMemory s;
  ASSERT_TRUE(s.session.click(Command::Start));
  // A graph of its own, fed directly: a million steps need no simulated run, and the session lends
  // just its model and panel.
  TimeGraph g;
  g.startRun(s.model(), s.panel);
  Model m = s.model();
  const size_t n = 1000000;
  for (size_t k = 0; k < n; ++k) {
    m.T = Real(double(k));
    // X is twice T throughout, so a kept sample shows by itself whether its value still belongs to
    // its time after thinning.
    m.Xt[1] = Real(2.0 * double(k));
    g.record(m);
  }
  EXPECT_LE(g.samples(), TimeGraph::kMaxSamples);
  // Halving a full store leaves about half of it, so a long run must never fall below that.
  EXPECT_GE(g.samples(), TimeGraph::kMaxSamples / 2);
  EXPECT_LE(g.bytesKept(), TimeGraph::kMaxSamples * (1 + 18 * 5) * sizeof(double) * 2);
  // Evenly thinned: sample k is display step k · every(), every value its own.
  for (size_t k = 0; k < g.samples(); ++k) {
    // With every() at 4, sample 3 must be step 12 with X = 24. Whole numbers of this size are
    // exact in a double, so no tolerance is needed.
    ASSERT_EQ(g.time(k), double(k * g.every())) << k;
    ASSERT_EQ(g.value(k, GraphQuantity::X, 1), 2 * g.time(k));
  }
  // Thinning may leave the newest steps without a sample, but by less than two strides.
  EXPECT_GT(g.time(g.samples() - 1), double(n) - 2.0 * double(g.every())) << "the graph reaches the run's end";
}

TEST(ChartAxes, TicksAreRoundAndSpanTheRange) {
  struct Case {
    double lo, hi;
    int most;
    std::vector<double> ticks;
  };
  // The third number limits the count of ticks: from 0.3 to 2.9 a step of 0.5 would give five,
  // over the limit of 4, so the step is 1. Ticks stay inside the range, so 88 ends at 80, and an
  // empty range has none.
  const Case cases[] = {
      {0, 10, 6, {0, 2, 4, 6, 8, 10}},
      {-1, 1, 5, {-1, -0.5, 0, 0.5, 1}},
      {0.3, 2.9, 4, {1, 2}},
      {0, 88, 6, {0, 20, 40, 60, 80}},
      {5, 5, 6, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NiceTicks(c.lo, c.hi, c.most), c.ticks) << c.lo << ".." << c.hi;
  // Rounds up to a round number, 88 to 100 and not 90, and keeps a value that is round already.
  EXPECT_EQ(NiceCeil(88), 100);
  EXPECT_EQ(NiceCeil(0.3), 0.5);
  EXPECT_EQ(NiceCeil(2), 2);
}

TEST(VectorPicture, TheSvgEscapesTextsAndKeepsEveryElement) {
  VectorPicture p;
  p.width = 200;
  p.height = 100;
  // The low byte is red, so 0x0000FF has to come out as #ff0000. Swapped bytes would give blue.
  p.paths.push_back({{{0, 0}, {10, 10}}, 0x0000FF, 2, VectorPicture::Dash::Dashed});
  p.boxes.push_back({1, 2, 3, 4, 0x00FF00, 0x00FF00});
  p.texts.push_back({{5, 5}, "<script>&\"", 0, 12});
  const std::string svg = SvgOf(p);
  EXPECT_EQ(svg.find("<script>"), std::string::npos);
  EXPECT_NE(svg.find("&lt;script&gt;&amp;&quot;"), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos) << "Rgb is 0xBBGGRR";
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"1.00\""), std::string::npos);
}

}  // namespace
}  // namespace kalvo
