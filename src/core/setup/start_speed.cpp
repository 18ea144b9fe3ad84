#include "core/setup/start_speed.h"

#include "core/fault.h"
#include "core/messages.h"

namespace kalvo {

namespace {

struct Split {
  Real V0, VXn, VYn, fiV;
};

// Reads the speed (or, when it is 0, the typed components) and splits it along
// the inclination of the selected trajectory; nothing is stored yet.
Split computeSplit(const Model& m, const Panel& p) {
  Real V0 = readField(p, TextField{25});
  if (V0 == 0) {
    Real VXn = readField(p, TextField{7});
    Real VYn = readField(p, TextField{8});
    V0 = sqrt(VXn * VXn + VYn * VYn);
  }
  Real fiV = m.fiV1;  // the line's inclination also for "5-"
  if (p.selected(trajectoryShown(2))) fiV = m.fiV2;
  if (p.selected(trajectoryShown(3))) fiV = m.fiV3;
  if (p.selected(trajectoryShown(4))) fiV = m.fiV4;
  return {V0, cos(fiV) * V0, sin(fiV) * V0, fiV};
}

}  // namespace

void SplitStartSpeed(Model& m, Panel& p) {
  Split s;
  Real degrees[4];
  try {
    s = computeSplit(m, p);
    const Real inclinations[4] = {m.fiV1, m.fiV2, m.fiV3, m.fiV4};
    for (int k = 0; k < 4; ++k) degrees[k] = inclinations[k] * 180 / m.Pi;
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::BadInput);  // nothing changed
    return;
  }
  m.V0 = s.V0;
  m.VXn = s.VXn;
  m.VYn = s.VYn;
  m.fiV = s.fiV;
  writeField(p, TextField{7}, m.VXn.v);
  writeField(p, TextField{8}, m.VYn.v);
  writeField(p, TextField{25}, m.V0.v);
  for (int k = 0; k < 4; ++k) writeField(p, TextField{31 + k}, degrees[k].v);
}

}  // namespace kalvo
