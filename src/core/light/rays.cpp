#include "core/light/rays.h"

#include <algorithm>
#include <cmath>

#include "core/fault.h"

namespace kalvo {

namespace {

Real& at(BoundaryValues& v, int b) { return v[boundaryIndex(b)]; }
Real indexOf(const LayerIndices& K, int n) { return K[layerIndex(n)]; }

// The angle from the vertical whose sine is s, formed as arctan(s / cos): a sine
// of magnitude 1 (a ray lying flat) has no such angle and is a fault.
Real angleOfSine(Real s) { return atan(s / sqrt(1 - s * s)); }

// The straight segment through the top layer, 1 m high, from (-10, 10) to (X, 9).
void startRay(Ray& r, Real X) {
  r.Layer = 9;
  r.Dir = -1;
  r.Time = 0;
  at(r.Xc, 9) = X;
  Real dx = X + 10;
  r.Len = sqrt(1 + dx * dx);
  at(r.SinFi, 10) = dx / r.Len;
  at(r.Xc, 10) = -10;
  at(r.Fi, 10) = angleOfSine(at(r.SinFi, 10));
}

}  // namespace

void StartRays(LightState& L, Real Xn, Real Xk) {
  startRay(L.Ray1, Xn);
  startRay(L.Ray2, Xk);
}

bool RayInside(const Ray& r) { return r.Layer >= -10 && r.Layer <= 10; }

void StepRay(Ray& r, const LayerIndices& K, Surface& s, Rgb colour) {
  const int b = r.Layer;
  const int d = r.Dir;
  const int a = b - d;  // ordinate of the previous crossing

  // Boundaries are 1 m apart, so the horizontal advance is tan Fi whichever the
  // vertical direction.
  Real xa = at(r.Xc, a);
  at(r.Xc, b) = xa + tan(at(r.Fi, a));
  Real xb = at(r.Xc, b);
  s.line(xa * 0.5, a * 0.5, xb * 0.5, b * 0.5, colour);

  Real dx = xb - xa;
  r.Len = sqrt(dx * dx + 1);

  // Going down the ray has just crossed layer b + 1 and meets layer b; going up
  // it has crossed layer b and meets layer b + 1.
  const int from = d < 0 ? b + 1 : b;
  const int to = d < 0 ? b : b + 1;
  r.Speed = 1 / indexOf(K, from);
  r.Time += r.Len / r.Speed;

  // Snell: K_from·sin_from = K_to·sin_to, multiplied first and divided second.
  at(r.SinFi, b) = at(r.SinFi, a) * indexOf(K, from) / indexOf(K, to);
  if (abs(at(r.SinFi, b)) >= 1) {
    // No refracted ray: total reflection keeps the angle and the horizontal
    // direction and sends the ray back through the layer it came from. A ray
    // going left has a negative sine and is reflected at -1 just as a ray going
    // right is at +1.
    at(r.SinFi, b) = at(r.SinFi, a);
    at(r.Fi, b) = at(r.Fi, a);
    r.Dir = -d;
  } else {
    at(r.Fi, b) = angleOfSine(at(r.SinFi, b));
  }
}

void StepRays(LightState& L, Surface& s) {
  if (RayInside(L.Ray1)) StepRay(L.Ray1, L.K, s, kRay1Colour);
  if (RayInside(L.Ray2)) StepRay(L.Ray2, L.K, s, kRay2Colour);
}

void MoveRayCounters(LightState& L) {
  for (Ray* r : {&L.Ray1, &L.Ray2}) r->Layer = std::clamp(r->Layer + r->Dir, -11, 12);
}

}  // namespace kalvo
