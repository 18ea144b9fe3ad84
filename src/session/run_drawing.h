#pragma once
// A picture as the model draws into it, keeping what the current run has drawn
// so that a new scale typed during the run can draw the same run again.
//
// A run draws, after the grids and bodies of its start, only points (the trails
// and the oscillogram's channels) and the oscillogram's vertical arrival marks.
// Those are kept in the picture's coordinates from the run's start on; rescale()
// clears the picture, lets the caller draw what a start draws, and draws the kept
// calls again with x·fx and y·fy, as the new scale would have drawn them (a mark
// spans the picture at every value scale, so its ends keep their y). Memory stays
// bounded: when kMaxCalls are kept, every other point is dropped and from then on
// only every second one is kept, and so on; a trail of dense points stays a trail.
#include <functional>
#include <vector>

#include "core/surface.h"

namespace kalvo {

class RunDrawing : public Surface {
 public:
  explicit RunDrawing(Surface& target) : m_target(target) {}

  // From now on the calls are kept, those of an earlier run forgotten.
  void beginRun();
  bool keepsRun() const { return m_keeping; }
  // Clears, calls `start` to draw what a start draws (through this surface or
  // the target), then the run's calls rescaled. A kept call that the new scale
  // cannot map is left out.
  void rescale(double fx, double fy, const std::function<void()>& start);

  static constexpr size_t kMaxCalls = 1 << 17;  // 5 MiB
  size_t keptCalls() const { return m_calls.size(); }

 protected:
  void doScale(const UserRect& r) override;
  void doLine(double x1, double y1, double x2, double y2, Rgb colour) override;
  void doPoint(double x, double y, Rgb colour) override;
  void doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) override;
  void doClear() override;
  void doTint(const Tint& t) override;

 private:
  struct Call {
    bool mark;  // a vertical line, else a point
    Rgb colour;
    double x, y1, y2;
    Tint tint;  // how the shown picture drew it (a lighter second curve)
  };
  void keep(const Call& c);
  void thin();

  Surface& m_target;
  Tint m_tint;
  bool m_keeping = false;
  std::vector<Call> m_calls;
  size_t m_every = 1, m_skipped = 0;  // of the points offered, one in m_every is kept
};

}  // namespace kalvo
