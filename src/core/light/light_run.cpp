#include "core/light/light_run.h"

#include <exception>

#include "core/fault.h"
#include "core/messages.h"
#include "core/integration/grids.h"
#include "core/light/layered_medium.h"
#include "core/light/rays.h"

namespace kalvo {

namespace {

// The trajectory view's own coordinates, the fixed scale Mx = 2 m/cm.
void setViewScale(Surface& s) { s.setScale(-5, 5, 5, -5); }

// Everything of a run that can fail on the user's input, done before anything is
// drawn or written: the three fields, the start geometry, the indices and whether
// the profile can be drawn (tried on a scratch picture with the view's scale). A
// fault leaves the model as it was.
void prepareRun(LightState& L, const Panel& p) {
  LightState next = L;
  next.Xn = readField(p, field::Xn);
  next.Xk = readField(p, field::Xk);
  next.Dn = readField(p, field::Dn);
  StartRays(next, next.Xn, next.Xk);
  BuildLayerIndices(next.K, p.checked(kAutoDn), p.selected(kDegree1) ? 1 : 2, next.Dn);
  RecordingSurface scratch;
  setViewScale(scratch);
  DrawIndexProfile(next.K, scratch);
  L = next;
}

// Ray 1's value, then ray 2's, for each read-out row.
template <class Value>
void writeRayPair(Panel& p, TextField field1, TextField field2, const LightState& L, Value value) {
  auto show = [&](TextField t, Real v) { writeField(p, t, v.v); };
  show(field1, value(L.Ray1));
  show(field2, value(L.Ray2));
}

// The read-outs under the trajectory view. A ray that has left shows its
// counter and the values stored for that ordinate; its speed and time keep their
// last values.
void writeLightReadouts(const LightState& L, Real Pi, Panel& p) {
  auto atLayer = [](const BoundaryValues& v, const Ray& r) { return v[boundaryIndex(r.Layer)]; };
  writeRayPair(p, field::outFm, field::outFq, L, [](const Ray& r) { return r.Layer; });
  writeRayPair(p, field::outFj1, field::Dfi, L, [&](const Ray& r) { return atLayer(r.Xc, r); });
  writeRayPair(p, field::outLmax, field::outEC1, L, [&](const Ray& r) { return atLayer(r.Fi, r) * 180 / Pi; });
  writeRayPair(p, field::outEv, field::outE, L, [&](const Ray& r) { return atLayer(r.SinFi, r); });
  writeRayPair(p, field::outEm, field::outE0, L, [](const Ray& r) { return r.Speed; });
  writeRayPair(p, field::outEq, field::outEj1, L, [](const Ray& r) { return r.Time; });
}

// Boundary by boundary until both rays have left, or the user declines to go on.
void traceRays(LightState& L, Real Pi, Panel& p) {
  do {
    StepRays(L, p.picture1());
    writeLightReadouts(L, Pi, p);
    if (!p.checked(kAutoPn) && !p.ask(MessageId::ContinueMotion)) return;
    MoveRayCounters(L);
  } while (RayInside(L.Ray1) || RayInside(L.Ray2));
}

}  // namespace

// The run never switches the mechanics experiment's timer: a paused experiment
// stays paused, a running one keeps running, and the mechanics Xn, Xk stay as
// they are.
void LightRun(Model& m, Panel& p) {
  try {
    prepareRun(m.light, p);
  } catch (const Fault&) {
    p.message(MessageId::BadInput);
    return;
  }
  LightState& L = m.light;
  try {
    // The grid and the profile cannot fail once prepareRun has passed.
    DrawViewGrid(p);
    for (Ray* r : {&L.Ray1, &L.Ray2}) {
      r->Dir = -1;
      r->Time = 0;
    }
    DrawIndexProfile(L.K, p.picture1());
    L.Ray1.Layer = 9;
    L.Ray2.Layer = 9;
    traceRays(L, m.Pi, p);
  } catch (const Fault& f) {
    p.message(f.kind() == FaultKind::Drawing ? MessageId::FarAbscissa : MessageId::LightStepFailure);
  } catch (const std::exception&) {
    p.message(MessageId::LightStepFailure);
  }
}

}  // namespace kalvo
