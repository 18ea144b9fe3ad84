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
//
// The deviation and the reaction are written over the model's number type (the
// templates, defined in guide_reaction_impl.h; guide_reaction.cpp instantiates
// them for Real).
#include <type_traits>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// What the guides take from outside the state, constant during a step (and the
// line's angle during a run): the parabola's variant and the sine, cosine and
// tangent of the line's angle fi1, as the start formed them.
template <class R>
struct GuideConstantsOf {
  bool rotatedParabola = false;
  LineTrigonometryOf<R> line;
};
using GuideConstants = GuideConstantsOf<Real>;
GuideConstants ReadGuideConstants(const Model& m, const Panel& p);
// sin, cos and tan of fi1, as the start keeps them in the model.
LineTrigonometry FormLineTrigonometry(Real fi1);

// Dev(i) and the local direction of guide i = 1..4 for mass 1 at (X, Y): the line
// and parabola leave DX, DY and fi1/fi3, the cycloid fiT2, the arc fi4.
// Arithmetic faults are thrown (the right-hand side reports them).
template <class R>
void GuideDeviation(ModelOf<R>& m, const GuideConstantsOf<R>& g, int i, std::type_identity_t<R> X,
                    std::type_identity_t<R> Y);

// FC1 = C1·Dev(i) and the reaction RX(i), RY(i) from Dev(i), VR1(i) and the local
// direction left by GuideDeviation (the line's from g).
template <class R>
void GuideReaction(ModelOf<R>& m, const GuideConstantsOf<R>& g, int i);

}  // namespace kalvo
