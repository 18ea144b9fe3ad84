#include "core/setup/ideal_times.h"

#include <cmath>

#include "core/dynamics/field.h"
#include "core/fault.h"
#include "core/portable_math.h"
#include "core/run_config.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

double dot(CurvePoint a, CurvePoint from, CurvePoint to) { return a.x * (to.x - from.x) + a.y * (to.y - from.y); }
double distance(CurvePoint a, CurvePoint b) { return pmath::hypot(b.x - a.x, b.y - a.y); }

// The ideal curves of the four guides as the start built them, t from the
// start point (0) to the end point (1), as the way from the start point: a
// body at rest moves a distance near 1e-16 of the coordinates in the first
// interval, which the coordinates themselves would round away.
CurvePoint lineWay(const Model& m, double t) { return {(m.Xk.v - m.Xn.v) * t, (m.Yk.v - m.Yn.v) * t}; }

// Rolled by the circle R2 under the line Y20, cusp at X20: x = (φ − sin φ)·R2
// + X20, y = Y20 − 2·R2·sin²(φ/2).
CurvePoint cycloidAt(const Model& m, double fi) {
  const double s = pmath::sin(fi / 2);
  return {(fi - pmath::sin(fi)) * m.R2.v + m.X20.v, m.Y20.v - 2 * s * s * m.R2.v};
}
CurvePoint cycloidWay(const Model& m, double fi) {
  const double s = pmath::sin(fi / 2), s0 = pmath::sin(m.fiN2.v / 2);
  return {((fi - m.fiN2.v) - (pmath::sin(fi) - pmath::sin(m.fiN2.v))) * m.R2.v, -2 * (s * s - s0 * s0) * m.R2.v};
}

