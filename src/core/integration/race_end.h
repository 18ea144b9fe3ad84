#pragma once
// The end of a race as the window shows it. The model itself never stops: the
// window pauses at this moment, so that a class sees the bodies stand at the
// finish instead of the run going on for ever.
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// True when every guided trajectory (1..4) that takes part has arrived at the
// end condition; with no guide taking part, when free motion (5) takes part and
// has arrived. Free motion beside guides is not waited for: it may fall past the
// end point and never meet the condition. False when nothing takes part.
bool EveryRacerArrived(const Model& m, const Panel& p);

}  // namespace kalvo
