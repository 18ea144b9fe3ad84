#pragma once
// The ideal travel time of each guide: a point mass sliding without friction
// and without elasticity along the guide's ideal curve, from the start point
// with the start speed V0, in the same field (and the same constant external
// force), to the end point. The model's own body runs on an elastic guide with
// internal friction; this is the time it would take on a rigid, frictionless
// one, for a class to set beside the measured one.
//
// Along the curve r(s) energy is conserved: m1·v²/2 = m1·V0²/2 + W(s), with
// W(s) the work of the field along the curve from the start, so the time is
// the quadrature T = ∫ ds / v. The line, the parabola and the arc end at the
// end point; the cycloid, whose start fits it to the end point within a small
// tolerance, at the end point's abscissa Xk. Near a start from rest v grows like √s, and the
// integrand's singularity is taken away by running the curve's parameter as
// u², u uniform.
#include <array>
#include <functional>
#include <vector>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

enum class IdealTime {
  Known,       // `seconds` holds the time
  Off,         // the trajectory does not take part
  NoGuide,     // the start could not build its guide
  Mass3,       // "m3, q3" moves the field: no fixed field to slide in
  Friction,    // the external friction Kj acts on the body, not on the ideal
  NotReached,  // the speed vanishes before the end point, or the guide never reaches Xk
};

struct CurvePoint {
  double x, y;
};

struct IdealTravelTime {
  IdealTime kind = IdealTime::Off;
  double seconds = 0;  // s, for Known
};

// Of the line, the cycloid, the parabola and the arc (trajectories 1..4, index
// 0..3), for the guides the last start built (the model's guide geometry) and
// the field the switches select now.
std::array<IdealTravelTime, 4> IdealTravelTimes(const Model& m, const Panel& p);

// The ideal curve of guide i (1..4) the times run along, as `points` points
// from the start point to the end, in metres: what the lesson view draws.
// Empty for a guide the last start did not build or that never reaches Xk.
std::vector<CurvePoint> IdealCurve(const Model& m, const Panel& p, int i, int points);

// One curve: the time along r(t), t from 0 (start) to 1 (end), given as the
// way from the start point, in the field's force per unit of mass a (m/s²) at
// that way from the start, from speed v0. NotReached when v² falls
// to 0 or below on the way. `intervals` of the parameter u = √t.
inline constexpr int kIdealTimeIntervals = 8000;
IdealTravelTime IdealTimeAlong(const std::function<CurvePoint(double t)>& curve,
                               const std::function<CurvePoint(double x, double y)>& acceleration, double v0,
                               int intervals = kIdealTimeIntervals);

}  // namespace kalvo
