#include "core/dynamics/field.h"

#include "core/dynamics/field_impl.h"
#include "core/fault.h"

namespace kalvo {

FieldLaw readFieldLaw(const Panel& p) {
  return {p.selected(kPlaneField), p.selected(kConstLaw), p.selected(kDegree2), p.selected(kFalling)};
}

FieldLaw readStartLaw(const Panel& p) {
  return {p.selected(kPlaneField), p.selected(kConstLaw), !p.selected(kDegree1), p.selected(kFalling)};
}

// The energies test "var" where the others test "const": on purpose, as the
// header says; do not make the three alike.
FieldLaw readEnergyLaw(const Panel& p) {
  return {p.selected(kPlaneField), !p.selected(kVarLaw), !p.selected(kDegree1), p.selected(kFalling)};
}

void ZeroLevelForces(Model& m) {
  m.FqZ = -m.Kcoul * m.q1 * m.q2 / m.Rz / m.Rz;
  m.FmZ = m.m1 * m.m2 * m.Ggrav / m.Rz / m.Rz;
}

void LawCoefficients(Model& m, const FieldLaw& law) {
  m.KFq = 0;
  m.KFm = 0;
  if (law.constant) return;
  Real Rz = m.Rz;
  if (!law.degree2 && law.falling) {  // KF/LR
    m.KFq = m.FqZ * Rz;
    m.KFm = m.FmZ * Rz;
  } else if (!law.degree2) {  // KF·LR
    m.KFq = m.FqZ / Rz;
    m.KFm = m.FmZ / Rz;
  } else if (!law.falling) {  // KF·LR²
    m.KFq = m.FqZ / Rz / Rz;
    m.KFm = m.FmZ / Rz / Rz;
  }
}

void FieldConstants(Model& m, const FieldLaw& law) {
  ZeroLevelForces(m);
  LawCoefficients(m, law);
}

namespace {

// The var degree-1 "--" start energy: the work of KF/r over 1000 equal parts from
// Rz to L, each part taken at its far end (right-end rule).
void degree1FallingStartEnergy(Model& m, int i, Real L) {
  Real Rz = m.Rz;
  Real Eq0 = 0, Em0 = 0;
  for (int j = 1; j <= 1000; ++j) {
    Real s = L - (L - Rz) * (1 - Real(j) / 1000);
    m.Fq[i] = m.KFq / s;
    m.Fm[i] = m.KFm / s;
    Eq0 = (L - Rz) * m.Fq[i] / 1000 + Eq0;
    Em0 = (L - Rz) * m.Fm[i] / 1000 + Em0;
    m.Eq0[i] = Eq0;
    m.Em0[i] = Em0;
  }
  m.Fq[i] = m.KFq / L;
  m.Fm[i] = m.KFm / L;
}

}  // namespace

void FieldEnergyStart(Model& m, const FieldLaw& law, int i, Real L) {
  Real Rz = m.Rz;
  m.Eq0[i] = (L - Rz) * m.FqZ;
  m.Em0[i] = (L - Rz) * m.FmZ;
  if (law.constant) return;
  if (!law.degree2 && law.falling) {
    m.Eq0[i] = 0;
    m.Em0[i] = 0;
    degree1FallingStartEnergy(m, i, L);
    return;
  }
  field_detail::Energies<Real> e = field_detail::closedFormEnergy(m, law, L);
  m.Eq0[i] = e.Eq;
  m.Em0[i] = e.Em;
}

// The field on the program's checked numbers; the step's unchecked
// instantiation is integration/unchecked_physics_step.cpp's.
template Real GravitationalAttraction<Real>(const Model& m, const FieldLaw& law, Real LR);
template Real ElectrostaticAttraction<Real>(const Model& m, const FieldLaw& law, Real LR);
template Attraction FieldAttraction<Real>(const Model& m, const FieldLaw& law, Real LR);
template Components PullComponents<Real>(Model& m, Real F, Real x, Real y);
template FieldAt FieldForce<Real>(Model& m, const FieldLaw& law, Real X, Real Y);
template FieldAt Mass3Force<Real>(Model& m, Real X, Real Y);
template void FieldEnergyStep<Real>(Model& m, const FieldLaw& law, bool mass3, int i);

}  // namespace kalvo
