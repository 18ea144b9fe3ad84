#pragma once
// The physics of a step called with the window's switches read at the call, as
// the tests call it: the program reads them once for a step (run_config.h) and
// hands them on, and a fault is reported by the step (MakeStep).
#include "core/dynamics/diffur.h"
#include "core/dynamics/guide_reaction.h"
#include "core/fault.h"
#include "core/integration/measurements.h"
#include "core/messages.h"
#include "core/model.h"
#include "core/panel.h"
#include "core/run_config.h"

namespace kalvo::testing {

// The right-hand side (RightHandSide) with the switches of p; a fault ends the
// call: stepping off, "Ошибка решения уравнений", and false, with DSv
// incomplete.
inline bool Diffur1(Model& m, Panel& p, StateVec& DSv) {
  try {
    RightHandSide(m, ReadPhysicsConfig(m, p), DSv);
    return true;
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::SolveFailure);
    return false;
  }
}

// The guides' constants with the line's trigonometry formed from fi1 as it
// stands, not as the start formed it.
inline GuideConstants formedNow(const Model& m, bool rotatedParabola) {
  return {rotatedParabola, FormLineTrigonometry(m.fi1)};
}

// Guide i's deviation with the parabola's variant of p.
inline void GuideDeviation(Model& m, const Panel& p, int i, Real X, Real Y) {
  kalvo::GuideDeviation(m, formedNow(m, p.checked(kRotatedParabola)), i, X, Y);
}

// Guide i's reaction (which does not look at the parabola's variant).
inline void GuideReaction(Model& m, int i) { kalvo::GuideReaction(m, formedNow(m, false), i); }

// Whether trajectory i meets the end condition chosen in "Tmax " of p.
inline bool EndConditionHolds(const Model& m, const Panel& p, int i) {
  return kalvo::EndConditionHolds(m, ReadMeasureConfig(p).end, i);
}

}  // namespace kalvo::testing
