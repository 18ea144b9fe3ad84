#pragma once
// A scale changed during a run: the picture it scales drawn as the new scale
// would have drawn the same run.
#include "core/model.h"
#include "core/panel.h"
#include "session/run_drawing.h"

namespace kalvo {

// `field` is Mx (Text29: the trajectory view), M (Text3) or Mt (Text51: the
// oscillogram), with its old and new number; any other field changes no picture.
// `view` and `oscillogram` are the panel's pictures as the run drew them.
void RedrawForNewScale(const Model& m, Panel& p, RunDrawing& view, RunDrawing& oscillogram, int field, double before,
                       double after);

}  // namespace kalvo