// The start fits the end angle fiK2 until the arch passes within 0,0002·|Xk|
// of the end point; the ideal curve runs on to the end's abscissa itself, the
// rolling angle at which x = Xk on the arch (x grows with the angle along
// it). Negative when the arch never gets there.
double cycloidEndAngle(const Model& m) {
  double lo = m.fiN2.v, hi = m.fiN2.v + 2 * m.Pi.v;
  if (cycloidAt(m, hi).x < m.Xk.v || cycloidAt(m, lo).x > m.Xk.v) return -1;
  for (int k = 0; k < 200 && hi - lo > 1e-15 * hi; ++k) {
    const double mid = (lo + hi) / 2;
    (cycloidAt(m, mid).x < m.Xk.v ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The rotated parabola is a function of x, the upright one a function of y;
// a − b of the squares as (a − b)·(a + b).
CurvePoint parabolaWay(const Model& m, bool rotated, double t) {
  if (rotated) {
    const double d = (m.Xk.v - m.Xn.v) * t, a = m.Xn.v + d - m.X30.v, b = m.Xn.v - m.X30.v;
    return {d, d * (a + b) * m.K3.v};
  }
  const double d = (m.Yk.v - m.Yn.v) * t, a = m.Yn.v + d - m.Y30.v, b = m.Yn.v - m.Y30.v;
  return {d * (a + b) * m.K3.v, d};
}

// The piece of the circle the guide runs on lies between fiA4 and fiB4 (a
// negative fiB4: from fiB4 + 2·Pi through the direction 0 to fiA4); the body
// runs from the start point's angle to the other end. The differences of the
// cosines and sines as products of half-angle terms.
CurvePoint arcWay(const Model& m, double t) {
  const double a = m.fiA4.v, b = m.fiB4.v;
  const double lo = std::min(a, b), hi = std::max(a, b);
  const double twoPi = 2 * m.Pi.v;
  // How far the start point's angle is from an end of the piece, round the circle.
  auto apart = [twoPi](double d) { return std::fabs(d - twoPi * std::floor(d / twoPi + 0.5)); };
  const bool fromLo = apart(m.fiN4.v - lo) <= apart(m.fiN4.v - hi);
  const double fi0 = fromLo ? lo : hi, fi = fromLo ? lo + (hi - lo) * t : hi - (hi - lo) * t;
  const double half = pmath::sin((fi - fi0) / 2), mid = (fi + fi0) / 2;
  return {-2 * m.R4.v * pmath::sin(mid) * half, 2 * m.R4.v * pmath::cos(mid) * half};
}

}  // namespace

// The midpoint rule in u = √t on each interval, the work by the trapezoid
// rule over its two halves: both second order in the interval, the integrand
// smooth in u also from rest.
IdealTravelTime IdealTimeAlong(const std::function<CurvePoint(double t)>& curve,
                               const std::function<CurvePoint(double x, double y)>& acceleration, double v0,
                               int intervals) {
  CurvePoint p = curve(0);
  CurvePoint a = acceleration(p.x, p.y);
  double work = 0;  // per unit of mass, J/kg
  double time = 0, length = 0;
  for (int k = 1; k <= intervals; ++k) {
    const double um = (k - 0.5) / intervals, u = double(k) / intervals;
    const CurvePoint mid = curve(um * um), next = curve(u * u);
    const CurvePoint am = acceleration(mid.x, mid.y), an = acceleration(next.x, next.y);
    const double workMid = work + (dot(a, p, mid) + dot(am, p, mid)) / 2;
    const double vv = v0 * v0 + 2 * workMid;
    if (!(vv > 0)) return {IdealTime::NotReached, 0};
    const double ds = distance(p, mid) + distance(mid, next);
    time += ds / std::sqrt(vv);
    length += ds;
    work = workMid + (dot(am, mid, next) + dot(an, mid, next)) / 2;
    if (k < intervals && !(v0 * v0 + 2 * work > 0)) return {IdealTime::NotReached, 0};
    p = next;
    a = an;
  }
  // A guide from a point to itself (no start has read the points yet) has no time.
  if (!std::isfinite(time) || !(length > 0)) return {IdealTime::NotReached, 0};
  return {IdealTime::Known, time};
}

namespace {

// The way along guide i from its start, t from 0 to 1; nothing for a cycloid
// that never reaches Xk.
std::function<CurvePoint(double)> guideWay(const Model& m, const Panel& p, int i) {
  switch (i) {
    case 1:
      return [&m](double t) { return lineWay(m, t); };
    case 2: {
      const double fiEnd = cycloidEndAngle(m);
      if (fiEnd < 0) return {};
      return [&m, fiEnd](double t) { return cycloidWay(m, m.fiN2.v + (fiEnd - m.fiN2.v) * t); };
    }
    case 3:
      return [&m, rotated = p.checked(kRotatedParabola)](double t) { return parabolaWay(m, rotated, t); };
    default:
      return [&m](double t) { return arcWay(m, t); };
  }
}

}  // namespace

std::vector<CurvePoint> IdealCurve(const Model& m, const Panel& p, int i, int points) {
  std::vector<CurvePoint> curve;
  if (!TakesPart(m, p, i) || points < 2) return curve;
  const auto way = guideWay(m, p, i);
  if (!way) return curve;
  for (int k = 0; k < points; ++k) {
    const CurvePoint d = way(double(k) / (points - 1));
    curve.push_back({m.Xn.v + d.x, m.Yn.v + d.y});
  }
  return curve;
}

std::array<IdealTravelTime, 4> IdealTravelTimes(const Model& m, const Panel& p) {
  std::array<IdealTravelTime, 4> times{};
  const PhysicsConfig c = ReadPhysicsConfig(m, p);
  Model field = m;  // FieldForce leaves its work values in the model
  auto acceleration = [&](double dx, double dy) -> CurvePoint {
    const FieldAt f = FieldForce(field, c.law, m.Xn + dx, m.Yn + dy);
    return {((f.FX + c.external.Fx) / m.m1).v, ((f.FY + c.external.Fy) / m.m1).v};
  };
  for (int i = 1; i <= 4; ++i) {
    IdealTravelTime& t = times[i - 1];
    if (!p.checked(trajectoryOn(i))) {
      t.kind = IdealTime::Off;
    } else if (m.Excluded[i] != 0) {
      t.kind = IdealTime::NoGuide;
    } else if (c.mass3) {
      t.kind = IdealTime::Mass3;
    } else if (m.Kj.v != 0) {
      t.kind = IdealTime::Friction;
    } else if (const auto way = guideWay(m, p, i); !way) {
      t.kind = IdealTime::NotReached;
    } else {
      try {
        t = IdealTimeAlong(way, acceleration, m.V0.v);
      } catch (const Fault&) {
        t.kind = IdealTime::NotReached;  // the field cannot be formed on the way
      }
    }
  }
  return times;
}

}  // namespace kalvo
