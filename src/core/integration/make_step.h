#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// One Runge–Kutta step of length Dt for all five trajectories, then the
// measurements, and on display steps the plots, read-outs and data record.
void MakeStep(Model& m, Panel& p);

}  // namespace kalvo
