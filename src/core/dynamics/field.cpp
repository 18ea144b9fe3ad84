#include "core/dynamics/field.h"

#include <cmath>

#include "core/fault.h"

namespace kalvo {

FieldLaw readFieldLaw(const Panel& p) {
  return FieldLaw{p.selected(OptionButton{5}), p.selected(OptionButton{16}), p.selected(OptionButton{11}),
                  p.selected(OptionButton{19})};
}

void FieldConstants(Model& m, const Panel& p) {
  Real Rz = m.Rz;
  m.FqZ = (-Real(m.Kcoul) * m.q1 * m.q2 / Rz / Rz).v;
  m.FmZ = (Real(m.m1) * m.m2 * m.Ggrav / Rz / Rz).v;
  m.KFq = 0;
  m.KFm = 0;
  if (p.selected(OptionButton{16})) return;  // const: the zero-level forces everywhere
  bool degree1 = p.selected(OptionButton{10});
  bool falling = p.selected(OptionButton{19});
  if (degree1 && falling) {
    m.KFq = (Real(m.FqZ) * Rz).v;
    m.KFm = (Real(m.FmZ) * Rz).v;
  } else if (degree1) {
    m.KFq = (Real(m.FqZ) / Rz).v;
    m.KFm = (Real(m.FmZ) / Rz).v;
  } else if (!falling) {
    m.KFq = (Real(m.FqZ) / Rz / Rz).v;
    m.KFm = (Real(m.FmZ) / Rz / Rz).v;
  }
}

Attraction FieldAttraction(const Model& m, const FieldLaw& law, double LRd) {
  if (law.constant) return {m.FmZ, m.FqZ};
  Real LR = LRd;
  if (law.degree2 && law.falling)
    return {(Real(m.m1) * m.m2 * m.Ggrav / LR / LR).v, (-Real(m.Kcoul) * m.q1 * m.q2 / LR / LR).v};
  if (law.degree2) return {(Real(m.KFm) * LR * LR).v, (Real(m.KFq) * LR * LR).v};
  if (law.falling) return {(Real(m.KFm) / LR).v, (Real(m.KFq) / LR).v};
  return {(Real(m.KFm) * LR).v, (Real(m.KFq) * LR).v};
}

Components pullComponents(Model& m, double F, double x, double y) {
  // The ten-digit Pi makes cos(Pi/2) = -2.051e-10, not 0: kept on purpose, so a
  // vertical force has that tiny horizontal part.
  Real a = Real(m.Pi) / 2;
  if (x != 0) a = abs(atan(Real(y) / x));
  m.fiF = a.v;
  Real FX = -Real(F) * cos(a);
  if (x < 0) FX = -FX;
  Real FY = -Real(F) * sin(a);
  if (y < 0) FY = -FY;
  return {FX.v, FY.v};
}

FieldAt FieldForce(Model& m, const FieldLaw& law, double X, double Y) {
  m.LRy = (Real(Y) + m.Rz).v;
  m.LRx = law.plane ? 0 : X;
  Real LR = sqrt(Real(m.LRx) * m.LRx + Real(m.LRy) * m.LRy);
  Attraction a = FieldAttraction(m, law, LR.v);
  Real F = Real(a.Fm) + a.Fq;
  Components c = pullComponents(m, F.v, m.LRx, m.LRy);
  m.FXf = c.X;
  m.FYf = c.Y;
  return {LR.v, a.Fm, a.Fq, c.X, c.Y};
}

FieldAt Mass3Force(Model& m, double X, double Y) {
  m.LRx = (Real(X) - Real(m.KRz3) * m.Rz).v;
  m.LRy = Y;
  Real LR3 = sqrt(Real(m.LRx) * m.LRx + Real(m.LRy) * m.LRy);
  // Mass 3 carries the mass and charge of mass 2.
  Real Fq3 = -Real(m.Kcoul) * m.q1 * m.q2 / LR3 / LR3;
  Real Fm3 = Real(m.m1) * m.m2 * m.Ggrav / LR3 / LR3;
  Components c = pullComponents(m, (Fm3 + Fq3).v, m.LRx, m.LRy);
  return {LR3.v, Fm3.v, Fq3.v, c.X, c.Y};
}

namespace {

// The var degree-1 "--" start energy: the work of KF/r over 1000 equal parts from
// Rz to L, each part taken at its far end (right-end rule).
void degree1FallingStartEnergy(Model& m, int i, Real L) {
  Real Rz = m.Rz;
  Real Eq0 = 0, Em0 = 0;
  for (int j = 1; j <= 1000; ++j) {
    Real s = L - (L - Rz) * (Real(1) - Real(j) / 1000);
    m.Fq[i] = (Real(m.KFq) / s).v;
    m.Fm[i] = (Real(m.KFm) / s).v;
    Eq0 = (L - Rz) * m.Fq[i] / 1000 + Eq0;
    Em0 = (L - Rz) * m.Fm[i] / 1000 + Em0;
    m.Eq0[i] = Eq0.v;
    m.Em0[i] = Em0.v;
  }
  m.Fq[i] = (Real(m.KFq) / L).v;
  m.Fm[i] = (Real(m.KFm) / L).v;
}

}  // namespace

namespace {

struct Energies {
  Real Eq, Em;
};

// Potential energy of the laws with a closed form: the work of the attraction
// between the zero level and LR, 0 at LR = Rz, growing with LR for an attraction.
Energies closedFormEnergy(const Model& m, bool constant, bool degree1, bool falling, Real LR) {
  Real Rz = m.Rz;
  if (constant) return {(LR - Rz) * m.FqZ, (LR - Rz) * m.FmZ};
  if (degree1) return {(LR * LR - Rz * Rz) * m.KFq / 2, (LR * LR - Rz * Rz) * m.KFm / 2};
  if (falling)
    return {-Real(m.Kcoul) * m.q1 * m.q2 * (Real(1) / Rz - Real(1) / LR),
            Real(m.Ggrav) * m.m1 * m.m2 * (Real(1) / Rz - Real(1) / LR)};
  return {(LR * LR * LR - Rz * Rz * Rz) * m.KFq / 3, (LR * LR * LR - Rz * Rz * Rz) * m.KFm / 3};
}

}  // namespace

void FieldEnergyStart(Model& m, const Panel& p, int i, double LR0) {
  Real L = LR0, Rz = m.Rz;
  m.Eq0[i] = ((L - Rz) * m.FqZ).v;
  m.Em0[i] = ((L - Rz) * m.FmZ).v;
  if (p.selected(OptionButton{16})) return;
  bool degree1 = p.selected(OptionButton{10});
  bool falling = p.selected(OptionButton{19});
  if (degree1 && falling) {
    m.Eq0[i] = 0;
    m.Em0[i] = 0;
    degree1FallingStartEnergy(m, i, L);
    return;
  }
  Energies e = closedFormEnergy(m, false, degree1, falling, L);
  m.Eq0[i] = e.Eq.v;
  m.Em0[i] = e.Em.v;
}

namespace {

// Energies of the two-body field "))var2-" with mass 3, from the position itself.
void twoBodyEnergyStep(Model& m, int i) {
  Real X = m.Xt[i], Y = m.Yt[i];
  Real LR2 = sqrt(X * X + (Y + m.Rz) * (Y + m.Rz));
  Real dx3 = X - Real(m.KRz3) * m.Rz;
  Real LR3 = sqrt(dx3 * dx3 + Y * Y);
  Real one = 1;
  m.Eq[i] = (-Real(m.Kcoul) * m.q1 * m.q2 * (one / m.Rz2 - one / LR2) -
             Real(m.Kcoul) * m.q1 * m.q3 * (one / m.Rz3 - one / LR3)).v;
  m.Em[i] = (Real(m.Ggrav) * m.m1 * m.m2 * (one / m.Rz2 - one / LR2) +
             Real(m.Ggrav) * m.m1 * m.m3 * (one / m.Rz3 - one / LR3)).v;
  m.LR[i] = LR3.v;
}

}  // namespace

void FieldEnergyStep(Model& m, const Panel& p, int i) {
  if (p.checked(CheckBox{17})) {
    twoBodyEnergyStep(m, i);
    return;
  }
  Real LR = m.LR[i];
  bool constant = !p.selected(OptionButton{17});
  bool degree1 = p.selected(OptionButton{10});
  bool falling = p.selected(OptionButton{19});
  if (!constant && degree1 && falling) {
    // Trapezoid rule over the step's change of distance.
    m.Eq[i] = (Real(m.Eq[i]) - (Real(m.Fq[i]) + m.FqPrev[i]) * (Real(m.LRprev[i]) - LR) / 2).v;
    m.Em[i] = (Real(m.Em[i]) - (Real(m.Fm[i]) + m.FmPrev[i]) * (Real(m.LRprev[i]) - LR) / 2).v;
    m.LRprev[i] = LR.v;
    m.FqPrev[i] = m.Fq[i];
    m.FmPrev[i] = m.Fm[i];
    return;
  }
  Energies e = closedFormEnergy(m, constant, degree1, falling, LR);
  m.Eq[i] = e.Eq.v;
  m.Em[i] = e.Em.v;
}

}  // namespace kalvo
