#pragma once
// A scale changed during a run: the picture it scales drawn as the new scale
// would have drawn the same run.
#include "core/model.h"

namespace kalvo {

class QtPanel;

// `field` is Mx (Text29: the trajectory view), M (Text3) or Mt (Text51: the
// oscillogram), with its old and new number; any other field changes no picture.
void RedrawForNewScale(const Model& m, QtPanel& p, int field, double before, double after);

}  // namespace kalvo
