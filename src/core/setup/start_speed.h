#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// "V0": splits the start speed of Text25 along the start inclination of the
// selected trajectory into Text7, Text8; shows the four inclinations in degrees.
void SplitStartSpeed(Model& m, Panel& p);

}  // namespace kalvo
