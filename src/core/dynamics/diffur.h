#pragma once
// The right-hand side of the equations of motion of all five copies of mass 1:
// dX/dt = VX, dY/dt = VY, m1·dV/dt = F, with F the field force of mass 2, the
// guide reaction (trajectories 1..4), the viscous friction −Kj·V, the constant
// external force (Fx, Fy) and, while "m3, q3" is on, the force of mass 3.
//
// Written over the model's number type (defined in diffur_impl.h; diffur.cpp
// instantiates it for Real).
#include "core/model.h"
#include "core/run_config.h"

namespace kalvo {

// Fills the integrator's DSv(1..20) for the state in Sv and leaves, per
// evaluated trajectory, the forces, field values and deformations: a function
// of the state and the step's switches c alone. In the plane field a trajectory
// that reaches −0.99·Rz lands for good: Y = −Rz, V = 0, Active = 0, written into
// Sv; in the spherical field, under a "--" law, one that comes within 0.01·Rz of
// the centre of mass 2 lands there (V = 0, Active = 0). A fault is thrown where it occurs (the step reports it); DSv is
// then incomplete and must not be used.
template <class R>
void RightHandSide(ModelOf<R>& m, const PhysicsConfigOf<R>& c, StateVecOf<R>& DSv);

}  // namespace kalvo
