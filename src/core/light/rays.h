#pragma once
// The two light rays: their start across the top layer and their step, boundary
// by boundary, by the law of refraction with total reflection.
#include "core/light/light_state.h"
#include "core/surface.h"

namespace kalvo {

inline constexpr Rgb kRay1Colour = rgb(0, 0, 255);  // blue, aimed at Xn
inline constexpr Rgb kRay2Colour = rgb(255, 0, 0);  // red, aimed at Xk

// Both rays leave the corner (-10 m, 10 m) and cross the top layer to their
// targets on ordinate 9: ray 1 to Xn, ray 2 to Xk. Sets Layer 9, Dir -1, Time 0,
// Xc(10), Xc(9), Len, SinFi(10), Fi(10). A target so far out that the geometry
// leaves the doubles (or the ray lies flat) is a Fault.
void StartRays(LightState& L, Real Xn, Real Xk);

// True while the ray is inside the medium (Layer -10..10).
bool RayInside(const Ray& r);

// One ray from its previous crossing at ordinate Layer - Dir to the boundary at
// ordinate Layer: crossing, drawing on s (metres × 1/2), length, speed, time,
// refraction into the next layer, total reflection. A segment the surface cannot
// map is a Fault of kind Drawing; any other fault is arithmetic.
void StepRay(Ray& r, const LayerIndices& K, Surface& s, Rgb colour);

// The ray step for ray 1, then ray 2, each only while it is inside the medium.
void StepRays(LightState& L, Surface& s);

// Both rays, also one that has left, move to their next boundary; a counter
// beyond the medium is held at 12 above and -11 below.
void MoveRayCounters(LightState& L);

}  // namespace kalvo
