// The measurements on the program's checked numbers; the step's unchecked
// instantiation is unchecked_physics_step.cpp's.
#include "core/integration/measurements.h"

#include "core/integration/measurements_impl.h"

namespace kalvo {

template void MeasureTrajectory<Real>(Model& m, const RunConfig& c, int i);
template void ArrivalTest<Real>(Model& m, const RunConfig& c, int i);
template void RequirePhysicalSense<Real>(const Model& m, const RunConfig& c);
template bool EndConditionHolds<Real>(const Model& m, EndCondition end, int i);
template void IndicatorValues<Real>(Model& m, const MeasureConfig& c, int i);

}  // namespace kalvo
