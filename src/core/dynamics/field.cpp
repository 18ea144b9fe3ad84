#include "core/dynamics/field.h"

#include <cmath>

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

// The var laws with a coefficient: KF·LR², KF/LR, KF·LR.
Real coefficientLaw(const FieldLaw& law, Real KF, Real LR) {
  if (law.degree2) return KF * LR * LR;
  if (law.falling) return KF / LR;
  return KF * LR;
}

}  // namespace

Real GravitationalAttraction(const Model& m, const FieldLaw& law, Real LR) {
  if (law.constant) return m.FmZ;
  if (law.degree2 && law.falling) return m.m1 * m.m2 * m.Ggrav / LR / LR;
  return coefficientLaw(law, m.KFm, LR);
}

Real ElectrostaticAttraction(const Model& m, const FieldLaw& law, Real LR) {
  if (law.constant) return m.FqZ;
  if (law.degree2 && law.falling) return -m.Kcoul * m.q1 * m.q2 / LR / LR;
  return coefficientLaw(law, m.KFq, LR);
}

Attraction FieldAttraction(const Model& m, const FieldLaw& law, Real LR) {
  return {GravitationalAttraction(m, law, LR), ElectrostaticAttraction(m, law, LR)};
}

Components PullComponents(Model& m, Real F, Real x, Real y) {
  // The ten-digit Pi makes cos(Pi/2) = -2.051e-10, not 0: kept on purpose, so a
  // vertical force has that tiny horizontal part.
  Real a = m.Pi / 2;
  if (x != 0) a = abs(atan(y / x));
  m.fiF = a;
  Real sinA, cosA;
  sincos(a, sinA, cosA);
  Real FX = -F * cosA;
  if (x < 0) FX = -FX;
  Real FY = -F * sinA;
  if (y < 0) FY = -FY;
  return {FX, FY};
}

FieldAt FieldForce(Model& m, const FieldLaw& law, Real X, Real Y) {
  m.LRy = Y + m.Rz;
  m.LRx = law.plane ? Real(0) : X;
  Real LR = sqrt(m.LRx * m.LRx + m.LRy * m.LRy);
  Attraction a = FieldAttraction(m, law, LR);
  Components c = PullComponents(m, a.Fm + a.Fq, m.LRx, m.LRy);
  m.FXf = c.X;
  m.FYf = c.Y;
  return {LR, a.Fm, a.Fq, c.X, c.Y};
}

FieldAt Mass3Force(Model& m, Real X, Real Y) {
  m.LRx = X - m.KRz3 * m.Rz;
  m.LRy = Y;
  Real LR3 = sqrt(m.LRx * m.LRx + m.LRy * m.LRy);
  // Mass 3 carries the mass and charge of mass 2.
  Real Fq3 = -m.Kcoul * m.q1 * m.q2 / LR3 / LR3;
  Real Fm3 = m.m1 * m.m2 * m.Ggrav / LR3 / LR3;
  Components c = PullComponents(m, Fm3 + Fq3, m.LRx, m.LRy);
  return {LR3, Fm3, Fq3, c.X, c.Y};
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

namespace {

struct Energies {
  Real Eq, Em;
};

// Potential energy of the laws with a closed form: the work of the attraction
// between the zero level and LR, 0 at LR = Rz, growing with LR for an attraction.
Energies closedFormEnergy(const Model& m, const FieldLaw& law, Real LR) {
  Real Rz = m.Rz;
  if (law.constant) return {(LR - Rz) * m.FqZ, (LR - Rz) * m.FmZ};
  if (!law.degree2) return {(LR * LR - Rz * Rz) * m.KFq / 2, (LR * LR - Rz * Rz) * m.KFm / 2};
  if (law.falling) return {-m.Kcoul * m.q1 * m.q2 * (1 / Rz - 1 / LR), m.Ggrav * m.m1 * m.m2 * (1 / Rz - 1 / LR)};
  return {(LR * LR * LR - Rz * Rz * Rz) * m.KFq / 3, (LR * LR * LR - Rz * Rz * Rz) * m.KFm / 3};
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
  Energies e = closedFormEnergy(m, law, L);
  m.Eq0[i] = e.Eq;
  m.Em0[i] = e.Em;
}

namespace {

// Energies of the two-body field "))var2-" with mass 3, from the position itself.
void twoBodyEnergyStep(Model& m, int i) {
  Real X = m.Xt[i], Y = m.Yt[i];
  Real LR2 = sqrt(X * X + (Y + m.Rz) * (Y + m.Rz));
  Real dx3 = X - m.KRz3 * m.Rz;
  Real LR3 = sqrt(dx3 * dx3 + Y * Y);
  m.Eq[i] = -m.Kcoul * m.q1 * m.q2 * (1 / m.Rz2 - 1 / LR2) - m.Kcoul * m.q1 * m.q3 * (1 / m.Rz3 - 1 / LR3);
  m.Em[i] = m.Ggrav * m.m1 * m.m2 * (1 / m.Rz2 - 1 / LR2) + m.Ggrav * m.m1 * m.m3 * (1 / m.Rz3 - 1 / LR3);
  m.LR[i] = LR3;
}

}  // namespace

void FieldEnergyStep(Model& m, const FieldLaw& law, bool mass3, int i) {
  if (mass3) {
    twoBodyEnergyStep(m, i);
    return;
  }
  Real LR = m.LR[i];
  if (!law.constant && !law.degree2 && law.falling) {
    // Trapezoid rule over the step's change of distance.
    m.Eq[i] -= (m.Fq[i] + m.FqPrev[i]) * (m.LRprev[i] - LR) / 2;
    m.Em[i] -= (m.Fm[i] + m.FmPrev[i]) * (m.LRprev[i] - LR) / 2;
    m.LRprev[i] = LR;
    m.FqPrev[i] = m.Fq[i];
    m.FmPrev[i] = m.Fm[i];
    return;
  }
  Energies e = closedFormEnergy(m, law, LR);
  m.Eq[i] = e.Eq;
  m.Em[i] = e.Em;
}

}  // namespace kalvo
