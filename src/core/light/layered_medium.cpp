#include "core/light/layered_medium.h"

#include "core/fault.h"

namespace kalvo {

namespace {

// The built-in distribution, layer -9 first: 1.2 at the bottom, a rise from 1.0
// (layer -8) to 2.0 (layer -3), a fall to 1.0 (layer 2) and a rise to the
// constant top block of 2.0 (layers 7..10).
constexpr std::array<double, 20> kBuiltIn = {
    1.2, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 1.8, 1.6, 1.4,  // layers -9..0
    1.2, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.0, 2.0, 2.0,  // layers 1..10
};

// The index laws, in the order of their products. Dn >= 0 counts the layers from
// the bottom (i - 1 = n + 9), Dn < 0 from the top (i - 1 = 10 - n); the negative
// Dn is subtracted, so the index grows away from the layer with K = 1.
Real lawIndex(int n, int degree, Real Dn) {
  if (Dn >= 0) {
    Real i1 = n + 9;
    return degree == 1 ? i1 * Dn + 1 : i1 * Dn * i1 + 1;
  }
  Real i1 = 10 - n;
  return degree == 1 ? 1 - i1 * Dn : 1 - i1 * Dn * i1;
}

}  // namespace

void BuildLayerIndices(LayerIndices& K, bool autoDn, int degree, Real Dn) {
  LayerIndices built{};
  for (int n = -9; n <= 10; ++n) built[layerIndex(n)] = autoDn ? lawIndex(n, degree, Dn) : kBuiltIn[n + 9];
  built[layerIndex(-10)] = built[layerIndex(-9)];
  built[layerIndex(11)] = built[layerIndex(10)];
  K = built;
}

void DrawIndexProfile(const LayerIndices& K, Surface& s) {
  for (int n = 10; n >= -9; --n) {
    Real x = (K[layerIndex(n)] - 10) / 2;
    s.line(x, n / 2.0, x, (n - 1) / 2.0, kInk);
  }
}

}  // namespace kalvo
