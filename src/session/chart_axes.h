#pragma once
// Round numbers for the axes of the energy bars and the time graph.
#include <string>
#include <vector>

#include "core/numtext.h"

namespace kalvo {

// The least of 1, 2, 5 · 10^k that is at least v (v > 0); 1 for v ≤ 0 or
// a v that is not finite.
double NiceCeil(double v);

// Round values from lo to hi, a whole multiple of one step (1, 2 or 5 · 10^k)
// apart, at most `most` of them (at least two for lo < hi).
std::vector<double> NiceTicks(double lo, double hi, int most);

// The type of the energy bars and the time graph: it grows with the picture,
// so that the back row reads it, between 12 and 28 px.
inline double ChartTypeSize(double pictureHeight) {
  const double px = pictureHeight / 28;
  return px < 12 ? 12 : px > 28 ? 28 : px;
}

// A saved chart is at least this many pixels wide: enough to print.
inline constexpr int kChartSavedWidth = 1600;

// A number on a chart: four significant digits.
inline std::string ChartNumber(double v, NumberFormat fmt) { return formatNumber(v, fmt, 4); }

}  // namespace kalvo
