/*
 * Flattens each drawing call into eight doubles appended to one buffer, leaving out the calls a
 * repeated run has already made.
 */
#include "web_surface.h"

namespace kalvo {

void WebSurface::put(Kind k, double a, double b, double c, double d, double e, double f, Rgb colour) {
  // Skipped calls count too, so callsMade() can serve as the next run's skip count.
  ++m_made;
  if (m_skip > 0) {
    --m_skip;
    return;
  }
  m_calls.insert(m_calls.end(), {double(k), a, b, c, d, e, f, double(colour)});
}

void WebSurface::doScale(const UserRect& r) { put(Scale, r.left, r.top, r.right, r.bottom); }

void WebSurface::doLine(double x1, double y1, double x2, double y2, Rgb colour) {
  put(Line, x1, y1, x2, y2, 0, 0, colour);
}

void WebSurface::doPoint(double x, double y, Rgb colour) { put(Point, x, y, 0, 0, 0, 0, colour); }

void WebSurface::doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) {
  put(Arc, cx, cy, r, a1, a2, full ? 1 : 0, colour);
}

// A clearing makes everything before it moot: the script need not draw it.
void WebSurface::doClear() {
  // A clearing about to be skipped must not empty the buffer, which may hold calls drawn after it.
  if (m_skip == 0) m_calls.clear();
  put(Clear);
}

void WebSurface::doTint(const Tint& t) { put(TintCall, double(t.kind), 0, 0, 0, 0, 0, t.colour); }

}  // namespace kalvo
