/*
 * Passes each drawing call on to the target and records a run's points and vertical lines beside
 * it. beginRun() opens the record; a clear empties and closes it until the next run. rescale()
 * replays it onto the target and stores the rescaled calls, so a further scale change starts from
 * those.
 */
#include "session/run_drawing.h"

namespace kalvo {

void RunDrawing::beginRun() {
  m_calls.clear();
  m_every = 1;
  m_skipped = 0;
  m_keeping = true;
}

void RunDrawing::doScale(const UserRect& r) { m_target.setScale(r.left, r.top, r.right, r.bottom); }

void RunDrawing::doLine(double x1, double y1, double x2, double y2, Rgb colour) {
  m_target.line(x1, y1, x2, y2, colour);
  if (m_keeping && x1 == x2) keep({true, colour, x1, y1, y2, m_tint});
}

void RunDrawing::doPoint(double x, double y, Rgb colour) {
  m_target.point(x, y, colour);
  if (!m_keeping) return;
  // With m_every = 4, the fourth, eighth and so on are kept.
  if (++m_skipped < m_every) return;
  m_skipped = 0;
  keep({false, colour, x, y, 0, m_tint});
}

void RunDrawing::doArc(double cx, double cy, double r, double a1, double a2, bool full, Rgb colour) {
  if (full)
    m_target.circle(cx, cy, r, colour);
  else
    m_target.arc(cx, cy, r, a1, a2, colour);
}

void RunDrawing::doTint(const Tint& t) {
  m_tint = t;
  m_target.setTint(t);
}

// "Очистить графики" ends what a rescale could redraw.
void RunDrawing::doClear() {
  m_target.clear();
  m_calls.clear();
  m_keeping = false;
}

void RunDrawing::keep(const Call& c) {
  if (m_calls.size() >= kMaxCalls) thin();
  m_calls.push_back(c);
}

// Compacts in place, order unchanged: marks all stay, of the points numbers 0, 2, 4 and so on.
void RunDrawing::thin() {
  size_t kept = 0, points = 0;
  for (const Call& c : m_calls)
    if (c.mark || points++ % 2 == 0) m_calls[kept++] = c;
  m_calls.resize(kept);
  m_every *= 2;
}

void RunDrawing::rescale(double fx, double fy, const std::function<void()>& start) {
  std::vector<Call> calls = std::move(m_calls);
  const size_t every = m_every;
  m_target.clear();
  // Keeps what start() draws through this surface out of the record.
  m_keeping = false;
  start();
  beginRun();
  // beginRun() has reset this to 1; restoring it keeps the thinned trail evenly dense.
  m_every = every;
  for (Call& c : calls) {
    c.x *= fx;
    m_target.setTint(c.tint);
    if (!c.mark) c.y1 *= fy;
    try {
      if (c.mark)
        m_target.line(c.x, c.y1, c.x, c.y2, c.colour);
      else
        m_target.point(c.x, c.y1, c.colour);
    } catch (const Fault&) {
      // Skips the push below too, so later rescales lack this call.
      continue;  // beyond what the new scale can map
    }
    m_calls.push_back(c);
  }
  m_target.setTint(m_tint);
}

}  // namespace kalvo
