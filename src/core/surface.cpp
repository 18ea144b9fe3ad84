/*
 * Checks the numbers of each drawing call and then hands them to the virtual hook that does the
 * work. All checks of a call come before its hook, so a refused call throws with nothing drawn and
 * the stored scale unchanged. The recording surface implements the hooks by counting calls and,
 * when asked, keeping them.
 */
#include "core/surface.h"

#include <cmath>
#include <limits>

#include "core/fault.h"

namespace kalvo {

namespace {

// Coordinates are single-precision numbers: a value beyond their range cannot be
// mapped. Everything else is mapped, however far outside the picture it lies, and
// clipped by the implementation.
void checkMappable(double v) {
  // NaN needs the first test, since comparing it with the limit gives false; 1e39 is finite as a
  // double but beyond float's roughly 3.4e38, so the second refuses it.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    throw Fault(FaultKind::Drawing, "coordinate cannot be mapped");
}

}  // namespace

void Surface::setScale(double left, double top, double right, double bottom) {
  for (double v : {left, top, right, bottom}) checkMappable(v);
  if (left == right || top == bottom) throw Fault(FaultKind::Drawing, "empty scale");
  // Stored before the hook runs, so scale() already gives the new corners inside doScale.
  m_scale = UserRect{left, top, right, bottom};
  doScale(m_scale);
}

void Surface::line(double x1, double y1, double x2, double y2, Rgb colour) {
  checkMappable(x1);
  checkMappable(y1);
  checkMappable(x2);
  checkMappable(y2);
  doLine(x1, y1, x2, y2, colour);
}

void Surface::point(double x, double y, Rgb colour) {
  checkMappable(x);
  checkMappable(y);
  doPoint(x, y, colour);
}

void Surface::circle(double cx, double cy, double r, Rgb colour) {
  checkMappable(cx);
  checkMappable(cy);
  checkMappable(r);
  doArc(cx, cy, r, 0, 0, true, colour);
}

void Surface::arc(double cx, double cy, double r, double a1, double a2, Rgb colour) {
  checkMappable(cx);
  checkMappable(cy);
  checkMappable(r);
  // Angles are not coordinates, so they need only be finite; the float limit is not applied.
  if (!std::isfinite(a1) || !std::isfinite(a2)) throw Fault(FaultKind::Drawing, "arc angle");
  doArc(cx, cy, r, a1, a2, false, colour);
}

void Surface::clear() { doClear(); }

void RecordingSurface::doScale(const UserRect& r) {
  ++m_counts.scale;
  keep({Kind::Scale, r.left, r.top, r.right, r.bottom});
}
void RecordingSurface::doLine(double x1, double y1, double x2, double y2, Rgb colour) {
  ++m_counts.line;
  keep({Kind::Line, x1, y1, x2, y2, 0, 0, true, colour});
}
void RecordingSurface::doPoint(double x, double y, Rgb colour) {
  ++m_counts.point;
  keep({Kind::Point, x, y, 0, 0, 0, 0, true, colour});
}
void RecordingSurface::doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) {
  // Arcs and whole circles share this counter and kind; the full flag tells them apart.
  ++m_counts.circle;
  keep({Kind::Circle, cx, cy, r, 0, a1, a2, full, colour});
}
void RecordingSurface::doClear() {
  ++m_counts.clear;
  keep({Kind::Clear});
}

}  // namespace kalvo
