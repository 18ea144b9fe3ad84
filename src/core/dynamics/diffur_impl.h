#pragma once
// The definition of diffur.h's template, for the files that instantiate it
// alone: diffur.cpp for Real and, through physics_step_impl.h, the step's
// two instantiations (integration/physics_step.cpp for Real,
// integration/unchecked_physics_step.cpp for double, compiled with the options
// the unchecked step needs; no other file may instantiate it for double).
#include "core/dynamics/diffur.h"
#include "core/dynamics/field.h"
#include "core/dynamics/field_impl.h"
#include "core/dynamics/guide_reaction.h"
#include "core/dynamics/guide_reaction_impl.h"
#include "core/fault.h"
#include "core/run_config.h"

namespace kalvo {

namespace diffur_detail {

// The cycloid's arch hangs below its rolling line Y20 between its two cusps at
// X20 and X20 + 2·Pi·R2, where its tangent is vertical; the guide's model, the
// curve point on the ray from the chord's middle, holds below that line. A body
// carried up past a cusp, above the line and outside the cusps, has left the
// guide: the model would mirror it back under the line and feed it energy it
// never had. It stops there, as a landed body does. (At a cusp the start point
// itself may lie a deformation above the line, but inside the arch.)
template <class R>
void stopBeyondTheCusps(ModelOf<R>& m, const PhysicsConfigOf<R>& c) {
  if (!c.takesPart[2] || m.Active[2] == 0) return;
  const R X2 = X(m.Sv, 2), Y2 = Y(m.Sv, 2);
  if (!(Y2 > m.Y20) || (X2 >= m.X20 && X2 <= m.X20 + m.Pi * 2 * m.R2)) return;
  VX(m.Sv, 2) = 0;
  VY(m.Sv, 2) = 0;
  m.Active[2] = 0;
}

// Unpacks the state of every trajectory and, in the plane field, lets those at or
// below −0.99·Rz land on the plane through the centre of mass 2.
template <class R>
void unpackAndLand(ModelOf<R>& m, bool plane) {
  for (int i = 1; i <= 5; ++i) {
    m.Xt[i] = X(m.Sv, i);
    m.Yt[i] = Y(m.Sv, i);
    m.VXt[i] = VX(m.Sv, i);
    m.VYt[i] = VY(m.Sv, i);
    m.FX[i] = 0;
    m.FY[i] = 0;
    if (plane && -0.99 * m.Rz >= m.Yt[i]) {
      Y(m.Sv, i) = -m.Rz;
      VX(m.Sv, i) = 0;
      VY(m.Sv, i) = 0;
      m.Active[i] = 0;
    }
  }
}

// In the spherical field under a law that falls with distance ("--") the pull
// has no bound at the centre of mass 2: a body that falls on towards it gains
// ever more speed in ever fewer steps and flies off with energy it never had
// (the default free fall passed 1.45 km from the centre after 896 s and left
// with 1.7·10¹² J of its 88 J). It lands as in the plane field, at the same
// depth: within 0.01·Rz of the centre (the plane field's −0.99·Rz is 0.01·Rz
// above the plane through the centre), where it rests, V = 0, Active = 0, for
// the rest of the run. As there, for all five trajectories, switched on or not.
// The const law and the laws growing with distance ("+", a pull as of a thread,
// which a body passes through) have no such point. The test is in plain
// doubles: it decides and never faults.
template <class R>
void landAtTheCentre(ModelOf<R>& m, const FieldLaw& law) {
  if (law.plane || law.constant || !law.falling) return;
  const double near = 0.01 * double(m.Rz);
  for (int i = 1; i <= 5; ++i) {
    if (m.Active[i] == 0) continue;
    const double x = double(X(m.Sv, i)), y = double(Y(m.Sv, i)) + double(m.Rz);
    if (!(x * x + y * y <= near * near)) continue;
    VX(m.Sv, i) = 0;
    VY(m.Sv, i) = 0;
    m.Active[i] = 0;
  }
}

template <class R>
void storeField(ModelOf<R>& m, int i, const FieldAtOf<R>& f) {
  m.LR[i] = f.LR;
  m.Fm[i] = f.Fm;
  m.Fq[i] = f.Fq;
}

// While "m3, q3" is on, mass 3 adds its pull and its distance and attractions
// take the place of those of mass 2.
template <class R>
void addMass3(ModelOf<R>& m, const PhysicsConfigOf<R>& c, int i) {
  if (!c.mass3) return;
  FieldAtOf<R> f3 = Mass3Force(m, m.Xt[i], m.Yt[i]);
  m.FX[i] += f3.FX;
  m.FY[i] += f3.FY;
  storeField(m, i, f3);
}

template <class R>
void guidedForce(ModelOf<R>& m, const PhysicsConfigOf<R>& c, int i) {
  GuideDeviation(m, c.guides, i, m.Xt[i], m.Yt[i]);
  FieldAtOf<R> f = FieldForce(m, c.law, m.Xt[i], m.Yt[i]);
  m.FX[i] = f.FX;
  m.FY[i] = f.FY;
  storeField(m, i, f);
  GuideReaction(m, c.guides, i);
  m.FX[i] = m.FX[i] + m.RX[i] - m.Kj * m.VXt[i] + c.external.Fx;
  m.FY[i] = m.FY[i] + m.RY[i] - m.Kj * m.VYt[i] + c.external.Fy;
  addMass3(m, c, i);
}

template <class R>
void freeForce(ModelOf<R>& m, const PhysicsConfigOf<R>& c) {
  FieldAtOf<R> f = FieldForce(m, c.law, m.Xt[5], m.Yt[5]);
  storeField(m, 5, f);
  m.FX[5] = m.FXf - m.Kj * m.VXt[5] + c.external.Fx;
  m.FY[5] = m.FYf - m.Kj * m.VYt[5] + c.external.Fy;
  addMass3(m, c, 5);
}

template <class R>
void derivatives(const ModelOf<R>& m, StateVecOf<R>& DSv) {
  // From Sv after landing, so a landed trajectory has zero position derivatives.
  for (int i = 1; i <= 5; ++i) {
    X(DSv, i) = VX(m.Sv, i);
    Y(DSv, i) = VY(m.Sv, i);
  }
  for (int i = 1; i <= 5; ++i) {
    VX(DSv, i) = m.FX[i] / m.m1;
    VY(DSv, i) = m.FY[i] / m.m1;
  }
}

}  // namespace diffur_detail

template <class R>
void RightHandSide(ModelOf<R>& m, const PhysicsConfigOf<R>& c, StateVecOf<R>& DSv) {
  diffur_detail::stopBeyondTheCusps(m, c);
  diffur_detail::unpackAndLand(m, c.law.plane);
  diffur_detail::landAtTheCentre(m, c.law);
  for (int i = 1; i <= 5; ++i) {
    if (!c.takesPart[i] || m.Active[i] == 0) continue;
    if (i <= 4)
      diffur_detail::guidedForce(m, c, i);
    else
      diffur_detail::freeForce(m, c);
  }
  diffur_detail::derivatives(m, DSv);
}

}  // namespace kalvo
