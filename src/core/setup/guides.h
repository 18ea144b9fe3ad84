#pragma once
// Guide set-ups of the start: each turns the start point (Xn, Yn), the end point
// (Xk, Yk) and the guide's own inputs into the parameters of its curve and its
// inclination at the start point. A set-up that cannot build its curve refuses:
// it throws a GuideRefusal with its message, which ends the start.

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

struct GuideRefusal {
  MessageId id;
};

void SetUpLine(Model& m);
void SetUpCycloid(Model& m, Panel& p);
void SetUpParabola(Model& m, Panel& p);
void SetUpArc(Model& m, Panel& p);

// Polar angle of the point (px, py) seen from the arc centre (X40, Y40), in
// (0, 2·Pi]: a point straight to the right of the centre gives 2·Pi.
Real ArcPolarAngle(const Model& m, Real px, Real py);

}  // namespace kalvo
