#pragma once
// The guides as rigid rods with mass 1 threaded on them. Mass 1 is elastic with
// stiffness C1: off the curve by Dev, the rod pushes it back with C1·Dev along the
// normal, damped by the internal friction Kj1 against the deformation rate VR1.
//
// Each guide measures Dev against the whole curve in its own way: the line by the
// altitude of the right triangle between mass 1 and its two axis-parallel
// projections onto the line; the parabola by the same triangle against the secant
// through those projections, or by a circle fixed near the vertex of the rotated
// parabola; the cycloid along the ray from the middle of its chord through mass 1;
// the arc by the distance from its centre. Where a zero denominator leaves a value
// incomputable, the value of the previous evaluation stays in force.
#include "core/dynamics/cycloid_search.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Dev(i) and the local direction of guide i = 1..4 for mass 1 at (X, Y): the line
// and parabola leave DX, DY and fi1/fi3, the cycloid fiT2, the arc fi4.
// Arithmetic faults are thrown (the right-hand side reports them).
// The parabola's variant is read from the panel, or given (rotated: the
// rotated parabola), as the step does once for all its evaluations.
void GuideDeviation(Model& m, const Panel& p, int i, Real X, Real Y,
                    CycloidSearchMethod search = CycloidSearchMethod::Fast);
void GuideDeviation(Model& m, bool rotated, int i, Real X, Real Y,
                    CycloidSearchMethod search = CycloidSearchMethod::Fast);

// FC1 = C1·Dev(i) and the reaction RX(i), RY(i) from Dev(i), VR1(i) and the local
// direction left by GuideDeviation.
void GuideReaction(Model& m, int i);

}  // namespace kalvo
