#pragma once
// The fixed drawings: the grids of both pictures and the attracting bodies.
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Trajectory view: coordinates -5..5 both ways (1 unit = 1 cm), grey grid every
// half centimetre, black axes.
void DrawViewGrid(Panel& p);

// Oscillogram: 0..14 cm of time by -4..4 cm of value, grey zero line, black lines.
void DrawOscGrid(Panel& p);

// Mass 2 (and mass 3) with their zero levels, or the plane of the plane field.
void DrawBodies(const Model& m, Panel& p);

}  // namespace kalvo
