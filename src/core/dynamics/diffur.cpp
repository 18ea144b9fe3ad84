#include "core/dynamics/diffur.h"

#include "core/dynamics/field.h"
#include "core/dynamics/guide_reaction.h"
#include "core/fault.h"
#include "core/messages.h"
#include "core/run_config.h"

namespace kalvo {

namespace {

// The cycloid's arch hangs below its rolling line Y20 between its two cusps at
// X20 and X20 + 2·Pi·R2, where its tangent is vertical; the guide's model, the
// curve point on the ray from the chord's middle, holds below that line. A body
// carried up past a cusp, above the line and outside the cusps, has left the
// guide: the model would mirror it back under the line and feed it energy it
// never had. It stops there, as a landed body does. (At a cusp the start point
// itself may lie a deformation above the line, but inside the arch.)
void stopBeyondTheCusps(Model& m, const PhysicsConfig& c) {
  if (!c.takesPart[2] || m.Active[2] == 0) return;
  const Real X2 = X(m.Sv, 2), Y2 = Y(m.Sv, 2);
  if (!(Y2 > m.Y20) || (X2 >= m.X20 && X2 <= m.X20 + m.Pi * 2 * m.R2)) return;
  VX(m.Sv, 2) = 0;
  VY(m.Sv, 2) = 0;
  m.Active[2] = 0;
}

// Unpacks the state of every trajectory and, in the plane field, lets those at or
// below −0.99·Rz land on the plane through the centre of mass 2.
void unpackAndLand(Model& m, bool plane) {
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

void storeField(Model& m, int i, const FieldAt& f) {
  m.LR[i] = f.LR;
  m.Fm[i] = f.Fm;
  m.Fq[i] = f.Fq;
}

// While "m3, q3" is on, mass 3 adds its pull and its distance and attractions
// take the place of those of mass 2.
void addMass3(Model& m, const PhysicsConfig& c, int i) {
  if (!c.mass3) return;
  FieldAt f3 = Mass3Force(m, m.Xt[i], m.Yt[i]);
  m.FX[i] += f3.FX;
  m.FY[i] += f3.FY;
  storeField(m, i, f3);
}

void guidedForce(Model& m, const PhysicsConfig& c, int i, CycloidSearchMethod search) {
  GuideDeviation(m, c.guides, i, m.Xt[i], m.Yt[i], search);
  FieldAt f = FieldForce(m, c.law, m.Xt[i], m.Yt[i]);
  m.FX[i] = f.FX;
  m.FY[i] = f.FY;
  storeField(m, i, f);
  GuideReaction(m, c.guides, i);
  m.FX[i] = m.FX[i] + m.RX[i] - m.Kj * m.VXt[i] + c.external.Fx;
  m.FY[i] = m.FY[i] + m.RY[i] - m.Kj * m.VYt[i] + c.external.Fy;
  addMass3(m, c, i);
}

void freeForce(Model& m, const PhysicsConfig& c) {
  FieldAt f = FieldForce(m, c.law, m.Xt[5], m.Yt[5]);
  storeField(m, 5, f);
  m.FX[5] = m.FXf - m.Kj * m.VXt[5] + c.external.Fx;
  m.FY[5] = m.FYf - m.Kj * m.VYt[5] + c.external.Fy;
  addMass3(m, c, 5);
}

void derivatives(const Model& m, StateVec& DSv) {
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

}  // namespace

void RightHandSide(Model& m, const PhysicsConfig& c, StateVec& DSv, CycloidSearchMethod search) {
  stopBeyondTheCusps(m, c);
  unpackAndLand(m, c.law.plane);
  for (int i = 1; i <= 5; ++i) {
    if (!c.takesPart[i] || m.Active[i] == 0) continue;
    if (i <= 4)
      guidedForce(m, c, i, search);
    else
      freeForce(m, c);
  }
  derivatives(m, DSv);
}

bool Diffur1(Model& m, Panel& p, StateVec& DSv, CycloidSearchMethod search) {
  return Diffur1(m, p, ReadPhysicsConfig(m, p), DSv, search);
}

bool Diffur1(Model& m, Panel& p, const PhysicsConfig& c, StateVec& DSv, CycloidSearchMethod search) {
  try {
    RightHandSide(m, c, DSv, search);
    return true;
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::SolveFailure);
    return false;
  }
}

}  // namespace kalvo
