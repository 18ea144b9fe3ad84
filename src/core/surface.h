#pragma once
// A picture of the main window as the model sees it: a user coordinate system set
// by its upper-left and lower-right corners (y grows upwards), lines, single points,
// circles and arcs, and clearing. Whatever falls outside the picture is clipped by
// the implementation without notice; only a coordinate or radius that is not a
// finite single-precision number makes the call throw a Fault of kind Drawing,
// which the caller turns into its own message.
#include <cstdint>
#include <vector>

#include "core/fault.h"

namespace kalvo {

// 24-bit colour, red in the low byte.
using Rgb = uint32_t;
constexpr Rgb rgb(int r, int g, int b) {
  return static_cast<Rgb>(r) | (static_cast<Rgb>(g) << 8) | (static_cast<Rgb>(b) << 16);
}
inline constexpr Rgb kInk = 1;  // red 1, green 0, blue 0: the program's black
inline constexpr Rgb kGridGrey = rgb(200, 200, 200);

struct UserRect {
  double left = 0, top = 0, right = 1, bottom = -1;
};

class Surface {
 public:
  virtual ~Surface() = default;

  void setScale(double left, double top, double right, double bottom);
  void line(double x1, double y1, double x2, double y2, Rgb colour);
  void point(double x, double y, Rgb colour);
  void circle(double cx, double cy, double r, Rgb colour);
  // Arc counter-clockwise from angle a1 to a2 (radians from the +x axis); a negative
  // angle stands for its absolute value and also draws the radius to that end.
  void arc(double cx, double cy, double r, double a1, double a2, Rgb colour);
  void clear();

  // The same for the model's checked numbers, which leave the check here.
  void line(Real x1, Real y1, Real x2, Real y2, Rgb colour) { line(x1.v, y1.v, x2.v, y2.v, colour); }
  void point(Real x, Real y, Rgb colour) { point(x.v, y.v, colour); }
  void circle(Real cx, Real cy, Real r, Rgb colour) { circle(cx.v, cy.v, r.v, colour); }
  void arc(Real cx, Real cy, Real r, Real a1, Real a2, Rgb colour) { arc(cx.v, cy.v, r.v, a1.v, a2.v, colour); }

  const UserRect& scale() const { return m_scale; }

  // How a shown picture draws the calls that follow, beyond the colour they are
  // made in: each guide of the preview in its trajectory's colour, the second
  // curve of a pair of channels lighter. The calls and their colours stay what
  // they are; a surface that only records ignores it.
  struct Tint {
    enum Kind : uint8_t { AsDrawn, Colour, Lighter } kind = AsDrawn;
    Rgb colour = 0;  // for Colour
  };
  void setTint(Tint t) { doTint(t); }

 protected:
  // Called with coordinates already checked to be mappable.
  virtual void doScale(const UserRect& r) = 0;
  virtual void doLine(double x1, double y1, double x2, double y2, Rgb colour) = 0;
  virtual void doPoint(double x, double y, Rgb colour) = 0;
  virtual void doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) = 0;
  virtual void doClear() = 0;
  virtual void doTint(const Tint&) {}

 private:
  UserRect m_scale;
};

// A tint for the calls made while it lives; a fault thrown out of them leaves
// the surface as drawn again.
class TintScope {
 public:
  TintScope(Surface& s, Surface::Tint t) : m_surface(s) { s.setTint(t); }
  ~TintScope() { m_surface.setTint({}); }
  TintScope(const TintScope&) = delete;
  TintScope& operator=(const TintScope&) = delete;

 private:
  Surface& m_surface;
};

// Counts the calls and, when asked, records them: the surface of tests and of
// the window-free runner.
class RecordingSurface : public Surface {
 public:
  enum class Kind { Clear, Scale, Line, Point, Circle };
  struct Call {
    Kind kind;
    double a = 0, b = 0, c = 0, d = 0;  // line: x1 y1 x2 y2; point: x y; circle: cx cy r; scale: l t r b
    double start = 0, end = 0;          // arc angles (circle only)
    bool full = true;                   // circle without angles
    Rgb colour = 0;
  };
  struct Counts {
    long clear = 0, scale = 0, line = 0, point = 0, circle = 0;
  };

  explicit RecordingSurface(bool keepCalls = false) : m_keep(keepCalls) {}
  const Counts& counts() const { return m_counts; }
  const std::vector<Call>& calls() const { return m_calls; }
  void forgetCalls() { m_calls.clear(); }

 protected:
  void doScale(const UserRect& r) override;
  void doLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void doPoint(double x, double y, Rgb colour) override;
  void doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) override;
  void doClear() override;

 private:
  void keep(const Call& c) {
    if (m_keep) m_calls.push_back(c);
  }
  bool m_keep;
  Counts m_counts;
  std::vector<Call> m_calls;
};

}  // namespace kalvo
