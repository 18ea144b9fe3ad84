#pragma once
// The definitions of field.h's templates, for the files that instantiate them
// alone: field.cpp for Real and, through physics_step_impl.h, the step's
// two instantiations (integration/physics_step.cpp for Real,
// integration/unchecked_physics_step.cpp for double, compiled with the options
// the unchecked step needs; no other file may instantiate them for double).
#include "core/dynamics/field.h"
#include "core/fault.h"

namespace kalvo {

namespace field_detail {

// The var laws with a coefficient: KF·LR², KF/LR, KF·LR.
template <class R>
R coefficientLaw(const FieldLaw& law, R KF, R LR) {
  if (law.degree2) return KF * LR * LR;
  if (law.falling) return KF / LR;
  return KF * LR;
}

template <class R>
struct Energies {
  R Eq, Em;
};

// Potential energy of the laws with a closed form: the work of the attraction
// between the zero level and LR, 0 at LR = Rz, growing with LR for an attraction.
template <class R>
Energies<R> closedFormEnergy(const ModelOf<R>& m, const FieldLaw& law, R LR) {
  R Rz = m.Rz;
  if (law.constant) return {(LR - Rz) * m.FqZ, (LR - Rz) * m.FmZ};
  if (!law.degree2) return {(LR * LR - Rz * Rz) * m.KFq / 2, (LR * LR - Rz * Rz) * m.KFm / 2};
  if (law.falling) return {-m.Kcoul * m.q1 * m.q2 * (1 / Rz - 1 / LR), m.Ggrav * m.m1 * m.m2 * (1 / Rz - 1 / LR)};
  return {(LR * LR * LR - Rz * Rz * Rz) * m.KFq / 3, (LR * LR * LR - Rz * Rz * Rz) * m.KFm / 3};
}

// Energies of the two-body field "))var2-" with mass 3, from the position itself.
template <class R>
void twoBodyEnergyStep(ModelOf<R>& m, int i) {
  R X = m.Xt[i], Y = m.Yt[i];
  R LR2 = sqrt(X * X + (Y + m.Rz) * (Y + m.Rz));
  R dx3 = X - m.KRz3 * m.Rz;
  R LR3 = sqrt(dx3 * dx3 + Y * Y);
  m.Eq[i] = -m.Kcoul * m.q1 * m.q2 * (1 / m.Rz2 - 1 / LR2) - m.Kcoul * m.q1 * m.q3 * (1 / m.Rz3 - 1 / LR3);
  m.Em[i] = m.Ggrav * m.m1 * m.m2 * (1 / m.Rz2 - 1 / LR2) + m.Ggrav * m.m1 * m.m3 * (1 / m.Rz3 - 1 / LR3);
  m.LR[i] = LR3;
}

}  // namespace field_detail

template <class R>
R GravitationalAttraction(const ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> LR) {
  if (law.constant) return m.FmZ;
  if (law.degree2 && law.falling) return m.m1 * m.m2 * m.Ggrav / LR / LR;
  return field_detail::coefficientLaw(law, m.KFm, LR);
}

template <class R>
R ElectrostaticAttraction(const ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> LR) {
  if (law.constant) return m.FqZ;
  if (law.degree2 && law.falling) return -m.Kcoul * m.q1 * m.q2 / LR / LR;
  return field_detail::coefficientLaw(law, m.KFq, LR);
}

template <class R>
AttractionOf<R> FieldAttraction(const ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> LR) {
  return {GravitationalAttraction(m, law, LR), ElectrostaticAttraction(m, law, LR)};
}

template <class R>
ComponentsOf<R> PullComponents(ModelOf<R>& m, std::type_identity_t<R> F, std::type_identity_t<R> x,
                               std::type_identity_t<R> y) {
  // The ten-digit Pi makes cos(Pi/2) = -2.051e-10, not 0: kept on purpose, so a
  // vertical force has that tiny horizontal part.
  R a = m.Pi / 2;
  if (x != 0) a = abs(atan(y / x));
  m.fiF = a;
  R sinA = 0, cosA = 0;
  sincos(a, sinA, cosA);
  R FX = -F * cosA;
  if (x < 0) FX = -FX;
  R FY = -F * sinA;
  if (y < 0) FY = -FY;
  return {FX, FY};
}

template <class R>
FieldAtOf<R> FieldForce(ModelOf<R>& m, const FieldLaw& law, std::type_identity_t<R> X, std::type_identity_t<R> Y) {
  m.LRy = Y + m.Rz;
  m.LRx = law.plane ? R(0) : X;
  R LR = sqrt(m.LRx * m.LRx + m.LRy * m.LRy);
  AttractionOf<R> a = FieldAttraction(m, law, LR);
  ComponentsOf<R> c = PullComponents(m, a.Fm + a.Fq, m.LRx, m.LRy);
  m.FXf = c.X;
  m.FYf = c.Y;
  return {LR, a.Fm, a.Fq, c.X, c.Y};
}

template <class R>
FieldAtOf<R> Mass3Force(ModelOf<R>& m, std::type_identity_t<R> X, std::type_identity_t<R> Y) {
  m.LRx = X - m.KRz3 * m.Rz;
  m.LRy = Y;
  R LR3 = sqrt(m.LRx * m.LRx + m.LRy * m.LRy);
  // Mass 3 carries the mass and charge of mass 2.
  R Fq3 = -m.Kcoul * m.q1 * m.q2 / LR3 / LR3;
  R Fm3 = m.m1 * m.m2 * m.Ggrav / LR3 / LR3;
  ComponentsOf<R> c = PullComponents(m, Fm3 + Fq3, m.LRx, m.LRy);
  return {LR3, Fm3, Fq3, c.X, c.Y};
}

template <class R>
void FieldEnergyStep(ModelOf<R>& m, const FieldLaw& law, bool mass3, int i) {
  if (mass3) {
    field_detail::twoBodyEnergyStep(m, i);
    return;
  }
  R LR = m.LR[i];
  if (!law.constant && !law.degree2 && law.falling) {
    // Trapezoid rule over the step's change of distance.
    m.Eq[i] -= (m.Fq[i] + m.FqPrev[i]) * (m.LRprev[i] - LR) / 2;
    m.Em[i] -= (m.Fm[i] + m.FmPrev[i]) * (m.LRprev[i] - LR) / 2;
    m.LRprev[i] = LR;
    m.FqPrev[i] = m.Fq[i];
    m.FmPrev[i] = m.Fm[i];
    return;
  }
  field_detail::Energies<R> e = field_detail::closedFormEnergy(m, law, LR);
  m.Eq[i] = e.Eq;
  m.Em[i] = e.Em;
}

}  // namespace kalvo
