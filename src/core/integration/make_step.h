#pragma once
#include "core/integration/integrator_state.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// One Runge–Kutta step of length Dt for all five trajectories, then the
// measurements, and on display steps the plots, read-outs and data record.
// The integrator's values are rk's.
void MakeStep(Model& m, IntegratorState& rk, Panel& p);

}  // namespace kalvo
