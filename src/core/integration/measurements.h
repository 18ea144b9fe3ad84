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

// The measurement pass for trajectory i, in its fixed order, up to the arrival
// test. Uses the forces, Dev and LR of the step's fourth evaluation and the
// final state in Xt..VYt; the potential energies follow the step's energy law
// (readEnergyLaw).
template <class R>
void MeasureTrajectory(ModelOf<R>& m, const RunConfigOf<R>& c, int i);

// The last sub-step of the pass: the arrival test and, on arrival, the travel
// time, path, place and snapshots. It reads only trajectory i's own values, so
// it may follow the other trajectories' measurements.
template <class R>
void ArrivalTest(ModelOf<R>& m, const RunConfigOf<R>& c, int i);

// A run whose numbers have left physical sense ends before a travel time is
// taken from them (a Fault, which the step reports). With L the chord of the
// guides, hypot(Xk − Xn, Yk − Yn), for every trajectory taking part and not at
// rest (Active ≠ 0):
// - a guided body (1..4) off its guide by more than ten times the chord:
//   |Dev| > 10·L (a constraint far too stiff for the step, a mass or a charge
//   typed a thousand billion billion times too large; a soft constraint under
//   a strong pull swings across its guide, by up to twice the chord in a study
//   of mass 3 near the guides, and goes on);
// - a body with more energy than the start and the external force can give:
//   E − E0 > 10·(|E0| + |FmZ + FqZ|·L + |Fx·(X − Xn) + Fy·(Y − Yn)|), the
//   start's energy, the zero-level pull's work along the chord and the
//   external force's work so far (friction and landing only take energy, and
//   E books what friction took).
// The run's numbers otherwise keep E within a small part of that.
template <class R>
void RequirePhysicalSense(const ModelOf<R>& m, const RunConfigOf<R>& c);

// Whether trajectory i satisfies the end condition end chosen in "Tmax ".
template <class R>
bool EndConditionHolds(const ModelOf<R>& m, EndCondition end, int i);

// The values of the four indicator columns of trajectory i, rebuilt from the
// arrival snapshots: over time or over path, averaged where a column asks for it.
template <class R>
void IndicatorValues(ModelOf<R>& m, const MeasureConfig& c, int i);

}  // namespace kalvo
