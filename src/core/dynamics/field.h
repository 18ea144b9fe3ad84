#pragma once
// The field of the fixed bodies: sixteen variants (plane or sphere, const or var,
// degree 1 or 2, falling "--" or growing "+" with distance), all normalised so that
// at the zero level, the distance Rz from the centre of mass 2, they pull mass 1
// with the inverse-square force of a point mass m2 with point charge q2.
// Attractions Fm, Fq are positive when they pull mass 1 towards the body.
//
// What a step evaluates is written over the model's number type (the
// templates, defined in field_impl.h; field.cpp instantiates them for Real);
// what only the start forms is the program's checked Model's alone.
#include <type_traits>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// The selected variant. It is read from the switches once per operation or
// evaluation that uses it, so a switch changed during a run acts from the next
// evaluation on, with the constants of the start.
struct FieldLaw {
  bool plane;     // "плоское": distances from the plane through the centre of mass 2
  bool constant;  // "const": the zero-level forces everywhere
  bool degree2;   // degree 2 rather than 1
  bool falling;   // "--": the force falls with distance ("+": it grows)
};

// Of each pair of options the window always has exactly one selected, but the
// parts of the model do not all test the same one of the pair, and so they
// disagree when a pair has neither selected (a panel before the window's load
// step). Each part keeps its own test; do not merge the three readings.
// - the attraction of every evaluation and of the preview: const by "const",
//   degree 2 by "2";
// - the start (coefficients, start-point force, start energies): const by
//   "const", degree 2 unless "1";
// - the potential energies after a step: const unless "var", degree 2 unless "1".
// "--" and "плоское" are tested alike everywhere.
FieldLaw readFieldLaw(const Panel& p);
FieldLaw readStartLaw(const Panel& p);
FieldLaw readEnergyLaw(const Panel& p);

template <class R>
struct AttractionOf {
  R Fm = 0;  // gravitational, N
  R Fq = 0;  // electrostatic, N
};
using Attraction = AttractionOf<Real>;

template <class R>
struct FieldAtOf {
  R LR = 0;  // distance used by the laws, m
  R Fm = 0;
  R Fq = 0;
  R FX = 0;  // force components, N
  R FY = 0;
};
using FieldAt = FieldAtOf<Real>;

// The zero-level forces FmZ, FqZ, which every law gives at LR = Rz.
void ZeroLevelForces(Model& m);
// The var-law coefficients KFm, KFq that make the law give FmZ, FqZ at LR = Rz;
// 0 for const and for the point-body law (degree 2, "--"), which need none.
void LawCoefficients(Model& m, const FieldLaw& law);
// Both, the field constants of a run. The start runs the two with its own
// refusal between them.
void FieldConstants(Model& m, const FieldLaw& law);

// Gravitational and electrostatic attraction at distance LR under the law.
template <class R>
R GravitationalAttraction(const ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> LR);
template <class R>
R ElectrostaticAttraction(const ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> LR);
// Both.
template <class R>
AttractionOf<R> FieldAttraction(const ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> LR);

// Force of mass 2 on mass 1 at (X, Y); also leaves LRx, LRy, fiF, FXf, FYf in the model.
template <class R>
FieldAtOf<R> FieldForce(ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> X, std::type_identity_t<R> Y);

// Force of mass 3 (inverse-square, sphere, mass and charge of mass 2) at (X, Y).
template <class R>
FieldAtOf<R> Mass3Force(ModelOf<R>& m, std::type_identity_t<R> X, std::type_identity_t<R> Y);

// Start energies Eq0(i), Em0(i) at distance LR0 under the start's law; for the
// degree-1 "--" law also Fq(i), Fm(i), which its trapezoid sum carries on.
void FieldEnergyStart(Model& m, const FieldLaw& law, int i, Real LR0);

// Potential energies Eq(i), Em(i) after a step under the energies' law, or of
// both bodies while "m3, q3" is on.
template <class R>
void FieldEnergyStep(ModelOf<R>& m, const FieldLaw& law, bool mass3, int i);

// Components of an attraction F of mass 1 at (x, y) seen from the attracting
// centre: direction angle fiF = |atan(y/x)| (Pi/2 when x = 0), both components
// pointing at the centre for F > 0, each negated for a negative coordinate.
template <class R>
struct ComponentsOf {
  R X, Y;
};
using Components = ComponentsOf<Real>;
template <class R>
ComponentsOf<R> PullComponents(ModelOf<R>& m, std::type_identity_t<R> F, std::type_identity_t<R> x,
                               std::type_identity_t<R> y);

}  // namespace kalvo
