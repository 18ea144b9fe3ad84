#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// "Свет": a whole run of the light refraction experiment.
void LightRun(Model& m, Panel& p);

}  // namespace kalvo
