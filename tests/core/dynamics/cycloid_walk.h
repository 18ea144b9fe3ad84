#pragma once
// The cycloid search walked literally, as its rule reads: from the start value
// in m.fi2, one step of Dfi at a time towards the ray through mass 1, until the
// direction fiC2 from the curve point to C lies within Dfi of fiM2. It costs
// one sine, cosine and arctangent per step and never ends once Dfi is below the
// spacing of doubles: the reference the tests compare FindCycloidPoint with, and
// the benchmark's, never the program's.
#include <cstdint>

#include "core/dynamics/cycloid_search.h"
#include "core/fault.h"
#include "core/model.h"

namespace kalvo::testing {

// The walk for at most maxSteps steps (a Fault beyond), leaving fi2, X2f, Y2f,
// DXC2, DYC2 and fiC2 of the step it stops at and Dfi; the number of steps it
// took.
inline int64_t walkCycloidLiterally(Model& m, int64_t maxSteps) {
  for (int64_t n = 0;; ++n) {
    Real sinFi, cosFi;
    sincos(m.fi2, sinFi, cosFi);
    m.X2f = (m.fi2 - sinFi) * m.R2 + m.X20;
    m.Y2f = m.Y20 - (Real(1) - cosFi) * m.R2;
    m.DXC2 = m.Pi * m.R2 + m.X20 - m.X2f;
    m.DYC2 = m.Y20 - m.Y2f;
    // Straight below C the ray has no slope: fiC2 stays the previous step's.
    if (m.DXC2 != 0) {
      m.fiC2 = abs(atan(m.DYC2 / m.DXC2));
      if (m.Pi * m.R2 + m.X20 < m.X2f) m.fiC2 = m.Pi - m.fiC2;  // the far half of the arch
    }
    m.Dfi = CycloidSearchStep(m);
    if (abs(m.fiC2 - m.fiM2) < m.Dfi) return n;
    if (n >= maxSteps) throw Fault(FaultKind::InvalidOperation, "the walk has not ended");
    m.fi2 = m.fi2 - sgn(m.fiC2 - m.fiM2) * m.Dfi;
  }
}

}  // namespace kalvo::testing
