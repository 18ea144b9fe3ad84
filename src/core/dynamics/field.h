#pragma once
// The field of the fixed bodies: sixteen variants (plane or sphere, const or var,
// degree 1 or 2, falling "--" or growing "+" with distance), all normalised so that
// at the zero level, the distance Rz from the centre of mass 2, they pull mass 1
// with the inverse-square force of a point mass m2 with point charge q2.
// Attractions Fm, Fq are positive when they pull mass 1 towards the body.
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// The selected variant, read from the switches at the moment of use.
struct FieldLaw {
  bool plane;      // Option5 "плоское"
  bool constant;   // law const (Option16) rather than var
  bool degree2;    // degree 2 rather than 1
  bool falling;    // sign "--": force falls with distance
};

// The law as the evaluations see it: const by Option16, degree 2 by Option11,
// "--" by Option19; plane by Option5.
FieldLaw readFieldLaw(const Panel& p);

struct Attraction {
  Real Fm = 0;  // gravitational, N
  Real Fq = 0;  // electrostatic, N
};

struct FieldAt {
  Real LR = 0;  // distance used by the laws, m
  Real Fm = 0;
  Real Fq = 0;
  Real FX = 0;  // force components, N
  Real FY = 0;
};

// FmZ, FqZ and the var-law coefficients KFm, KFq for the selected variant.
void FieldConstants(Model& m, const Panel& p);

// Attraction magnitudes at distance LR under the law.
Attraction FieldAttraction(const Model& m, const FieldLaw& law, Real LR);

// Force of mass 2 on mass 1 at (X, Y); also leaves LRx, LRy, fiF, FXf, FYf in the model.
FieldAt FieldForce(Model& m, const FieldLaw& law, Real X, Real Y);

// Force of mass 3 (inverse-square, sphere, mass and charge of mass 2) at (X, Y).
FieldAt Mass3Force(Model& m, Real X, Real Y);

// Start energies Eq0(i), Em0(i) at distance LR0; for the degree-1 "--" law also
// the previous-step values that its trapezoid sum carries on.
void FieldEnergyStart(Model& m, const Panel& p, int i, Real LR0);

// Potential energies Eq(i), Em(i) after a step, with the switches as they stand.
void FieldEnergyStep(Model& m, const Panel& p, int i);

// Components of an attraction F of mass 1 at (x, y) seen from the attracting
// centre: direction angle fiF = |atan(y/x)| (Pi/2 when x = 0), both components
// pointing at the centre for F > 0, each negated for a negative coordinate.
struct Components {
  Real X, Y;
};
Components pullComponents(Model& m, Real F, Real x, Real y);

}  // namespace kalvo
