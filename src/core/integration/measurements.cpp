#include "core/integration/measurements.h"

#include "core/dynamics/field.h"
#include "core/fault.h"

namespace kalvo {

namespace {

// Loss inside mass 1 with the rate of the previous step, then the new rate: the
// mean of the old one and this step's difference quotient of the deformation.
void constraintRate(Model& m, int i) {
  Real Dt = m.Dt;
  m.Ej1[i] = (Real(m.Ej1[i]) + Real(m.Kj1) * m.VR1[i] * m.VR1[i] * Dt).v;
  m.VR1[i] = ((Real(m.VR1[i]) + (Real(m.Dev[i]) - m.DevPrev[i]) / Dt) / 2).v;
  m.DevPrev[i] = m.Dev[i];
}

// The path is the sum of the chords between the ends of successive measured steps.
void pathStep(Model& m, int i) {
  Real dX = Real(m.Xt[i]) - m.Xprev[i];
  Real dY = Real(m.Yt[i]) - m.Yprev[i];
  m.Xprev[i] = m.Xt[i];
  m.Yprev[i] = m.Yt[i];
  m.dL = sqrt(dX * dX + dY * dY).v;
  m.Lt[i] = (Real(m.Lt[i]) + m.dL).v;
}

// Stored energy plus what the two frictions have dissipated.
void energyBalance(Model& m, int i) {
  Real V = m.Vt[i];
  m.EKj[i] = (Real(m.EKj[i]) + Real(m.Kj) * V * m.dL).v;
  m.Ev[i] = (Real(m.m1) * V * V / 2).v;
  m.EC1[i] = (Real(m.C1) * m.Dev[i] * m.Dev[i] / 2).v;
  m.E[i] = (Real(m.Ev[i]) + m.EKj[i] + m.Ej1[i] + m.Em[i] + m.Eq[i] + m.EC1[i]).v;
}

// Rectangle sums with the values at the end of the step; U = Eq + Em.
void runningIntegrals(Model& m, int i) {
  Real Dt = m.Dt, dL = m.dL, mV = Real(m.m1) * m.Vt[i];
  Real TmU = Real(m.Ev[i]) - m.Eq[i] - m.Em[i];
  Real TpU = Real(m.Ev[i]) + m.Eq[i] + m.Em[i];
  Real T = m.Ev[i];
  m.ImVt[i] = (Real(m.ImVt[i]) + mV * Dt).v;
  m.ITmUt[i] = (Real(m.ITmUt[i]) + TmU * Dt).v;
  m.ITpUt[i] = (Real(m.ITpUt[i]) + TpU * Dt).v;
  m.ITt[i] = (Real(m.ITt[i]) + T * Dt).v;
  m.ImVl[i] = (Real(m.ImVl[i]) + mV * dL).v;
  m.ITmUl[i] = (Real(m.ITmUl[i]) + TmU * dL).v;
  m.ITpUl[i] = (Real(m.ITpUl[i]) + TpU * dL).v;
  m.ITl[i] = (Real(m.ITl[i]) + T * dL).v;
}

// The first measured step that meets the end condition fixes the travel time,
// the path, the place reached and the integrals up to there.
void arrival(Model& m, const Panel& p, int i) {
  if (m.Tk[i] > 0) return;
  if (!EndConditionHolds(m, p, i)) return;
  m.Tk[i] = m.Tst;
  m.Lmax[i] = m.Lt[i];
  m.Xka[i] = m.Xt[i];
  m.Yka[i] = m.Yt[i];
  m.ImVtk[i] = m.ImVt[i];
  m.ITmUtk[i] = m.ITmUt[i];
  m.ITpUtk[i] = m.ITpUt[i];
  m.ITtk[i] = m.ITt[i];
  m.ImVlk[i] = m.ImVl[i];
  m.ITmUlk[i] = m.ITmUl[i];
  m.ITpUlk[i] = m.ITpUl[i];
  m.ITlk[i] = m.ITl[i];
}

}  // namespace

bool EndConditionHolds(const Model& m, const Panel& p, int i) {
  if (p.selected(OptionButton{12})) return m.Xt[i] > m.Xk;
  if (p.selected(OptionButton{13})) return m.Xt[i] < m.Xk;
  if (p.selected(OptionButton{14})) return m.Yt[i] > m.Yk;
  return m.Yt[i] < m.Yk;  // "Y<Yk", also when nothing is selected
}

void MeasureTrajectory(Model& m, const Panel& p, int i) {
  constraintRate(m, i);
  m.Vt[i] = sqrt(Real(m.VXt[i]) * m.VXt[i] + Real(m.VYt[i]) * m.VYt[i]).v;
  pathStep(m, i);
  FieldEnergyStep(m, p, i);
  energyBalance(m, i);
  runningIntegrals(m, i);
  arrival(m, p, i);
}

void IndicatorValues(Model& m, const Panel& p, int i) {
  if (p.selected(OptionButton{9})) {  // "путь": over path
    m.IndmV[i] = m.ImVlk[i];
    m.IndTmU[i] = m.ITmUlk[i];
    m.IndTpU[i] = m.ITpUlk[i];
    m.IndT[i] = m.ITlk[i];
    m.IndDiv[i] = m.Lmax[i];
  } else {  // "время": over time
    m.IndmV[i] = m.ImVtk[i];
    m.IndTmU[i] = m.ITmUtk[i];
    m.IndTpU[i] = m.ITpUtk[i];
    m.IndT[i] = m.ITtk[i];
    m.IndDiv[i] = m.Tk[i];
  }
  // Averages over the trip; before arrival the divisor is 0 and the value stays.
  Real div = m.IndDiv[i];
  if (div.v == 0) return;
  if (p.checked(CheckBox{8})) m.IndmV[i] = (Real(m.IndmV[i]) / div).v;
  if (p.checked(CheckBox{9})) m.IndTmU[i] = (Real(m.IndTmU[i]) / div).v;
  if (p.checked(CheckBox{10})) m.IndT[i] = (Real(m.IndT[i]) / div).v;
  if (p.checked(CheckBox{11})) m.IndTpU[i] = (Real(m.IndTpU[i]) / div).v;
}

}  // namespace kalvo
