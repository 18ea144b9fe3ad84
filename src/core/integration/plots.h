#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Current points of the switched-on trajectories on the trajectory view.
void PlotPoints(Model& m, Panel& p);
// Oscillogram points of the selected trajectory, with the arrival mark.
void PlotChannels(Model& m, Panel& p);
// The read-out fields and the results table for the selected trajectory s.
void WriteReadouts(Model& m, Panel& p, int s);
// The read-out "Dfi" after "+" or "--", at once, unless "X,Y" holds that field.
void ShowDfi(const Model& m, Panel& p);
// The colour of trajectory i (1..5) on the oscillogram: line cyan, cycloid blue,
// parabola green, arc red, free motion olive. Charts of studies use the same.
Rgb OscillogramColour(int i);
// The colour of trajectory i on the trajectory view: that of the oscillogram,
// but free motion as "Цвет5" says (a text that is not a number is a Fault).
Rgb ViewColour(const Panel& p, int i);
// "Очистить графики": clear both pictures and draw their grids.
void ClearGraphs(Model& m, Panel& p);

}  // namespace kalvo
