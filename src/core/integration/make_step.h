#pragma once
#include "core/dynamics/cycloid_search.h"
#include "core/integration/integrator_state.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// One Runge–Kutta step of length Dt for all five trajectories, then the
// measurements, and on display steps the plots, read-outs and data record.
// The program finds the cycloid's point by the fast search; the benchmark also
// steps with the literal walk. The integrator's values are rk's; the second form
// lets them go with the step, for a caller that never looks at them.
void MakeStep(Model& m, IntegratorState& rk, Panel& p, CycloidSearchMethod search = CycloidSearchMethod::Fast);
void MakeStep(Model& m, Panel& p, CycloidSearchMethod search = CycloidSearchMethod::Fast);

}  // namespace kalvo
