#pragma once
// The definition of physics_step.h's template and, through the headers it
// includes, of everything it calls, for the step's two instantiations alone:
// physics_step.cpp for Real and unchecked_physics_step.cpp for double, compiled
// with the options the unchecked step needs (no other file may instantiate it
// for double).
#include <array>

#include "core/dynamics/diffur.h"
#include "core/dynamics/diffur_impl.h"
#include "core/fault.h"
#include "core/integration/measurements.h"
#include "core/integration/measurements_impl.h"
#include "core/integration/physics_step.h"

namespace kalvo {

namespace physics_step_detail {

// The trajectory a component of Sv belongs to: X(i), Y(i), VX(i), VY(i) = k = i, i+5, i+10, i+15.
// A table: the stages ask it 100 times a step.
inline constexpr std::array<int, 21> kTrajectoryOf = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
inline int trajectoryOf(int k) { return kTrajectoryOf[k]; }

// One Runge–Kutta stage: evaluate at the state in Sv, keep the increment
// Rk = Dt·DSv and, unless this is the last stage (divisor 0), set Sv to the next
// stage state Sv0 + Rk/divisor, component by component. The state of a landed
// trajectory (Active = 0 after this evaluation) is left as the landing wrote it.
// False when the evaluation failed.
template <class R>
bool stage(ModelOf<R>& m, IntegratorStateOf<R>& rk, const PhysicsConfigOf<R>& c, StateVecOf<R>& Rk, double divisor) {
  try {
    RightHandSide(m, c, rk.DSv);
  } catch (const Fault&) {
    return false;
  }
  for (int k = 1; k <= 20; ++k) {
    Rk[k] = m.Dt * rk.DSv[k];
    if (divisor == 0 || m.Active[trajectoryOf(k)] == 0) continue;
    m.Sv[k] = rk.Sv0[k] + Rk[k] / divisor;
  }
  return true;
}

// Classical fourth-order Runge–Kutta over all 20 components; every stage is
// rebuilt from Sv0, so only a landing survives inside the step. When an
// evaluation fails the step has not happened: the state before it comes back,
// and the time stays.
template <class R>
bool rungeKutta(ModelOf<R>& m, IntegratorStateOf<R>& rk, const PhysicsConfigOf<R>& c) {
  R T = m.T, Dt = m.Dt;
  const PerTraj16 active = m.Active;
  rk.Tst = m.T;
  rk.Sv0 = m.Sv;
  bool evaluated = stage(m, rk, c, rk.Rk1, 2);
  rk.Tst = T + Dt / 2;
  evaluated = evaluated && stage(m, rk, c, rk.Rk2, 2) && stage(m, rk, c, rk.Rk3, 1);
  rk.Tst = T + Dt;
  evaluated = evaluated && stage(m, rk, c, rk.Rk4, 0);
  if (!evaluated) {
    m.Sv = rk.Sv0;
    m.Active = active;
    rk.Tst = m.T;
    return false;
  }
  for (int k = 1; k <= 20; ++k) {
    if (m.Active[trajectoryOf(k)] == 0) continue;
    R sum = rk.Rk1[k] + 2 * rk.Rk2[k] + 2 * rk.Rk3[k] + rk.Rk4[k];
    m.Sv[k] = rk.Sv0[k] + sum / 6;
  }
  // The time of the last stage, formed the same way: T and Tst agree to the bit.
  m.T = T + Dt;
  return true;
}

template <class R>
void unpackFinalState(ModelOf<R>& m) {
  for (int i = 1; i <= 5; ++i) {
    m.Xt[i] = X(m.Sv, i);
    m.Yt[i] = Y(m.Sv, i);
    m.VXt[i] = VX(m.Sv, i);
    m.VYt[i] = VY(m.Sv, i);
  }
}

}  // namespace physics_step_detail

template <class R>
bool StepPhysics(ModelOf<R>& m, IntegratorStateOf<R>& rk, const RunConfigOf<R>& c) {
  if (!physics_step_detail::rungeKutta(m, rk, c.physics)) return false;
  physics_step_detail::unpackFinalState(m);
  for (int i = 1; i <= 5; ++i)
    if (c.physics.takesPart[i]) MeasureTrajectory(m, c, i);
  // Every trajectory measured, then judged, and only then any arrival: no
  // travel time of this step comes from a run beyond sense.
  RequirePhysicalSense(m, c);
  for (int i = 1; i <= 5; ++i)
    if (c.physics.takesPart[i]) ArrivalTest(m, c, i);
  for (int i = 1; i <= 5; ++i)
    if (c.physics.takesPart[i]) IndicatorValues(m, c.measure, i);
  return true;
}

}  // namespace kalvo
