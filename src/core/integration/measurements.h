#pragma once
// What the step measures after each Runge–Kutta step, per switched-on trajectory:
// the internal-friction loss and deformation rate, speed, path, potential and
// total energies, the eight action-like integrals and the arrival at the end
// condition; then the indicator values shown in the results table.
#include "core/dynamics/field.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// The measurement pass for trajectory i, in its fixed order. Uses the forces,
// Dev and LR of the step's fourth evaluation and the final state in Xt..VYt;
// the potential energies follow energyLaw (readEnergyLaw).
void MeasureTrajectory(Model& m, const Panel& p, const FieldLaw& energyLaw, int i);

// Whether trajectory i satisfies the end condition chosen in "Tmax " now.
bool EndConditionHolds(const Model& m, const Panel& p, int i);

// The values of the four indicator columns of trajectory i, rebuilt from the
// arrival snapshots: over time or over path, averaged where a column asks for it.
void IndicatorValues(Model& m, const Panel& p, int i);

}  // namespace kalvo
