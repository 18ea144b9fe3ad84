#pragma once
// A scale changed during a run: the picture it scales drawn as the new scale
// would have drawn the same run.
#include "core/model.h"
#include "core/panel.h"
#include "session/run_drawing.h"

namespace kalvo {

// `scale` is Mx (the trajectory view), M or Mt (the oscillogram), with its old
// and new number; any other field changes no picture.
// `view` and `oscillogram` are the panel's pictures as the run drew them.
void RedrawForNewScale(const Model& m, Panel& p, RunDrawing& view, RunDrawing& oscillogram, TextField scale,
                       double before, double after);

}  // namespace kalvo
