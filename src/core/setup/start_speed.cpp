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
  Real V0 = readField(p, field::Dn);
  if (V0 == 0) {
    Real VXn = readField(p, field::VXn);
    Real VYn = readField(p, field::VYn);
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
  writeField(p, field::VXn, m.VXn.v);
  writeField(p, field::VYn, m.VYn.v);
  writeField(p, field::Dn, m.V0.v);
  // The four inclinations in degrees, in the read-outs X, VX, FX and Fm.
  const TextField shownIn[4] = {field::outX, field::outVX, field::outFX, field::outFm};
  for (int k = 0; k < 4; ++k) writeField(p, shownIn[k], degrees[k].v);
}

}  // namespace kalvo
