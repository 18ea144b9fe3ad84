#pragma once
// Which trajectories take part in the run at this moment: those whose switch in
// "траектория" is on, unless the start could not build their guide for this run.
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

inline bool TakesPart(const Model& m, const Panel& p, int i) {
  return p.checked(trajectoryOn(i)) && m.Excluded[i] == 0;
}

}  // namespace kalvo
