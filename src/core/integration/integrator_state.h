#pragma once
// The Runge–Kutta integrator's own values: the step's starting state, the four
// stages' increments, the derivatives of the state evaluated last and the time
// of that state. The experiment's state is the model's (Sv, T); these are formed
// anew by every step from Sv and T and carry nothing to the next step, so
// whoever runs steps keeps them beside the model, and only kalvo-batch, which
// lists them with the model's items, looks at them after a step.
#include "core/model.h"

namespace kalvo {

// Packed like Sv (the accessors X, Y, VX, VY of model.h); numbers of the
// model's type R.
template <class R>
struct IntegratorStateOf {
  StateVecOf<R> DSv{};  // derivatives of the state evaluated last
  StateVecOf<R> Sv0{};  // state at the beginning of the step
  StateVecOf<R> Rk1{};  // Runge–Kutta increments k1..k4, already times Dt
  StateVecOf<R> Rk2{};
  StateVecOf<R> Rk3{};
  StateVecOf<R> Rk4{};
  R Tst = 0;  // time of the state being evaluated, s
};
using IntegratorState = IntegratorStateOf<Real>;

}  // namespace kalvo
