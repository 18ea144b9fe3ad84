#pragma once
// The point of the cycloid guide that belongs to mass 1.
//
// C = (X20 + Pi·R2, Y20) is the middle of the chord the arch spans on the rolling
// line. The guide point taken is where the ray from C through mass 1 (direction
// fiM2) meets the arch. The search walks the rolling angle fi2 from a start value
// in steps of Dfi = 2/DfiDiv towards that ray and stops at the first step at which
// the direction fiC2 from the curve point to C lies within Dfi of fiM2.
//
// Walked literally this costs one sine, cosine and arctangent per step, thousands
// of steps per evaluation, and it never ends once Dfi is below the spacing of
// doubles near fi2. FindCycloidPoint gives the same step of the same walk — the
// same number of steps, fi2 to the last bit as the walk's repeated subtraction
// forms it — in a time that does not depend on the number of steps.
#include <cstdint>

#include "core/model.h"

namespace kalvo {

// How the cycloid's point is found: the program always uses Fast; the literal
// walk is there for the benchmark, which compares the two within whole steps.
enum class CycloidSearchMethod { Fast, Literal };

// Start value of the walk for the ray direction fiM2 (0..Pi).
double CycloidSearchStart(const Model& m, double fiM2);

// The search from the start value in m.fi2 with the ray direction m.fiM2, as the
// walk leaves it: fi2, X2f, Y2f, DXC2, DYC2, fiC2 of the step it stops at and
// Dfi = 2/DfiDiv. fiC2 keeps its value where DXC2 = 0, also from the previous
// evaluation. `guess` is any estimate of the result (the previous evaluation's
// fi2 is a good one); it only affects the speed.
//
// Where the walk would never end, a Fault is thrown instead of hanging (the
// step's handler reports it): Dfi too small to move fi2 any further, a step too
// large to land within Dfi of the ray so that the walk swings to and fro across
// it, or a walk that leaves the arch 0..2π and does not end within a few thousand
// further steps (a cycloid bulging upwards, R2 <= 0).
void FindCycloidPoint(Model& m, double guess);

// The walk itself, step by step, for at most maxSteps steps (a Fault beyond);
// returns the number of steps it took.
// The reference the tests compare FindCycloidPoint with; also the benchmark's.
int64_t WalkCycloidLiteral(Model& m, int64_t maxSteps);

// Runs the search by the given method (the literal walk with no practical step
// limit).
void SearchCycloidPoint(Model& m, double guess, CycloidSearchMethod method);

}  // namespace kalvo
