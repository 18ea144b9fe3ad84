#include "core/integration/make_step.h"

#include <array>
#include <cstdint>
#include <limits>

#include "core/dynamics/diffur.h"
#include "core/dynamics/field.h"
#include "core/fault.h"
#include "core/messages.h"
#include "core/integration/data_file.h"
#include "core/integration/measurements.h"
#include "core/integration/plots.h"
#include "core/integration/step_record.h"
#include "core/run_config.h"

namespace kalvo {

namespace {

// The view and oscillogram scales, read afresh at every step.
void readScales(Model& m, const Panel& p) {
  auto num = [&](int field) { return Real(readField(p, TextField{field})); };
  m.MxInv = 1 / num(29);
  m.MInv = 1 / num(3);
  m.Mt = num(51);
}

// The trajectory a component of Sv belongs to: X(i), Y(i), VX(i), VY(i) = k = i, i+5, i+10, i+15.
// A table: the stages ask it 100 times a step.
constexpr std::array<int, 21> kTrajectoryOf = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
int trajectoryOf(int k) { return kTrajectoryOf[k]; }

// One Runge–Kutta stage: evaluate at the state in Sv, keep the increment
// Rk = Dt·DSv and, unless this is the last stage (divisor 0), set Sv to the next
// stage state Sv0 + Rk/divisor, component by component. The state of a landed
// trajectory (Active = 0 after this evaluation) is left as the landing wrote it.
// False when the evaluation failed (reported by Diffur1).
bool stage(Model& m, IntegratorState& rk, Panel& p, const PhysicsConfig& c, StateVec& Rk, double divisor,
           CycloidSearchMethod search) {
  if (!Diffur1(m, p, c, rk.DSv, search)) return false;
  for (int k = 1; k <= 20; ++k) {
    Rk[k] = m.Dt * rk.DSv[k];
    if (divisor == 0 || m.Active[trajectoryOf(k)] == 0) continue;
    m.Sv[k] = rk.Sv0[k] + Rk[k] / divisor;
  }
  return true;
}

// Classical fourth-order Runge–Kutta over all 20 components; every stage is
// rebuilt from Sv0, so only a landing survives inside the step. When an
// evaluation fails the step has not happened: the state before it comes back,
// and the time stays.
bool rungeKutta(Model& m, IntegratorState& rk, Panel& p, const PhysicsConfig& c, CycloidSearchMethod search) {
  Real T = m.T, Dt = m.Dt;
  const PerTraj16 active = m.Active;
  rk.Tst = m.T;
  rk.Sv0 = m.Sv;
  bool evaluated = stage(m, rk, p, c, rk.Rk1, 2, search);
  rk.Tst = T + Dt / 2;
  evaluated = evaluated && stage(m, rk, p, c, rk.Rk2, 2, search) && stage(m, rk, p, c, rk.Rk3, 1, search);
  rk.Tst = T + Dt;
  evaluated = evaluated && stage(m, rk, p, c, rk.Rk4, 0, search);
  if (!evaluated) {
    m.Sv = rk.Sv0;
    m.Active = active;
    rk.Tst = m.T;
    return false;
  }
  for (int k = 1; k <= 20; ++k) {
    if (m.Active[trajectoryOf(k)] == 0) continue;
    Real sum = rk.Rk1[k] + 2 * rk.Rk2[k] + 2 * rk.Rk3[k] + rk.Rk4[k];
    m.Sv[k] = rk.Sv0[k] + sum / 6;
  }
  // The time of the last stage, formed the same way: T and Tst agree to the bit.
  m.T = T + Dt;
  return true;
}

void unpackFinalState(Model& m) {
  for (int i = 1; i <= 5; ++i) {
    m.Xt[i] = X(m.Sv, i);
    m.Yt[i] = Y(m.Sv, i);
    m.VXt[i] = VX(m.Sv, i);
    m.VYt[i] = VY(m.Sv, i);
  }
}

// The record of trajectory s; false when it could not be written (reported).
bool writeRecord(const Model& m, Panel& p, int s) {
  try {
    AppendDataLine(p, StepRecord(m, s, p.numberFormat()));
    return true;
  } catch (const Fault&) {
    StopWithMessage(p, "Ошибка записи в файл");
    return false;
  }
}

// Points, oscillogram, read-outs and, when due, the data record. False when the
// record failed, which ends the step before its counters.
bool displayStep(Model& m, Panel& p, const DisplayConfig& c) {
  PlotPoints(m, p);
  PlotChannels(m, p);
  m.StepsG = 0;
  int s = c.shown;
  WriteReadouts(m, p, s);
  p.readoutsWritten();
  // A trajectory left out of the run has nothing to record.
  if (!c.dataFile || m.StepsF < m.NCf || m.Excluded[s] != 0) return true;
  m.StepsF = 0;
  return writeRecord(m, p, s);
}

template <typename Int>
Int counted(Int n) {
  if (n == std::numeric_limits<Int>::max()) throw Fault(FaultKind::Overflow, "step counter overflow");
  return static_cast<Int>(n + 1);
}

}  // namespace

void MakeStep(Model& m, IntegratorState& rk, Panel& p, CycloidSearchMethod search) {
  try {
    readScales(m, p);
    // Switches only: reading them cannot fail, so the scales' faults come first as before.
    const bool display = m.StepsG >= m.NCg;
    const RunConfig c = ReadRunConfig(m, p, display);
    if (!rungeKutta(m, rk, p, c.physics, search)) return;
    unpackFinalState(m);
    for (int i = 1; i <= 5; ++i)
      if (c.physics.takesPart[i]) MeasureTrajectory(m, c, i);
    for (int i = 1; i <= 5; ++i)
      if (c.physics.takesPart[i]) IndicatorValues(m, c.measure, i);
    if (display && !displayStep(m, p, c.display)) return;
    m.StepsG = counted(m.StepsG);
    m.StepsF = counted(m.StepsF);
  } catch (const Fault&) {
    StopWithMessage(p, kSolveFailure);
  }
}

void MakeStep(Model& m, Panel& p, CycloidSearchMethod search) {
  IntegratorState rk;
  MakeStep(m, rk, p, search);
}

}  // namespace kalvo
