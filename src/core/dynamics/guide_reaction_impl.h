#pragma once
// The definitions of guide_reaction.h's templates, for the files that instantiate them
// alone: guide_reaction.cpp for Real and, through physics_step_impl.h, the step's
// two instantiations (integration/physics_step.cpp for Real,
// integration/unchecked_physics_step.cpp for double, compiled with the options
// the unchecked step needs; no other file may instantiate them for double).
#include "core/dynamics/cycloid_search.h"
#include "core/dynamics/cycloid_search_impl.h"
#include "core/dynamics/guide_reaction.h"
#include "core/fault.h"

namespace kalvo {

namespace guide_reaction_detail {

// ---- line (trajectory 1) ----

template <class R>
void lineDeviation(ModelOf<R>& m, const GuideConstantsOf<R>& g, R X, R Y) {
  R fi1 = m.fi1;
  if (fi1 == 0) {  // horizontal line at the height of the start point
    m.DX = 0;
    m.DY = m.Yn - Y;
    m.Dev[1] = abs(m.DY);
    return;
  }
  // The line through (Xk, Yk): Xg at the height of mass 1, Yg at its abscissa.
  m.Xg = (Y - m.Yk) * g.line.cosFi1 / g.line.sinFi1 + m.Xk;
  m.Yg = (X - m.Xg) * g.line.tanFi1 + Y;
  m.DX = m.Xg - X;
  m.DY = m.Yg - Y;
  m.DXY = sqrt(m.DX * m.DX + m.DY * m.DY);
  // The altitude on the hypotenuse of the triangle is the distance to the line.
  if (m.DXY != 0) m.Dev[1] = abs(m.DX * m.DY / m.DXY);
}

// ---- cycloid (trajectory 2) ----

// The curve point at the rolling angle fi.
template <class R>
void cyclePoint(const ModelOf<R>& m, R fi, R& X, R& Y) {
  R sinFi = 0, cosFi = 0;
  sincos(fi, sinFi, cosFi);
  X = (fi - sinFi) * m.R2 + m.X20;
  Y = m.Y20 - (1 - cosFi) * m.R2;
}

template <class R>
void cycloidDeviation(ModelOf<R>& m, R X, R Y) {
  R Pi = m.Pi, R2 = m.R2, X20 = m.X20;
  // The ray from mass 1 to C, the middle of the arch's chord on the rolling line.
  m.DX = Pi * R2 - X + X20;
  m.DY = m.Y20 - Y;
  m.LC = sqrt(m.DX * m.DX + m.DY * m.DY);
  // Above the rolling line the absolute value mirrors the ray into the lower half.
  if (m.DX != 0) m.fiM2 = abs(atan(m.DY / m.DX));
  if (Pi * R2 + X20 < X) m.fiM2 = Pi - m.fiM2;

  // The previous point is the search's estimate; the ray spares it a sine and
  // cosine of its direction.
  CycloidSearchHint hint{double(m.fi2), double(m.X2f), double(m.Y2f)};
  if (m.DX != 0) {
    hint.DX = double(m.DX);
    hint.DY = double(m.DY);
    hint.LC = double(m.LC);
  }
  m.fi2 = CycloidSearchStart(m, double(m.fiM2));
  FindCycloidPoint(m, hint);

  // Tangent by the chord over ±0.01 rad about the point found. Dfi, the search
  // step, is left holding that half-width: a model item as the program leaves
  // it, so it stays in Dfi and is not made a local.
  m.Dfi = 0.01;
  cyclePoint(m, m.fi2 + m.Dfi, m.X2p, m.Y2p);
  cyclePoint(m, m.fi2 - m.Dfi, m.X2m, m.Y2m);
  m.DX = m.X2p - m.X2m;
  m.DY = m.Y2p - m.Y2m;
  if (m.DX != 0) m.fiT2 = atan(m.DY / m.DX);

  // The radial excess of mass 1 beyond the curve, seen from C, turned into a
  // distance across the tangent; positive outside the arch.
  m.LC2 = sqrt(m.DXC2 * m.DXC2 + m.DYC2 * m.DYC2);
  m.Dev[2] = (m.LC - m.LC2) * sin(m.fiM2 - m.fiT2);
}

// ---- parabola (trajectory 3) ----

// Near mass 1 the parabola is replaced by the secant through its horizontal
// projection (Xg, Y) and its vertical projection (X, Yg).
template <class R>
void parabolaSecant(ModelOf<R>& m, R X, R Y) {
  m.DX = m.Xg - X;
  m.DY = m.Yg - Y;
  if (m.DX != 0) m.fi3 = -atan(m.DY / m.DX);
  m.DXY = sqrt(m.DX * m.DX + m.DY * m.DY);
  if (m.DXY != 0) m.Dev[3] = abs(m.DX * m.DY / m.DXY);
}

// X = X30 + K3·(Y30 − Y)²: Yg on the lower branch, the vertex height left of it.
template <class R>
void standardParabola(ModelOf<R>& m, R X, R Y) {
  R X30 = m.X30, Y30 = m.Y30;
  m.Xg = (Y - Y30) * m.K3 * (Y - Y30) + X30;
  m.Q3 = 0;
  if (X >= X30) m.Q3 = sqrt((X - X30) / m.K3);
  m.Yg = Y30 - m.Q3;
  parabolaSecant(m, X, Y);
}

// Near the vertex of Y = Y30 + K3·(X30 − X)² the secant degenerates; a circle
// centred on the axis at (X30, YC3) takes its place. It is fixed at the first
// entry into the zone in a run, on the normal of the local guide line through
// mass 1, and used on every later entry too.
template <class R>
void vertexCircle(ModelOf<R>& m, R X, R Y) {
  R X30 = m.X30;
  if (m.Circ3 <= 0.5) {
    m.Circ3 = 1;
    m.R3 = (X30 - X) / abs(sin(m.fi3)) - m.Dev[3];
    m.YC3 = (m.R3 + m.Dev[3]) * cos(m.fi3) + Y;
  }
  R dYC = m.YC3 - Y;
  m.fi3 = atan((X - X30) / dYC);
  m.LC = sqrt((X - X30) * (X - X30) + dYC * dYC);
  R excess = m.LC - m.R3;
  m.Dev[3] = abs(excess);
  // Signs that make the line form act along the radius, towards the circle.
  m.DX = sgn(excess);
  m.DY = sgn(excess);
  if (X > X30) m.DX = sgn(m.R3 - m.LC);
}

template <class R>
void rotatedParabola(ModelOf<R>& m, R X, R Y) {
  R X30 = m.X30, Y30 = m.Y30;
  // The vertex zone is 15 deformations high, with the Dev of the previous
  // evaluation: this one's is not known yet.
  if (Y - Y30 - 15 * m.Dev[3] <= 0) {
    vertexCircle(m, X, Y);
    return;
  }
  m.Yg = (X - X30) * m.K3 * (X - X30) + Y30;
  m.Q3 = sqrt((Y - Y30) / m.K3);
  m.Xg = X >= X30 ? X30 + m.Q3 : X30 - m.Q3;
  parabolaSecant(m, X, Y);
}

// ---- arc (trajectory 4) ----

template <class R>
void arcDeviation(ModelOf<R>& m, R X, R Y) {
  R Pi = m.Pi, X40 = m.X40, Y40 = m.Y40;
  // Polar angle of mass 1 about the centre, in (0, 2Pi].
  R fi4 = Pi / 2;
  m.DX = X40 - X;
  m.DY = Y40 - Y;
  if (Y40 > Y) fi4 = 3 * Pi / 2;
  if (m.DX != 0) {
    fi4 = atan(abs(m.DY / m.DX));
    if (Y40 >= Y) {
      fi4 = X > X40 ? 2 * Pi - fi4 : Pi + fi4;
    } else if (X < X40) {
      fi4 = Pi - fi4;
    }
  }
  m.fi4 = fi4;
  m.LC = sqrt(m.DX * m.DX + m.DY * m.DY);
  m.Dev[4] = m.LC - m.R4;
}

// ---- the three forms of reaction ----

// Line and parabola: C1·Dev + Kj1·VR1 along the normal of the local line a,
// turned towards the line by the offsets; 0 exactly on the line.
//
// Deliberate, keep it: the damping's x part is signed |sin a|·sgn(DX), the
// elastic part's −sin a·sgn(DY). Where DX, DY are the offsets to one straight
// line (DX = −DY/tan a) the two agree; elsewhere they need not (DX = 0 with
// the previous angle a, the signs the vertex circle sets). Writing the damping
// like the elastic part changes the numbers.
template <class R>
void lineForm(ModelOf<R>& m, int i, R sinA, R cosA) {
  R damping = m.Kj1 * m.VR1[i];
  R sDX = sgn(m.DX), sDY = sgn(m.DY);
  m.RX[i] = damping * abs(sinA) * sDX - m.FC1 * sinA * sDY;
  m.RY[i] = damping * cosA * sDY + m.FC1 * cosA * sDY;
}

// Cycloid: along the normal (−sin t, cos t) of the tangent t.
template <class R>
void normalForm(ModelOf<R>& m, int i, R t) {
  R F = m.Kj1 * m.VR1[i] + m.FC1;
  R sinT = 0, cosT = 0;
  sincos(t, sinT, cosT);
  m.RX[i] = -F * sinT;
  m.RY[i] = F * cosT;
}

// Arc: along the radius at the polar angle p, towards the centre for Dev > 0.
template <class R>
void radialForm(ModelOf<R>& m, int i, R p) {
  R F = m.Kj1 * m.VR1[i] + m.FC1;
  R sinP = 0, cosP = 0;
  sincos(p, sinP, cosP);
  m.RX[i] = -F * cosP;
  m.RY[i] = -F * sinP;
}

}  // namespace guide_reaction_detail

template <class R>
void GuideDeviation(ModelOf<R>& m, const GuideConstantsOf<R>& g, int i, std::type_identity_t<R> X,
                    std::type_identity_t<R> Y) {
  switch (i) {
    case 1:
      guide_reaction_detail::lineDeviation(m, g, X, Y);
      break;
    case 2:
      guide_reaction_detail::cycloidDeviation(m, X, Y);
      break;
    case 3:
      if (g.rotatedParabola)
        guide_reaction_detail::rotatedParabola(m, X, Y);
      else
        guide_reaction_detail::standardParabola(m, X, Y);
      break;
    case 4:
      guide_reaction_detail::arcDeviation(m, X, Y);
      break;
    default:
      break;
  }
}

template <class R>
void GuideReaction(ModelOf<R>& m, const GuideConstantsOf<R>& g, int i) {
  m.FC1 = m.C1 * m.Dev[i];
  switch (i) {
    case 1:
      guide_reaction_detail::lineForm(m, i, g.line.sinFi1, g.line.cosFi1);
      break;
    case 2:
      guide_reaction_detail::normalForm(m, i, m.fiT2);
      break;
    case 3: {
      R sinFi3 = 0, cosFi3 = 0;
      sincos(m.fi3, sinFi3, cosFi3);
      guide_reaction_detail::lineForm(m, i, sinFi3, cosFi3);
      break;
    }
    case 4:
      guide_reaction_detail::radialForm(m, i, m.fi4);
      break;
    default:
      break;
  }
}

}  // namespace kalvo
