#pragma once
// The layered medium of the light experiment: the refraction index of every layer
// and the drawing of the index profile.
#include "core/light/light_state.h"
#include "core/surface.h"

namespace kalvo {

// Fills K(-10..11). AutoDn off: the built-in distribution, Dn and the degree
// ignored. AutoDn on: K = 1 + |Dn|·(i - 1)^degree, the ordinal i counted from the
// bottom layer for Dn >= 0 and from the top layer for Dn < 0. The outer media
// take the index of the layer next to them. An index beyond the doubles is a
// Fault, and K is then left as it was.
void BuildLayerIndices(LayerIndices& K, bool autoDn, int degree, Real Dn);

// One black vertical segment per layer at x = K(n) - 10 m across the layer's
// height, in the trajectory view's coordinates (metres × 1/2), whose scale must
// be set. The distance from the left edge of the area is thus the index in metres.
void DrawIndexProfile(const LayerIndices& K, Surface& s);

}  // namespace kalvo
