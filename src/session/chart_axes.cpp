/*
 * Picks round steps and tick values for chart axes; NiceTicks takes its step from NiceCeil, and
 * small relative tolerances absorb rounding errors.
 */
#include "session/chart_axes.h"

#include <cmath>

namespace kalvo {

double NiceCeil(double v) {
  if (!(v > 0) || !std::isfinite(v)) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p >= v * (1 - 1e-12)) return f * p;
  return 10 * p;
}

std::vector<double> NiceTicks(double lo, double hi, int most) {
  std::vector<double> out;
  if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || most < 2) return out;
  double step = NiceCeil((hi - lo) / (most - 1));
  auto count = [&](double s) { return std::floor(hi / s + 1e-9) - std::ceil(lo / s - 1e-9) + 1; };
  while (count(step) > most) step = NiceCeil(step * 1.0000001);
  for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + step * 1e-9; ++k) {
    const double v = k * step;
    out.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
  }
  return out;
}

}  // namespace kalvo
