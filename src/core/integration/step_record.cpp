/*
 * Turns one step's time, position, velocity, forces and energies into text, leaving the writing to
 * the caller.
 */
#include "core/integration/step_record.h"

namespace kalvo {

std::string StepRecord(const Model& m, int s, NumberFormat fmt) {
  // The int s converts to Real here too, so the trajectory number is formatted like the
  // measurements.
  auto n = [&](Real v) { return formatNumber(v.v, fmt); };
  std::string time = "T= " + n(m.T) + "    i= " + n(s);
  std::string state = "X= " + n(m.Xt[s]) + "    Y= " + n(m.Yt[s]) + "    VX= " + n(m.VXt[s]) +
                      "    VY= " + n(m.VYt[s]) + "    FX= " + n(m.FX[s]) + "    FY= " + n(m.FY[s]) +
                      "    E0= " + n(m.E0[s]) + "    E= " + n(m.E[s]);
  return time + "\r\n" + state;
}

}  // namespace kalvo
