#pragma once
// What the pictures say beside their drawing: the numbers along the grids in
// physical units and the legends. Both front ends draw these over the kept
// picture; the drawing calls of the model stay as they are.
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/panel.h"
#include "core/surface.h"

namespace kalvo {

// A number at a grid line: `at` in the picture's centimetres, the text in
// metres, seconds or the units of the oscillogram.
struct AxisNumber {
  double at;
  std::string text;
};

// A legend row: a trajectory or a curve, in the colour it is drawn in;
// `second` marks the second curve of a pair, drawn lighter.
struct LegendEntry {
  std::string name;
  Rgb colour;
  bool second = false;
};

// "1 прямая" … "5 свободное движение", as the view's legend names trajectory i.
std::string_view TrajectoryName(int i);

// The grid of the trajectory view every 2 cm, in metres (cm · Mx); empty
// before the first start has read the scale.
std::vector<AxisNumber> ViewAxisNumbers(const Model& m, NumberFormat fmt);
// The same grid in the light experiment, whose scale is fixed at 2 m/cm.
std::vector<AxisNumber> LightAxisNumbers(NumberFormat fmt);
// The oscillogram's time lines (2 … 12 cm) in seconds, cm · Mt.
std::vector<AxisNumber> OscTimeNumbers(const Model& m, NumberFormat fmt);
// Its value lines (−3 … 3 cm) in the units of the curves, cm · M.
std::vector<AxisNumber> OscValueNumbers(const Model& m, NumberFormat fmt);
// The unit of the value axis: that of the curves shown, "ед." when they differ.
std::string OscValueUnit(const Panel& p);

// The trajectories switched on, each in its colour on the view.
std::vector<LegendEntry> ViewLegend(const Panel& p);
// The curves the oscillogram draws: the channels switched on, for the
// trajectory shown, if it takes part.
std::vector<LegendEntry> OscLegend(const Model& m, const Panel& p);

}  // namespace kalvo
