// One experiment behind both front ends: the pause when every body has
// arrived, what stands over the pictures as the clicks change it, the bodies,
// one operation at a time, and the run's trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/integration/picture_notes.h"
#include "core/integration/plots.h"
#include "core/integration/race_end.h"
#include "core/memory_panel.h"
#include "core/setup/window_load.h"
#include "core/taking_part.h"
#include "io/data_file.h"
#include "session/session.h"
#include "session_over_memory.h"
#include "test_folder.h"

namespace kalvo {
namespace {

TEST(Session, TheRacePausesOnceWhenEveryBodyHasArrivedAndContinuesOnClick) {
  SessionOverMemory s;
  ASSERT_TRUE(s.session.click(Command::Start));
  ASSERT_TRUE(s.panel.timerOn()) << (s.panel.messages().empty() ? "" : s.panel.messages()[0].text);
  EXPECT_EQ(s.run(), 1);
  EXPECT_FALSE(s.panel.timerOn());
  EXPECT_TRUE(EveryRacerArrived(s.model(), s.panel));
  EXPECT_NEAR(s.model().T.v, 2.85, 0.05);
  EXPECT_TRUE(s.session.arrivalNoteShown());
  EXPECT_TRUE(s.session.viewOverlay().arrivalNote);
  const double paused = s.model().T.v;

  // "Продолжить" goes on past the arrival without a second pause.
  s.session.click(Command::Continue);
  EXPECT_TRUE(s.panel.timerOn());
  EXPECT_FALSE(s.session.arrivalNoteShown());
  EXPECT_EQ(s.run(200), 0);
  EXPECT_TRUE(s.panel.timerOn());
  EXPECT_GT(s.model().T.v, paused + 1);

  // A new start races anew and pauses again.
  s.session.click(Command::Stop);
  s.session.click(Command::Start);
  EXPECT_LT(s.model().T.v, paused);
  EXPECT_EQ(s.run(), 1);
  EXPECT_NEAR(s.model().T.v, paused, 1e-9);
}

TEST(Session, WithoutThePauseAtTheArrivalTheRaceRunsOn) {
  SessionOverMemory s;
  s.session.setPauseAtArrival(false);
  s.session.click(Command::Start);
  EXPECT_EQ(s.run(500), 0);
  EXPECT_TRUE(s.panel.timerOn());
  EXPECT_GT(s.model().T.v, 4.0) << "well past every arrival";
  EXPECT_FALSE(s.session.arrivalNoteShown());
}

// Over the pictures, click by click: nothing before the first start; a start
// brings the numbers, the legends and the bodies; a clearing takes the bodies
// and the curves' legend away; the light run shows its own fixed grid and says
// so in the read-outs' labels until a start or a preview of the mechanics.
TEST(Session, WhatStandsOverThePicturesFollowsTheClicks) {
  SessionOverMemory s;
  EXPECT_TRUE(s.session.viewOverlay().empty());
  EXPECT_TRUE(s.session.oscillogramOverlay().empty());
  EXPECT_TRUE(s.session.bodies().empty());

  s.session.click(Command::Start);
  s.session.click(Command::Stop);
  const NumberFormat fmt = s.panel.numberFormat();
  const Model& m = s.model();
  const double toCm = m.MxInv.v;
  {
    const auto view = s.session.viewOverlay();
    ASSERT_FALSE(view.across.empty());
    EXPECT_EQ(view.across.size(), ViewAxisNumbers(m, fmt).size());
    EXPECT_EQ(view.across[0].text, ViewAxisNumbers(m, fmt)[0].text);
    EXPECT_EQ(view.unitAcross, "X, м");
    EXPECT_EQ(view.unitUp, "Y, м");
    EXPECT_EQ(view.legend.size(), ViewLegend(s.panel).size());
    ASSERT_EQ(view.keepFree.size(), 2u);
    EXPECT_EQ(view.keepFree[0], std::make_pair(m.Xn.v * toCm, m.Yn.v * toCm));
    EXPECT_EQ(view.keepFree[1], std::make_pair(m.Xk.v * toCm, m.Yk.v * toCm));
    EXPECT_FALSE(view.arrivalNote);
    const auto osc = s.session.oscillogramOverlay();
    EXPECT_EQ(osc.unitAcross, "T, с");
    EXPECT_EQ(osc.unitUp, OscValueUnit(s.panel));
    EXPECT_FALSE(osc.legend.empty());
    EXPECT_EQ(osc.legend.size(), OscLegend(m, s.panel).size());
  }
  int taking = 0;
  for (int i = 1; i <= 5; ++i) taking += TakesPart(m, s.panel, i) ? 1 : 0;
  const auto bodies = s.session.bodies();
  ASSERT_EQ(static_cast<int>(bodies.size()), taking);
  EXPECT_DOUBLE_EQ(bodies[0].x, X(m.Sv, 1).v * toCm);
  EXPECT_DOUBLE_EQ(bodies[0].y, Y(m.Sv, 1).v * toCm);
  EXPECT_EQ(bodies[0].colour, ViewColour(s.panel, 1));

  s.session.click(Command::ClearGraphs);  // "Очистить графики"
  EXPECT_TRUE(s.session.bodies().empty());
  EXPECT_FALSE(s.session.viewOverlay().across.empty()) << "the grid stays";
  EXPECT_TRUE(s.session.oscillogramOverlay().legend.empty()) << "no curves to name";

  s.session.click(Command::Light);  // "Свет"
  EXPECT_TRUE(s.session.lightLabels());
  EXPECT_TRUE(s.session.bodies().empty());
  {
    const auto view = s.session.viewOverlay();
    EXPECT_EQ(view.across.size(), LightAxisNumbers(fmt).size());
    EXPECT_EQ(view.across[0].text, LightAxisNumbers(fmt)[0].text);
    EXPECT_TRUE(view.legend.empty());
    EXPECT_TRUE(view.keepFree.empty());
  }
  s.session.click(Command::ClearGraphs);
  EXPECT_TRUE(s.session.lightLabels()) << "a clearing keeps the rays' labels";
  s.session.click(Command::ShowTrajectories);  // "Показать траектории"
  EXPECT_FALSE(s.session.lightLabels());
  EXPECT_EQ(s.session.viewOverlay().legend.size(), ViewLegend(s.panel).size());
}

// A click or tick that arrives while an operation runs (in a message box's
// loop) is dropped; an error that escapes an operation stops the run and is
// handed to the front end.
TEST(Session, OneOperationAtATimeAndAnEscapedErrorStopsTheRun) {
  SessionOverMemory s;
  bool inner = true;
  EXPECT_TRUE(s.session.operate([&] {
    EXPECT_TRUE(s.session.busy());
    inner = s.session.operate([] {});
  }));
  EXPECT_FALSE(inner);
  EXPECT_FALSE(s.session.busy());

  s.session.click(Command::Start);
  ASSERT_TRUE(s.panel.timerOn());
  std::string said;
  s.session.onUnexpected = [&](const std::exception& e) { said = e.what(); };
  EXPECT_TRUE(s.session.operate([] { throw std::runtime_error("broken"); }));
  EXPECT_EQ(said, "broken");
  EXPECT_FALSE(s.panel.timerOn());
  EXPECT_FALSE(s.session.busy());
}

// A start begins a new trace and the pictures keep the new run; each display
// step adds a row. (The panel here draws past the kept run; the window's tests
// show the kept trails redrawn at a new scale.)
TEST(Session, AStartBeginsTheTraceAndTheKeptRunAnew) {
  SessionOverMemory s;
  s.session.click(Command::Start);
  EXPECT_TRUE(s.view.keepsRun());
  EXPECT_TRUE(s.oscillogram.keepsRun());
  s.run(10);
  const size_t rows = s.session.trace().rows();
  EXPECT_GT(rows, 1u);
  s.session.click(Command::Stop);
  s.session.click(Command::Start);
  EXPECT_LE(s.session.trace().rows(), 1u) << "a new run, a new trace";
}

}  // namespace
}  // namespace kalvo
