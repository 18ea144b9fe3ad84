// The run's drawing kept for a new scale: bounded, and drawn again scaled.
#include <gtest/gtest.h>

#include "session/run_drawing.h"

namespace kalvo {
namespace {

// The run is redrawn at half the width and four times the height: the point (1, 0.5) must come
// back as (0.5, 2) and the mark's 3 as 1.5. The mark's ends stay at ±12, where scaling would give
// ±48.
TEST(RunDrawing, RescaleDrawsTheStartThenTheRunScaledMarksKeepTheirEnds) {
  RecordingSurface target(true);
  RunDrawing d(target);
  d.setScale(0, 4, 14, -4);
  d.line(2, -4, 2, 4, kInk);  // the grid, drawn before the run: not the run's
  d.beginRun();
  d.point(1, 0.5, 7);
  d.line(3, -12, 3, 12, 9);  // an arrival mark
  // Forgetting the first drawing makes call 0 below the one that opens the rescaling.
  target.forgetCalls();
  int startDrawn = 0;
  // The start is drawn through d itself, between the clearing and the run, yet must not be added
  // to the kept calls.
  d.rescale(0.5, 4, [&] {
    ++startDrawn;
    d.line(2, -4, 2, 4, kInk);
  });
  EXPECT_EQ(startDrawn, 1);
  const auto& calls = target.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, RecordingSurface::Kind::Clear);
  EXPECT_EQ(calls[1].kind, RecordingSurface::Kind::Line) << "the start's drawing";
  EXPECT_EQ(calls[2].kind, RecordingSurface::Kind::Point);
  EXPECT_EQ(calls[2].a, 0.5);
  EXPECT_EQ(calls[2].b, 2.0);
  EXPECT_EQ(calls[2].colour, 7u);
  EXPECT_EQ(calls[3].a, 1.5);
  EXPECT_EQ(calls[3].b, -12.0) << "a mark spans the picture at every value scale";
  EXPECT_EQ(calls[3].d, 12.0);
  EXPECT_EQ(d.keptCalls(), 2u) << "the start's drawing is not the run's";
}

TEST(RunDrawing, ALongRunKeepsABoundedThinnedTrail) {
  RecordingSurface target;
  RunDrawing d(target);
  d.setScale(-5, 5, 5, -5);
  d.beginRun();
  // Three times the bound, so the trail cannot be kept whole and has to be thinned.
  const size_t offered = 3 * RunDrawing::kMaxCalls;
  for (size_t k = 0; k < offered; ++k) d.point(double(k) / offered, 0, 1);
  EXPECT_LE(d.keptCalls(), RunDrawing::kMaxCalls);
  EXPECT_GE(d.keptCalls(), RunDrawing::kMaxCalls / 2) << "thinned, not emptied";
  EXPECT_EQ(target.counts().point, long(offered)) << "every point is drawn";
  d.clear();
  EXPECT_FALSE(d.keepsRun()) << "cleared pictures have no run to redraw";
  EXPECT_EQ(d.keptCalls(), 0u);
}

}  // namespace
}  // namespace kalvo
