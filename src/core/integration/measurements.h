#pragma once
// What the step measures after each Runge–Kutta step, per switched-on trajectory:
// the internal-friction loss and deformation rate, speed, path, potential and
// total energies, the eight action-like integrals and the arrival at the end
// condition; then the indicator values shown in the results table.
#include "core/dynamics/field.h"
#include "core/model.h"
#include "core/panel.h"
#include "core/run_config.h"

namespace kalvo {

// The measurement pass for trajectory i, in its fixed order. Uses the forces,
// Dev and LR of the step's fourth evaluation and the final state in Xt..VYt;
// the potential energies follow the step's energy law (readEnergyLaw).
void MeasureTrajectory(Model& m, const RunConfig& c, int i);

// Whether trajectory i satisfies the end condition chosen in "Tmax " now, or end.
bool EndConditionHolds(const Model& m, const Panel& p, int i);
bool EndConditionHolds(const Model& m, EndCondition end, int i);

// The values of the four indicator columns of trajectory i, rebuilt from the
// arrival snapshots: over time or over path, averaged where a column asks for it.
void IndicatorValues(Model& m, const MeasureConfig& c, int i);

}  // namespace kalvo
