#include "core/integration/make_step.h"

#include <cstdint>
#include <limits>

#include "core/fault.h"
#include "core/messages.h"
#include "core/integration/data_file.h"
#include "core/integration/physics_step.h"
#include "core/integration/unchecked_physics_step.h"
#include "core/integration/plots.h"
#include "core/integration/step_record.h"
#include "core/run_config.h"

namespace kalvo {

namespace {

// The view and oscillogram scales, read afresh at every step.
void readScales(Model& m, const Panel& p) {
  auto num = [&](TextField t) { return Real(readField(p, t)); };
  m.MxInv = 1 / num(field::Mx);
  m.MInv = 1 / num(field::M);
  m.Mt = num(field::Mt);
}

// The record of trajectory s; false when it could not be written (reported).
bool writeRecord(const Model& m, Panel& p, int s) {
  try {
    AppendDataLine(p, StepRecord(m, s, p.numberFormat()), DataGroup::StepRecord);
    return true;
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::RecordNotWritten);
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

void MakeStep(Model& m, IntegratorState& rk, Panel& p) {
  try {
    readScales(m, p);
    // Switches only: reading them cannot fail, so the scales' faults come first as before.
    const bool display = m.StepsG >= m.NCg;
    const RunConfig c = ReadRunConfig(m, p, display);
    // Unchecked first where the flags can tell a fault; when it declines,
    // nothing has changed and the checked step finds and reports the fault.
    if (!StepPhysicsUnchecked(m, rk, c) && !StepPhysics(m, rk, c)) {
      StopWithMessage(p, MessageId::SolveFailure);
      return;
    }
    if (display && !displayStep(m, p, c.display)) return;
    m.StepsG = counted(m.StepsG);
    m.StepsF = counted(m.StepsF);
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::SolveFailure);
  }
}

}  // namespace kalvo
