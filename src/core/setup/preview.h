#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// "Показать  траектории": a start in preview mode, then the start and end points,
// the selected guide curves and the field-strength curve on the trajectory view.
void PreviewTrajectories(Model& m, Panel& p);

}  // namespace kalvo
