#pragma once
// Round numbers for the axes of the energy bars and the time graph.
#include <vector>

namespace kalvo {

// The least of 1, 2, 5 · 10^k that is at least v (v > 0); 1 for v ≤ 0 or
// a v that is not finite.
double NiceCeil(double v);

// Round values from lo to hi, a whole multiple of one step (1, 2 or 5 · 10^k)
// apart, at most `most` of them (at least two for lo < hi).
std::vector<double> NiceTicks(double lo, double hi, int most);

}  // namespace kalvo
