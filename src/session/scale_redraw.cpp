#include "session/scale_redraw.h"

#include "core/integration/grids.h"

namespace kalvo {

namespace {

// The trajectory view's start drawing: the grid, and the bodies at the new
// scale 1/Mx (the rest of the model as it is).
void drawViewStart(const Model& m, Panel& p, double Mx) {
  DrawViewGrid(p);
  try {
    Model at = m;
    at.MxInv = Real(1) / Real(Mx);
    DrawBodies(at, p);
  } catch (const Fault&) {
    // Bodies the new scale cannot map are left out; the next step says so.
  }
}

}  // namespace

// The model draws x·MxInv on the view, T/Mt and v·MInv on the oscillogram, so a
// kept coordinate times the ratio of the new factor to the old is the new one.
void RedrawForNewScale(const Model& m, Panel& p, RunDrawing& view, RunDrawing& oscillogram, TextField scale,
                       double before, double after) {
  const double inverseRatio = (1 / after) / (1 / before);
  switch (scale.n) {
    case field::Mx.n:
      if (view.keepsRun()) view.rescale(inverseRatio, inverseRatio, [&] { drawViewStart(m, p, after); });
      break;
    case field::M.n:
      if (oscillogram.keepsRun()) oscillogram.rescale(1, inverseRatio, [&] { DrawOscGrid(p); });
      break;
    case field::Mt.n:
      if (oscillogram.keepsRun()) oscillogram.rescale(inverseRatio, 1, [&] { DrawOscGrid(p); });
      break;
    default:
      break;
  }
}

}  // namespace kalvo
