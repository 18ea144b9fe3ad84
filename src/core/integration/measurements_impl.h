#pragma once
// The definitions of measurements.h's templates, for the files that instantiate them
// alone: measurements.cpp for Real and, through physics_step_impl.h, the step's
// two instantiations (integration/physics_step.cpp for Real,
// integration/unchecked_physics_step.cpp for double, compiled with the options
// the unchecked step needs; no other file may instantiate them for double).
#include <cmath>

#include "core/dynamics/field.h"
#include "core/dynamics/field_impl.h"
#include "core/fault.h"
#include "core/integration/measurements.h"
#include "core/portable_math.h"

namespace kalvo {

namespace measurements_detail {

// Loss inside mass 1 with the rate of the previous step, then the new rate: the
// mean of the old one and this step's difference quotient of the deformation.
template <class R>
void constraintRate(ModelOf<R>& m, int i) {
  m.Ej1[i] += m.Kj1 * m.VR1[i] * m.VR1[i] * m.Dt;
  m.VR1[i] = (m.VR1[i] + (m.Dev[i] - m.DevPrev[i]) / m.Dt) / 2;
  m.DevPrev[i] = m.Dev[i];
}

// The path is the sum of the chords between the ends of successive measured steps.
template <class R>
void pathStep(ModelOf<R>& m, int i) {
  R dX = m.Xt[i] - m.Xprev[i];
  R dY = m.Yt[i] - m.Yprev[i];
  m.Xprev[i] = m.Xt[i];
  m.Yprev[i] = m.Yt[i];
  m.dL = sqrt(dX * dX + dY * dY);
  m.Lt[i] += m.dL;
}

// Stored energy plus what the two frictions have dissipated.
template <class R>
void energyBalance(ModelOf<R>& m, int i) {
  R V = m.Vt[i];
  m.EKj[i] += m.Kj * V * m.dL;
  m.Ev[i] = m.m1 * V * V / 2;
  m.EC1[i] = m.C1 * m.Dev[i] * m.Dev[i] / 2;
  m.E[i] = m.Ev[i] + m.EKj[i] + m.Ej1[i] + m.Em[i] + m.Eq[i] + m.EC1[i];
}

// Rectangle sums with the values at the end of the step; U = Eq + Em.
template <class R>
void runningIntegrals(ModelOf<R>& m, int i) {
  R Dt = m.Dt, dL = m.dL, mV = m.m1 * m.Vt[i];
  R TmU = m.Ev[i] - m.Eq[i] - m.Em[i];
  R TpU = m.Ev[i] + m.Eq[i] + m.Em[i];
  R T = m.Ev[i];
  m.ImVt[i] += mV * Dt;
  m.ITmUt[i] += TmU * Dt;
  m.ITpUt[i] += TpU * Dt;
  m.ITt[i] += T * Dt;
  m.ImVl[i] += mV * dL;
  m.ITmUl[i] += TmU * dL;
  m.ITpUl[i] += TpU * dL;
  m.ITl[i] += T * dL;
}

// The first measured step that meets the end condition fixes the travel time,
// the path, the place reached and the integrals up to there.
template <class R>
void arrival(ModelOf<R>& m, EndCondition end, int i) {
  if (m.Tk[i] > 0) return;
  if (!EndConditionHolds(m, end, i)) return;
  m.Tk[i] = m.T;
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

}  // namespace measurements_detail

template <class R>
bool EndConditionHolds(const ModelOf<R>& m, EndCondition end, int i) {
  switch (end) {
    case EndCondition::XAbove:
      return m.Xt[i] > m.Xk;
    case EndCondition::XBelow:
      return m.Xt[i] < m.Xk;
    case EndCondition::YAbove:
      return m.Yt[i] > m.Yk;
    case EndCondition::YBelow:
      break;
  }
  return m.Yt[i] < m.Yk;
}

template <class R>
void MeasureTrajectory(ModelOf<R>& m, const RunConfigOf<R>& c, int i) {
  measurements_detail::constraintRate(m, i);
  m.Vt[i] = sqrt(m.VXt[i] * m.VXt[i] + m.VYt[i] * m.VYt[i]);
  measurements_detail::pathStep(m, i);
  FieldEnergyStep(m, c.measure.energyLaw, c.physics.mass3, i);
  measurements_detail::energyBalance(m, i);
  measurements_detail::runningIntegrals(m, i);
}

template <class R>
void ArrivalTest(ModelOf<R>& m, const RunConfigOf<R>& c, int i) {
  measurements_detail::arrival(m, c.measure.end, i);
}

template <class R>
void RequirePhysicalSense(const ModelOf<R>& m, const RunConfigOf<R>& c) {
  // In plain doubles: the test decides, it never faults itself.
  const double L = pmath::hypot(double(m.Xk) - double(m.Xn), double(m.Yk) - double(m.Yn));
  const double pull = std::fabs(double(m.FmZ) + double(m.FqZ)) * L;
  const double Fx = double(c.physics.external.Fx), Fy = double(c.physics.external.Fy);
  for (int i = 1; i <= 5; ++i) {
    if (!c.physics.takesPart[i] || m.Active[i] == 0) continue;
    if (i <= 4 && !(std::fabs(double(m.Dev[i])) <= 10 * L))
      throw Fault(FaultKind::InvalidOperation, "a body far off its guide");
    const double work = std::fabs(Fx * (double(m.Xt[i]) - double(m.Xn)) + Fy * (double(m.Yt[i]) - double(m.Yn)));
    const double E0 = double(m.E0[i]);
    if (!(double(m.E[i]) - E0 <= 10 * (std::fabs(E0) + pull + work)))
      throw Fault(FaultKind::InvalidOperation, "energy out of nothing");
  }
}

template <class R>
void IndicatorValues(ModelOf<R>& m, const MeasureConfig& c, int i) {
  if (c.overPath) {  // "путь": over path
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
  R div = m.IndDiv[i];
  if (div == 0) return;
  if (c.averageMV) m.IndmV[i] /= div;
  if (c.averageTmU) m.IndTmU[i] /= div;
  if (c.averageT) m.IndT[i] /= div;
  if (c.averageTpU) m.IndTpU[i] /= div;
}

}  // namespace kalvo
