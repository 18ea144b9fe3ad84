// The step's physics on the program's checked numbers: the step that finds and
// reports a fault; unchecked_physics_step.cpp's instantiation runs first.
#include "core/integration/physics_step.h"

#include "core/integration/physics_step_impl.h"

namespace kalvo {

template bool StepPhysics<Real>(Model& m, IntegratorState& rk, const RunConfig& c);

}  // namespace kalvo
