#pragma once
// The physics of one step: the Runge–Kutta step of the five trajectories, the
// final state unpacked into Xt..VYt and the measurements, a function of the
// model and the step's configuration alone (no panel).
//
// Written once over the model's number type: physics_step.cpp instantiates it
// for the program's checked Real, unchecked_physics_step.cpp for plain double
// (both from physics_step_impl.h).
#include "core/integration/integrator_state.h"
#include "core/model.h"
#include "core/run_config.h"

namespace kalvo {

// False when an evaluation of the right-hand side failed: the step has not
// happened (Sv, Active and the time as before it) and the caller reports it.
// Any other fault is thrown where it occurs, leaving what was stored before it.
template <class R>
bool StepPhysics(ModelOf<R>& m, IntegratorStateOf<R>& rk, const RunConfigOf<R>& c);

}  // namespace kalvo
