#pragma once
// State of the light refraction experiment, part of the one model object.
//
// The medium is 20 horizontal layers 1 m thick; layer n (-9..10) lies between the
// ordinates n - 1 and n, and the boundary at ordinate b (-10..10) is the top of
// layer b. Light speed in layer n is 1/K(n) m/s (vacuum taken as 1 m/s).
#include <array>

#include "core/fault.h"

namespace kalvo {

// K(n) is stored at [n + 10] for n = -10..11; K(-10) and K(11) are the outer
// media below and above the stack.
using LayerIndices = std::array<Real, 22>;
constexpr int layerIndex(int n) { return n + 10; }

// Per-boundary values of a ray are stored at [b + 11] for b = -11..12; the
// ordinates -11, 11 and 12 mark a ray that has left the medium.
using BoundaryValues = std::array<Real, 24>;
constexpr int boundaryIndex(int b) { return b + 11; }

// One light ray.
struct Ray {
  int Layer = 0;           // ordinate of the boundary just reached; inside while -10..10
  int Dir = 0;             // -1 downwards, +1 upwards
  BoundaryValues Xc{};     // abscissa of the last crossing of ordinate b, m
  BoundaryValues SinFi{};  // sine of the angle of the segment starting at b
  BoundaryValues Fi{};     // that angle from the vertical, positive towards +x, rad
  Real Len = 0;            // length of the segment traced last, m
  Real Speed = 0;          // light speed in the layer crossed last, m/s
  Real Time = 0;           // travel time from the start point, s
};

struct LightState {
  LayerIndices K{};  // refraction index of every layer and of the outer media
  Real Dn = 0;       // index step of the laws (Text25)
  Real Xn = 0;       // ray 1 target on ordinate 9 (Text9), m; the mechanics Xn is left alone
  Real Xk = 0;       // ray 2 target on ordinate 9 (Text19), m
  Ray Ray1;          // left ray, aimed at Xn, drawn blue
  Ray Ray2;          // right ray, aimed at Xk, drawn red
};

}  // namespace kalvo
