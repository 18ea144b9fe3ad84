#pragma once
// A picture of the page: the drawing calls recorded into a buffer that the
// page's script takes once an animation frame and draws on its canvas. The
// canvas keeps what was drawn, as the window's picture does; the buffer only
// holds the calls made since the script last took them.
#include <cstddef>
#include <vector>

#include "core/surface.h"

namespace kalvo {

class WebSurface : public Surface {
 public:
  // Each call is kStride numbers: its kind, up to six arguments, its colour.
  enum Kind { Clear = 0, Scale = 1, Line = 2, Point = 3, Arc = 4, TintCall = 5 };
  static constexpr size_t kStride = 8;

  const std::vector<double>& calls() const { return m_calls; }
  void forgetCalls() { m_calls.clear(); }

  // The calls an operation makes again when it is run anew with a question
  // answered: the first `n` it makes were drawn already and are left out.
  // The calls made are counted from here.
  void skipCalls(size_t n) {
    m_skip = n;
    m_made = 0;
  }
  size_t callsMade() const { return m_made; }

 protected:
  void doScale(const UserRect& r) override;
  void doLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void doPoint(double x, double y, Rgb colour) override;
  void doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) override;
  void doClear() override;
  void doTint(const Tint& t) override;

 private:
  void put(Kind k, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0, Rgb colour = 0);
  std::vector<double> m_calls;
  size_t m_skip = 0, m_made = 0;
};

}  // namespace kalvo
