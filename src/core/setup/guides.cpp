#include "core/setup/guides.h"

#include <cmath>
#include <numbers>

#include "core/dynamics/guide_reaction.h"
#include "core/fault.h"

namespace kalvo {

namespace {

constexpr double kFitGain = 0.001;     // correction gain g of both cycloid fits
constexpr int kFitLimit = 20000;       // corrections before a fit gives up
constexpr int kBisectionLimit = 2000;  // halvings: far more than a double can take

// One trial of a standard fit: the radius that gives the height difference at the
// end rolling angle fiKt2, and the abscissa the arch then reaches.
void standardTrial(Model& m) {
  m.R2 = (m.Yn - m.Yk) / (1 - cos(m.fiKt2));
  m.X2f = (m.fiKt2 - sin(m.fiKt2)) * m.R2 + m.Xn;
}

// The standard cycloid starts at its cusp (vertical tangent); its end rolling angle
// fiKt2 is corrected until the arch through the height difference reaches Xk.
// Returns false when it does not within the limit.
bool correctStandardCycloid(Model& m) {
  Real Xk = m.Xk;
  Real g = kFitGain;
  int n = 0;
  m.fiKt2 = m.Pi;
  standardTrial(m);
  if (abs(Xk) >= 1) {
    // Relative tolerance.
    while (!(abs(Xk) * 0.0002 > abs(m.X2f - Xk))) {
      ++n;
      m.fiKt2 += (Xk - m.X2f) * g / abs(Xk);
      if (n > kFitLimit) return false;
      standardTrial(m);
    }
  } else {
    // Absolute tolerance; the first correction is made without a test.
    do {
      ++n;
      m.fiKt2 += (Xk - m.X2f) * g / 10;
      if (n > kFitLimit) return false;
      standardTrial(m);
    } while (abs(m.X2f - Xk) >= 0.0002);
  }
  return true;
}

// The arch from the cusp reaches the abscissa Xn + R2·(fi − sin fi) at the height
// Yn − R2·(1 − cos fi); with the radius fitted to the height, the horizontal reach
// H·(fi − sin fi)/(1 − cos fi) grows from 0 to infinity as fi runs over (0, 2π),
// so for every end point below the start and to its right there is exactly one
// end angle. Bisection over it finds that angle to the tolerance, whatever the
// scale and the place of the two points. Returns false only when the height
// difference is 0, for which no arch exists, or the angle cannot be resolved in
// double precision.
bool bisectStandardCycloid(Model& m, double tolerance) {
  if (!(m.Yn > m.Yk)) return false;
  double lo = 0, hi = 2 * std::numbers::pi;
  for (int n = 0; n < kBisectionLimit; ++n) {
    m.fiKt2 = (lo + hi) / 2;
    if (m.fiKt2 == lo || m.fiKt2 == hi) return false;
    standardTrial(m);
    // The distance in plain doubles: an end too far to reach is a distance
    // beyond tolerance here, not a fault.
    if (std::fabs(m.X2f.v - m.Xk.v) <= tolerance) return true;
    (m.X2f < m.Xk ? lo : hi) = m.fiKt2.v;
  }
  return false;
}

// The step-by-step correction where it reaches the end point within 0.0002 of the
// chord's horizontal span; otherwise (no convergence, a trial angle at which the
// radius has no value, or an end too far off, as the relative tolerance allows
// for points far from the origin) the bisection.
bool fitStandardCycloid(Model& m) {
  // In plain doubles, as in the bisection: a span beyond the doubles makes an
  // infinite tolerance, not a fault.
  const double tolerance = 0.0002 * (m.Xk.v - m.Xn.v);
  bool corrected = false;
  try {
    corrected = correctStandardCycloid(m);
  } catch (const Fault&) {
    corrected = false;
  }
  if (!corrected || std::fabs(m.X2f.v - m.Xk.v) > tolerance) {
    try {
      if (!bisectStandardCycloid(m, tolerance)) return false;
    } catch (const Fault&) {
      return false;
    }
  }
  m.fiN2 = 0;
  m.Y20 = m.Yn;
  m.X20 = m.Xn;
  m.fiK2 = m.fiKt2;
  return true;
}

// The cycloid with a given end angle fiK2: the start angle fiN2 grows until the arch
// through the end point starts at the height Yn; then the radius is made exact in
// the horizontal span. Returns false when the fit does not converge.
bool fitCycloidWithEndAngle(Model& m) {
  Real Xn = m.Xn, Yn = m.Yn, Xk = m.Xk, Yk = m.Yk, fiK2 = m.fiK2;
  Real g = kFitGain;
  int n = 0;
  m.fiN2 = 0;
  for (;;) {
    Real fiN2 = m.fiN2;
    m.R2 = (Yn - Yk + Xk - Xn) / (cos(fiN2) - cos(fiK2) - fiN2 + sin(fiN2) + fiK2 - sin(fiK2));
    m.Y2f = (1 - cos(fiK2)) * m.R2 + Yk - m.R2 * (1 - cos(fiN2));
    if (abs(Yk - Yn) * 0.005 > abs(m.Y2f - Yn)) break;
    ++n;
    m.fiN2 += abs(m.Y2f - Yn) * g;  // fiN2 only grows
    if (n > kFitLimit) return false;
  }
  Real fiN2 = m.fiN2;
  m.R2 = (Xn - Xk) / (fiN2 - sin(fiN2) - fiK2 + sin(fiK2));
  m.X20 = Xk - (fiK2 - sin(fiK2)) * m.R2;
  m.Y20 = (1 - cos(fiK2)) * m.R2 + Yk;
  return true;
}

// The cycloid's own start point and its inclination there, from a point 0.01 rad on.
void cycloidStartTangent(Model& m) {
  Real R2 = m.R2, X20 = m.X20, Y20 = m.Y20, fiN2 = m.fiN2;
  m.Xn2 = (fiN2 - sin(fiN2)) * R2 + X20;
  m.Yn2 = Y20 - (1 - cos(fiN2)) * R2;
  Real fiP = fiN2 + 0.01;
  m.X2p = (fiP - sin(fiP)) * R2 + X20;
  m.Y2p = Y20 - (1 - cos(fiP)) * R2;
  Real DX = m.X2p - m.Xn2;
  Real DY = m.Y2p - m.Yn2;
  m.fiT2 = atan(DY / DX);
  m.fiV2 = m.fiT2;
}

}  // namespace

void SetUpLine(Model& m) {
  Real DX = m.Xk - m.Xn;
  Real DY = m.Yk - m.Yn;
  m.fi1 = atan(DY / DX);
  m.fi1Trig = FormLineTrigonometry(m.fi1);
  m.fiV1 = m.fi1;
}

void SetUpCycloid(Model& m, Panel& p) {
  // The cycloid only runs downwards from its start, from upper left to lower right.
  if (m.Yn < m.Yk) throw GuideRefusal{MessageId::CycloidRefusal};
  if (!p.checked(kCycloidEndAngle)) {
    if (!fitStandardCycloid(m)) {
      // Level ends build no arch. Ends apart that no fit resolves (a span so long,
      // or numbers so large, that the doubles cannot hold the arch through them,
      // Xn = −1e308 among them) are numbers the program cannot work with.
      if (m.Yn == m.Yk) throw GuideRefusal{MessageId::CycloidRefusal};
      throw Fault(FaultKind::InvalidOperation, "no cycloid through these ends in double precision");
    }
  } else if (!fitCycloidWithEndAngle(m)) {
    // The start goes on without the cycloid: its values are those of the last
    // start, which belong to no cycloid through these points, so trajectory 2
    // takes no part in this run.
    p.message(MessageId::CycloidW2);
    m.Excluded[2] = 1;
    return;
  }
  cycloidStartTangent(m);
  writeField(p, field::R2, m.R2.v);
  writeField(p, field::outX, m.fiN2.v);
  writeField(p, field::fiK2, m.fiK2.v);
  // A radius not above 0 is an arch bent upwards: the guide reaction and the
  // search are built for an arch hanging below its rolling line, and on this one
  // every step would fail. As after W2, trajectory 2 takes no part in this run.
  if (m.R2 <= 0) {
    p.message(MessageId::CycloidW1);
    m.Excluded[2] = 1;
  }
}

void SetUpParabola(Model& m, Panel& p) {
  // Like the cycloid, the parabola runs only from upper left to lower right.
  if (m.Yn < m.Yk) throw GuideRefusal{MessageId::ParabolaBelow};
  Real Xn = m.Xn, Yn = m.Yn, Xk = m.Xk, Yk = m.Yk;
  Real X2p, Y2p;  // a parabola point close to the start point
  if (p.checked(kRotatedParabola)) {
    // Rotated: Y = Y30 + K3·(X30 − X)²; the vertex lies right of the middle, so that
    // the start point is farther from the axis than the end point.
    if ((Xk + Xn) / 2 >= m.X30) throw GuideRefusal{MessageId::ParabolaVertex};
    Real X30 = m.X30;
    m.K3 = (Yn - Yk) / ((Xn - X30) * (Xn - X30) - (Xk - X30) * (Xk - X30));
    m.Y30 = Yn - (Xn - X30) * m.K3 * (Xn - X30);
    X2p = Xn + 0.01;
    Y2p = (X2p - X30) * m.K3 * (X2p - X30) + m.Y30;
  } else {
    // Standard: X = X30 + K3·(Y30 − Y)², vertex at the start point.
    m.X30 = m.Xn;
    m.Y30 = m.Yn;
    Real Y30 = m.Y30;
    m.K3 = (Xn - Xk) / ((Yn - Y30) * (Yn - Y30) - (Yk - Y30) * (Yk - Y30));
    // K3 is shown here and once more below, as the program writes it: a panel
    // that follows the writes sees both, so neither is dropped.
    writeField(p, field::K3, m.K3.v);
    Y2p = Yn - 0.01;
    X2p = (Y2p - Y30) * m.K3 * (Y2p - Y30) + m.X30;
  }
  Real DY = Y2p - Yn;
  Real DX = X2p - Xn;
  m.fi3 = atan(DY / DX);
  m.fiV3 = m.fi3;
  writeField(p, field::K3, m.K3.v);
}

Real ArcPolarAngle(const Model& m, Real px, Real py) {
  Real Pi = m.Pi;
  Real angle = Pi / 2;
  if (m.Y40 > py) angle = Pi * 3 / 2;
  if (m.X40 != px) {
    Real a = atan(abs((m.Y40 - py) / (m.X40 - px)));
    if (m.Y40 >= py && px > m.X40)
      angle = Pi * 2 - a;
    else if (m.Y40 >= py)
      angle = Pi + a;
    else if (px < m.X40)
      angle = Pi - a;
    else
      angle = a;
  }
  return angle;
}

namespace {

// Arc through both points with the centre abscissa X40 given: the centre is the
// point of the perpendicular bisector of the two points at that abscissa.
void arcWithGivenCentre(Model& m) {
  Real Xn = m.Xn, Yn = m.Yn, Xk = m.Xk, Yk = m.Yk, X40 = m.X40, Pi = m.Pi;
  if (m.Yn == m.Yk) throw GuideRefusal{MessageId::ArcLevel};
  if (abs(X40 - (Xn + Xk) / 2) <= 0.00009) throw GuideRefusal{MessageId::ArcMiddle};
  m.Y40 = (Yk * Yk - Yn * Yn + Xk * Xk - Xn * Xn - 2 * X40 * (Xk - Xn)) / 2 / (Yk - Yn);
  m.R4 = sqrt((X40 - Xn) * (X40 - Xn) + (m.Y40 - Yn) * (m.Y40 - Yn));
  m.fiN4 = ArcPolarAngle(m, m.Xn, m.Yn);
  m.fiK4 = ArcPolarAngle(m, m.Xk, m.Yk);
  m.fiA4 = m.fiN4;
  m.fiB4 = m.fiK4;
  if (m.fiA4 >= m.fiB4) {
    m.fiA4 = m.fiK4;
    m.fiB4 = m.fiN4;
    if ((Xn + Xk) / 2 > m.X40 && m.fiB4 >= Pi * 3 / 2) m.fiB4 -= Pi * 2;
  }
}

// Standard arc: centre at the height of the start point, which is then the
// leftmost point of the circle (vertical tangent at the start).
void standardArc(Model& m) {
  Real Xn = m.Xn, Xk = m.Xk, Pi = m.Pi;
  Real DX = Xk - Xn;
  Real DY = m.Yn - m.Yk;
  m.X40 = (DY * DY + Xk * Xk - Xn * Xn) / 2 / DX;
  m.Y40 = m.Yn;
  m.R4 = m.X40 - Xn;
  m.fiN4 = m.Pi;
  m.fiA4 = m.Pi;
  m.fiB4 = Pi * 3 / 2;
  if (m.X40 != m.Xk) {
    Real a = atan(abs((m.Y40 - m.Yk) / (m.X40 - Xk)));
    m.fiB4 = Pi + a;
    if (m.Xk > m.X40) m.fiB4 = Pi * 2 - a;
  }
}

}  // namespace

void SetUpArc(Model& m, Panel& p) {
  if (p.checked(kArcCentreGiven)) {
    arcWithGivenCentre(m);
  } else {
    standardArc(m);
  }
  // Start inclination for the speed split, -Pi/2..Pi/2: the tangent is normal to the radius.
  Real Pi = m.Pi;
  Real fiV4 = m.fiN4;
  if (fiV4 < Pi) fiV4 -= Pi / 2;
  if (fiV4 >= Pi) fiV4 -= Pi * 3 / 2;
  m.fiV4 = fiV4;
  writeField(p, field::R4, m.R4.v);
}

}  // namespace kalvo
