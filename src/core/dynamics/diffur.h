#pragma once
// The right-hand side of the equations of motion of all five copies of mass 1:
// dX/dt = VX, dY/dt = VY, m1·dV/dt = F, with F the field force of mass 2, the
// guide reaction (trajectories 1..4), the viscous friction −Kj·V, the constant
// external force (Fx, Fy) and, while "m3, q3" is on, the force of mass 3.
#include "core/dynamics/cycloid_search.h"
#include "core/model.h"
#include "core/panel.h"
#include "core/run_config.h"

namespace kalvo {

// Fills the integrator's DSv(1..20) for the state in Sv and leaves, per
// evaluated trajectory, the forces, field values and deformations. In the plane field a trajectory that
// reaches −0.99·Rz lands for good: Y = −Rz, V = 0, Active = 0, written into Sv.
// A fault ends the call: stepping off, "Ошибка решения уравнений", and false;
// DSv is then incomplete and must not be used.
// The switches are those of c, read once for the step; the first form reads them now.
bool Diffur1(Model& m, Panel& p, StateVec& DSv, CycloidSearchMethod search = CycloidSearchMethod::Fast);
bool Diffur1(Model& m, Panel& p, const PhysicsConfig& c, StateVec& DSv,
             CycloidSearchMethod search = CycloidSearchMethod::Fast);

// The right-hand side itself, a function of the state and c alone: fills DSv as
// above and throws the Fault that Diffur1 reports.
void RightHandSide(Model& m, const PhysicsConfig& c, StateVec& DSv,
                   CycloidSearchMethod search = CycloidSearchMethod::Fast);

}  // namespace kalvo
