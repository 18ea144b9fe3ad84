// PLACEHOLDER: replaced by the plots and read-outs.
#include "core/integration/plots.h"
#include "core/integration/grids.h"
namespace kalvo {
void PlotPoints(Model&, Panel&) {}
void PlotChannels(Model&, Panel&) {}
void WriteReadouts(Model&, Panel&, int) {}
void ClearGraphs(Model& m, Panel& p) {
  p.picture1().clear();
  p.picture2().clear();
  m.GraphsCleared = 1;
  DrawViewGrid(p);
  DrawOscGrid(p);
}
}  // namespace kalvo
