#pragma once
// State of the light refraction experiment, part of the one model object.
#include <array>

namespace kalvo {

// One light ray. Per-boundary values are indexed by the ordinate b + 11 (b = -11..12).
struct Ray {
  int Layer = 0;  // ordinate of the boundary just reached; inside while -10..10
  int Dir = 0;    // -1 downwards, +1 upwards
  std::array<double, 24> Xc{};     // abscissa of the last crossing of ordinate b, m
  std::array<double, 24> SinFi{};  // sine of the angle of the segment starting at b
  std::array<double, 24> Fi{};     // that angle from the vertical, rad
  double Len = 0;    // length of the segment traced last, m
  double Speed = 0;  // light speed in the layer crossed last, m/s
  double Time = 0;   // travel time from the start point, s
};

struct LightState {
  std::array<double, 22> K{};  // refraction index K(n) at [n + 10], n = -10..11
  double Dn = 0;               // index step of the laws
  Ray Ray1;                    // left ray, aimed at Xn
  Ray Ray2;                    // right ray, aimed at Xk
};

}  // namespace kalvo
