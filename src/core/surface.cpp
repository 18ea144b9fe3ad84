#include "core/surface.h"

#include <cmath>
#include <limits>

#include "core/fault.h"

namespace kalvo {

namespace {

// A coordinate is mappable when it is a single-precision number and lies within a
// million picture widths of the picture: beyond that the pixel position would
// leave the range of the window system's integer coordinates.
constexpr double kMaxWidths = 1e6;

void checkAgainst(double v, double lo, double hi) {
  double width = std::fabs(hi - lo);
  double centre = (lo + hi) / 2;
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max() ||
      std::fabs(v - centre) > kMaxWidths * width)
    throw Fault(FaultKind::Drawing, "coordinate cannot be mapped");
}

}  // namespace

void Surface::checkX(double x) const { checkAgainst(x, m_scale.left, m_scale.right); }
void Surface::checkY(double y) const { checkAgainst(y, m_scale.bottom, m_scale.top); }
void Surface::checkLength(double r) const {
  checkAgainst(r, 0, std::fabs(m_scale.right - m_scale.left));
}

void Surface::setScale(double left, double top, double right, double bottom) {
  for (double v : {left, top, right, bottom})
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      throw Fault(FaultKind::Drawing, "scale cannot be mapped");
  if (left == right || top == bottom) throw Fault(FaultKind::Drawing, "empty scale");
  m_scale = UserRect{left, top, right, bottom};
  doScale(m_scale);
}

void Surface::line(double x1, double y1, double x2, double y2, Rgb colour) {
  checkX(x1); checkY(y1); checkX(x2); checkY(y2);
  doLine(x1, y1, x2, y2, colour);
}

void Surface::point(double x, double y, Rgb colour) {
  checkX(x); checkY(y);
  doPoint(x, y, colour);
}

void Surface::circle(double cx, double cy, double r, Rgb colour) {
  checkX(cx); checkY(cy); checkLength(r);
  doArc(cx, cy, r, 0, 0, true, colour);
}

void Surface::arc(double cx, double cy, double r, double a1, double a2, Rgb colour) {
  checkX(cx); checkY(cy); checkLength(r);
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
  ++m_counts.circle;
  keep({Kind::Circle, cx, cy, r, 0, a1, a2, full, colour});
}
void RecordingSurface::doClear() {
  ++m_counts.clear;
  keep({Kind::Clear});
}

}  // namespace kalvo
