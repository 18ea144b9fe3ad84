#pragma once
// What the step measures after each Runge–Kutta step, per switched-on trajectory:
// the internal-friction loss and deformation rate, speed, path, potential and
// total energies, the eight action-like integrals and the arrival at the end
// condition; then the indicator values shown in the results table.
//
// Written over the model's number type (defined in measurements_impl.h;
// measurements.cpp instantiates them for Real).
#include "core/model.h"
#include "core/run_config.h"

namespace kalvo {

// The measurement pass for trajectory i, in its fixed order. Uses the forces,
// Dev and LR of the step's fourth evaluation and the final state in Xt..VYt;
// the potential energies follow the step's energy law (readEnergyLaw).
template <class R>
void MeasureTrajectory(ModelOf<R>& m, const RunConfigOf<R>& c, int i);

// Whether trajectory i satisfies the end condition end chosen in "Tmax ".
template <class R>
bool EndConditionHolds(const ModelOf<R>& m, EndCondition end, int i);

// The values of the four indicator columns of trajectory i, rebuilt from the
// arrival snapshots: over time or over path, averaged where a column asks for it.
template <class R>
void IndicatorValues(ModelOf<R>& m, const MeasureConfig& c, int i);

}  // namespace kalvo
