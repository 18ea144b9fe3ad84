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
// What the guides take from outside the state, constant during a step (and the
// line's angle during a run): the parabola's variant and the sine, cosine and
// tangent of the line's angle fi1, as the start formed them.
struct GuideConstants {
  bool rotatedParabola = false;
  LineTrigonometry line;
};
GuideConstants ReadGuideConstants(const Model& m, const Panel& p);
// sin, cos and tan of fi1, as the start keeps them in the model.
LineTrigonometry FormLineTrigonometry(Real fi1);

// The first form reads the constants now, the line's trigonometry formed from
// fi1 as it stands; the second takes the step's.
void GuideDeviation(Model& m, const Panel& p, int i, Real X, Real Y,
                    CycloidSearchMethod search = CycloidSearchMethod::Fast);
void GuideDeviation(Model& m, const GuideConstants& g, int i, Real X, Real Y,
                    CycloidSearchMethod search = CycloidSearchMethod::Fast);

// FC1 = C1·Dev(i) and the reaction RX(i), RY(i) from Dev(i), VR1(i) and the local
// direction left by GuideDeviation (the line's from g, or formed from fi1 now).
void GuideReaction(Model& m, int i);
void GuideReaction(Model& m, const GuideConstants& g, int i);

}  // namespace kalvo
