#pragma once
// The physics of a step with its checks on demand. The checks of every
// operation (fault.h) are a quarter of a step's instructions; a step computed
// without them gives the same numbers, and when an operation goes wrong the
// processor's floating-point exception flags say so: invalid operation (0/0,
// inf − inf, the square root of a negative number), division by zero and
// overflow. So the step runs unchecked first, on copies; only when a flag is
// raised, an exception is thrown or a number of the model is not finite
// already is it thrown away and run again with the checks, from the state
// before it, so that the fault is found where it is found and reported as it
// is reported. A non-finite intermediate that vanishes again (atan(inf) is a
// finite pi/2) raised its flag where it was formed.
//
// The unchecked step is StepPhysics (physics_step.h) instantiated for plain
// doubles, on a ModelOf<double>, an IntegratorStateOf<double> and a
// RunConfigOf<double>: the same numbers in the same places as the checked
// ones (asserted where the step copies between them).
#include "core/integration/integrator_state.h"
#include "core/model.h"
#include "core/run_config.h"

// WebAssembly has no floating-point exception flags: there every step is
// checked, with the same results. -DKALVO_CHECKS_ON_DEMAND=0 does the same
// anywhere.
#ifndef KALVO_CHECKS_ON_DEMAND
#if defined(__EMSCRIPTEN__)
#define KALVO_CHECKS_ON_DEMAND 0
#else
#define KALVO_CHECKS_ON_DEMAND 1
#endif
#endif

namespace kalvo {

// StepPhysics unchecked on copies of the model, the integrator and the
// configuration: true, and the results copied back, when no operation went
// wrong; false, with nothing changed, when the step must be run again with the
// checks (always without KALVO_CHECKS_ON_DEMAND).
bool StepPhysicsUnchecked(Model& m, IntegratorState& rk, const RunConfig& c);

}  // namespace kalvo
