#pragma once
// The point of the cycloid guide that belongs to mass 1.
//
// C = (X20 + Pi·R2, Y20) is the middle of the chord the arch spans on the rolling
// line. The guide point taken is where the ray from C through mass 1 (direction
// fiM2) meets the arch. The search walks the rolling angle fi2 from a start value
// in steps of Dfi (CycloidSearchStep) towards that ray and stops at the first step at which
// the direction fiC2 from the curve point to C lies within Dfi of fiM2.
//
// Walked literally this costs one sine, cosine and arctangent per step, thousands
// of steps per evaluation, and it never ends once Dfi is below the spacing of
// doubles near fi2. FindCycloidPoint gives the same step of the same walk — the
// same number of steps, fi2 to the last bit as the walk's repeated subtraction
// forms it — in a time that does not depend on the number of steps. The tests
// keep the literal walk, the reference it is compared with.
//
// Templates over the model's number type, defined in cycloid_search_impl.h;
// cycloid_search.cpp instantiates them for Real.
#include <limits>

#include "core/model.h"

namespace kalvo {

// The search's step and accuracy Dfi: 2/DfiDiv, made finer on a guide that is a
// short piece of a large arch, so that it is never coarser than the guide needs.
template <class R>
R CycloidSearchStep(const ModelOf<R>& m);

// Start value of the walk for the ray direction fiM2 (0..Pi).
template <class R>
double CycloidSearchStart(const ModelOf<R>& m, double fiM2);

// What the caller may know before a search; it only affects the speed. The
// previous evaluation's result is a good estimate of this one's, and with its
// curve point the search needs no sine and cosine of it; the ray that formed
// fiM2 gives the sine and cosine of the ray direction.
struct CycloidSearchHint {
  double fi2 = 0;  // an estimate of the result
  // The curve point at fi2 (X2f, Y2f as a search left them), when known.
  double X2f = std::numeric_limits<double>::quiet_NaN();
  double Y2f = std::numeric_limits<double>::quiet_NaN();
  // The ray (DX, DY) from mass 1 to C whose direction fiM2 is, and its length
  // LC; DX = 0 when fiM2 was not formed from a ray.
  double DX = 0, DY = 0, LC = 0;
};

// The search from the start value in m.fi2 with the ray direction m.fiM2, as the
// walk leaves it: fi2, X2f, Y2f, DXC2, DYC2, fiC2 of the step it stops at and
// Dfi = CycloidSearchStep. fiC2 keeps its value where DXC2 = 0, also from the previous
// evaluation.
//
// Where the walk would never end, a Fault is thrown instead of hanging (the
// step's handler reports it): Dfi too small to move fi2 any further, a step too
// large to land within Dfi of the ray so that the walk swings to and fro across
// it, or a walk that leaves the arch 0..2π and does not end within a few thousand
// further steps (a cycloid bulging upwards, R2 <= 0).
template <class R>
void FindCycloidPoint(ModelOf<R>& m, const CycloidSearchHint& hint);

}  // namespace kalvo
