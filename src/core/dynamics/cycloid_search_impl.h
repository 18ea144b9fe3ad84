#pragma once
// The definitions of cycloid_search.h's templates, for the files that instantiate them
// alone: cycloid_search.cpp for Real and, through physics_step_impl.h, the step's
// two instantiations (integration/physics_step.cpp for Real,
// integration/unchecked_physics_step.cpp for double, compiled with the options
// the unchecked step needs; no other file may instantiate them for double).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "core/dynamics/cycloid_search.h"
#include "core/fault.h"
#include "core/portable_math.h"

namespace kalvo {

template <class R>
double CycloidSearchStart(const ModelOf<R>& m, double fiM2) {
  // A first guess of the rolling angle from the ray direction, pulled towards
  // the cusps at both ends, where the walk would otherwise start far off.
  R Pi = m.Pi, fi = fiM2;
  R fi2 = R(2) * fi + Pi * (Pi / 2 - fi) / 4;
  if (Pi / 2 > fi2) fi2 = fi2 - Pi * (Pi / 2 - fi2);
  if (fi2 > R(2) * Pi - Pi / 2) fi2 = fi2 + Pi * (fi2 - R(2) * Pi + Pi / 2);
  return double(fi2);
}

// The steps of the search, in a namespace of their own.
namespace cycloid_search_detail {

// Seen from C the search stops within Dfi of the ray through mass 1, which
// leaves the curve point up to LC·Dfi off across the ray; LC, the distance from
// C to the arch, is at most π·R2. Where the guide's chord L (start to end point)
// is at least π·R2/8 — a good part of an arch, as with the default geometry,
// where L is 1.19·π·R2 — that is at most 8·L·Dfi, 1.6e-4 of the chord with the
// default Dfi. A short piece of a huge arch (a steep drop over a short span,
// near the cusp of a circle far larger than the guide) subtends from C an angle
// smaller than Dfi itself, and the search would stop anywhere on it. There the
// step is scaled by 8·L/(π·R2) < 1, which keeps the error across the ray at
// most 8·L·2/DfiDiv as on such an arch. "+" and "--" still double and halve
// the step taken, and the read-out shows it. The scale is formed in plain
// doubles: a geometry beyond them leaves the step as it is.
inline constexpr double kArchPieces = 8;

// On a huge arch the error across the ray, up to π·R2·Dfi, grows with the arch
// however long the guide: a kilometre-sized arch puts the curve point metres
// off, and its jumps from one step of the walk to the next shake the elastic
// constraint (a frictionless cycloid with Xk = 1e5 gained 1 800 J on 88 J in
// 100 s). Where π·R2 exceeds kArchLength the step is scaled by
// kArchLength/(π·R2) as well, which keeps that error at most kArchLength·2/DfiDiv
// (2 cm with the default Dfi); the smaller of the two scales is taken. The
// guides of the default race, whose arch spans 18 m, stay far inside.
inline constexpr double kArchLength = 1000;  // m

// The chord from the start to the end point: the same for a whole run, asked
// for at every evaluation of the guide, so hypot runs again only when the
// points change (one chord per thread: a study runs models side by side).
inline double chordLength(double dx, double dy) {
  // hypot(0, 0) = 0; −0 == 0, and hypot takes both the same.
  thread_local double lastDx = 0, lastDy = 0, lastL = 0;
  if (dx != lastDx || dy != lastDy) {
    lastL = pmath::hypot(dx, dy);
    lastDx = dx;
    lastDy = dy;
  }
  return lastL;
}

}  // namespace cycloid_search_detail

template <class R>
R CycloidSearchStep(const ModelOf<R>& m) {
  R Dfi = R(2) / m.DfiDiv;
  const double R2 = double(m.R2);
  const double L = cycloid_search_detail::chordLength(double(m.Xk) - double(m.Xn), double(m.Yk) - double(m.Yn));
  const double arch = std::numbers::pi * R2;
  double scale = cycloid_search_detail::kArchPieces * L / arch;
  if (!(scale < 1 && scale > 0)) scale = 1;
  const double huge = cycloid_search_detail::kArchLength / arch;
  if (huge < scale && huge > 0) scale = huge;
  if (R2 > 0 && scale < 1) Dfi = Dfi * scale;
  return Dfi;
}

namespace cycloid_search_detail {

// The curve point at the rolling angle fi2 and the vector from it to C. The
// direction fiC2 (0..Pi) is formed only where DXC2 ≠ 0; elsewhere the caller
// keeps the previous one.
struct RayPoint {
  double X2f = 0, Y2f = 0, DXC2 = 0, DYC2 = 0;
  bool formed = false;
  double fiC2 = 0;
};

template <class R>
RayPoint rayPointAt(const ModelOf<R>& m, double fi2) {
  R R2 = m.R2, X20 = m.X20, Y20 = m.Y20, Pi = m.Pi, f = fi2;
  R sinF = 0, cosF = 0;
  sincos(f, sinF, cosF);
  R X2f = (f - sinF) * R2 + X20;
  R Y2f = Y20 - (R(1) - cosF) * R2;
  R DXC2 = Pi * R2 + X20 - X2f;
  R DYC2 = Y20 - Y2f;
  RayPoint r{double(X2f), double(Y2f), double(DXC2), double(DYC2), false, 0};
  if (double(DXC2) != 0) {
    R a = abs(atan(DYC2 / DXC2));
    if (Pi * R2 + X20 < X2f) a = Pi - a;  // the far half of the arch
    r.formed = true;
    r.fiC2 = double(a);
  }
  return r;
}

template <class R>
double searchAccuracy(const ModelOf<R>& m) {
  return double(CycloidSearchStep(m));
}

template <class R>
void storePoint(ModelOf<R>& m, double fi2, const RayPoint& r, double fiC2, double Dfi) {
  m.fi2 = fi2;
  m.X2f = r.X2f;
  m.Y2f = r.Y2f;
  m.DXC2 = r.DXC2;
  m.DYC2 = r.DYC2;
  m.fiC2 = fiC2;
  m.Dfi = Dfi;
}

// The walk as written: from m.fi2, with m.fiC2 carried in, for at most maxSteps
// steps. The number of steps it took, or -1 when it had not stopped by then.
template <class R>
int64_t walkFrom(ModelOf<R>& m, int64_t maxSteps) {
  for (int64_t n = 0;; ++n) {
    RayPoint r = rayPointAt(m, double(m.fi2));
    m.X2f = r.X2f;
    m.Y2f = r.Y2f;
    m.DXC2 = r.DXC2;
    m.DYC2 = r.DYC2;
    if (r.formed) m.fiC2 = r.fiC2;
    m.Dfi = searchAccuracy(m);
    if (double(abs(R(m.fiC2) - m.fiM2)) < m.Dfi) return n;
    if (n >= maxSteps) return -1;
    m.fi2 = double(R(m.fi2) - sgn(R(m.fiC2) - m.fiM2) * m.Dfi);
  }
}

[[noreturn]] inline void searchCannotEnd() {
  throw Fault(FaultKind::InvalidOperation, "the cycloid search cannot end");
}

// ---- exact positions of the walk ----
//
// The walk forms x(n+1) = x(n) − st by double subtraction, st = ±Dfi. Inside one
// binade [lo, 2·lo) of spacing u, while the exact difference stays in that
// binade, every subtraction rounds to the grid of u and takes off the same
// multiple of u (after a tie, round-half-even leaves an even multiple, so from
// there on it is the same multiple too). A run of steps inside a binade is then
// x − j·d exactly, and the position after any number of steps costs a few
// operations per binade crossed instead of one per step.
class Lattice {
 public:
  Lattice(double x0, double st) : m_st(st) { m_runs.push_back(runFrom(0, x0)); }

  // Position after k steps; *stuck is set when a step no longer moves it, which
  // then holds for every later step too.
  double at(int64_t k, bool* stuck) {
    const Run r = find([k](const Run& run) { return run.stuck || k < run.n + run.len; });
    *stuck = r.stuck && k > r.n;
    return r.stuck ? r.x : r.x - static_cast<double>(k - r.n) * r.d;
  }

  // An estimate of the first index at which the walk has gone beyond xb, counted
  // run by run with the step each run really takes (near the spacing of doubles
  // that is a rounded multiple of it, not Dfi); where the walk stands still short
  // of xb, the index at which it stops moving. At most maxIndex.
  int64_t firstBeyond(double xb, int64_t maxIndex) {
    if (!std::isfinite(xb)) return 1;
    const double s = m_st > 0 ? 1 : -1;
    int64_t k = maxIndex;
    find([&](const Run& r) {
      if (r.stuck) {
        k = r.n + 1;
        return true;
      }
      const double j = std::floor(s * (r.x - xb) / (s * r.d)) + 1;
      if (j <= static_cast<double>(r.len)) {
        k = r.n + std::max<int64_t>(static_cast<int64_t>(j), 1);
        return true;
      }
      return r.n + r.len >= maxIndex;
    });
    return std::min(k, maxIndex);
  }

 private:
  // Positions n..n+len are x − j·d exactly (j = 0..len); a run that stands still
  // is stuck at x for good. Always made whole (runFrom), so the runs kept
  // inline are not zeroed first.
  struct Run {
    int64_t n;
    double x;
    double d;
    int64_t len;
    bool stuck;
  };

  static constexpr int64_t kNoEnd = int64_t(1) << 62;
  // Runs kept for the later probes of a search. A search crosses a few binades;
  // a walk through thousands of them (steps near the smallest doubles) is
  // followed without keeping every run.
  static constexpr size_t kKeptRuns = 64;

  Run runFrom(int64_t n, double x) const {
    const double x1 = x - m_st;
    if (x1 == x) return {n, x, 0, kNoEnd, true};
    const int64_t run = closedRun(x, x1);
    return {n, x, x - x1, run > 1 ? run : 1, false};
  }

  // The run after r. A single step is the subtraction itself, which x − d need
  // not repeat.
  Run runAfter(const Run& r) const {
    return runFrom(r.n + r.len, r.len == 1 ? r.x - m_st : r.x - static_cast<double>(r.len) * r.d);
  }

  // The first run, in the walk's order, for which `done` holds.
  template <class Done>
  Run find(Done done) {
    for (size_t i = 0; i < m_runs.size(); ++i)
      if (done(m_runs[i])) return m_runs[i];
    Run r = m_runs.back();
    for (;;) {
      r = runAfter(r);
      if (m_runs.size() < kKeptRuns) m_runs.push_back(r);
      if (done(r)) return r;
    }
  }

  // Number of steps from x (next position x1) that may be taken as x − j·(x − x1).
  int64_t closedRun(double x, double x1) const {
    double st = m_st;
    if (x < 0) {  // fl(x − st) = −fl(−x + st): the same walk mirrored
      x = -x;
      x1 = -x1;
      st = -st;
    }
    if (!std::isnormal(x)) return 0;
    // The binade [lo, 2·lo) of x and its spacing u, from the exponent bits (the
    // compiler's bit_cast: the wasm build's C++ library has no std::bit_cast).
    const double lo = __builtin_bit_cast(double, __builtin_bit_cast(uint64_t, x) & 0x7ff0000000000000ULL);
    const double hi = 2 * lo, u = lo * 0x1p-52;
    // A step from y is safe when its exact result stays inside the binade.
    auto safe = [&](double y) { return st > 0 ? y - st >= lo + u : y - st <= hi - 2 * u; };
    double x2 = x1 - st;
    if (!(x1 >= lo && x1 < hi && x2 >= lo && x2 < hi) || !safe(x) || !safe(x1)) return 0;
    double d = x - x1;           // exact: both in one binade
    if (d != x1 - x2) return 0;  // first step after a tie on an odd multiple
    double room = st > 0 ? (x - st) - (lo + u) : (hi - 2 * u) - (x - st);
    double q = room / std::fabs(d);
    // Steps from positions j = 0..jLast are safe; three spare steps cover the
    // rounding of q itself.
    double jLast = std::floor(q - q * 1e-15 - 3);
    if (!(jLast >= 1)) return 0;
    return static_cast<int64_t>(std::min(jLast + 1, static_cast<double>(kNoEnd)));
  }

  // The runs in order; a search rarely needs more than the first few, which are
  // kept without a heap allocation.
  class Runs {
   public:
    size_t size() const { return m_count; }
    const Run& operator[](size_t i) const { return i < kInline ? m_first[i] : m_more[i - kInline]; }
    const Run& back() const { return (*this)[m_count - 1]; }
    void push_back(const Run& r) {
      if (m_count < kInline)
        m_first[m_count] = r;
      else
        m_more.push_back(r);
      ++m_count;
    }

   private:
    static constexpr size_t kInline = 6;
    std::array<Run, kInline> m_first;
    std::vector<Run> m_more;
    size_t m_count = 0;
  };

  double m_st;
  Runs m_runs;
};

// ---- where the walk enters the stopping band ----

// 2π as a double: the arch is 0..2π of the rolling angle, whatever the
// ten-digit Pi of the model's formulas.
inline constexpr double kArchEnd = 6.283185307179586;

struct SinCos {
  double s = 0, c = 0;
};

// sin and cos of a + d from those of a, for a small turn d, to within |d|³/6: for
// the band edge, d is the step Dfi (and the 4e-10 of the ten-digit Pi), and for
// |d| <= 1/32 that is below a thousandth of the quarter step its estimate needs.
inline SinCos rotated(SinCos a, double d) {
  const double cd = 1 - d * d / 2;
  return {a.s * cd + a.c * d, a.c * cd - a.s * d};
}

// The rolling angle in [a, b] at which the direction from the curve point to C
// is theta, for an arch hanging below its rolling line (R2 > 0). Safeguarded
// Newton on F(fi) = (Pi − fi + sin fi)·sin θ − (1 − cos fi)·cos θ, the cross
// product of the ray direction with the vector to C, positive below the root.
// Only an estimate, good to `tol` or to what the rounding of F allows, whichever
// is coarser: the caller tests the step indices around it exactly. Iterating
// below F's rounding noise would only bisect down to `tol`. atGuess, when known,
// is sin and cos of the guess.
inline double bandEntry(double Pi, SinCos theta, double a, double b, double guess, std::optional<SinCos> atGuess,
                        double tol) {
  const double st = theta.s, ct = theta.c;
  const bool fromGuess = guess > a && guess < b;
  double x = fromGuess ? guess : (a + b) / 2;
  if (!fromGuess) atGuess.reset();
  for (int it = 0; it < 60; ++it) {
    SinCos at;
    if (atGuess) {
      at = *atGuess;  // the first iteration only
      atGuess.reset();
    } else {
      pmath::sincos(x, at.s, at.c);
    }
    const double sx = at.s, cx = at.c;
    const double along = (Pi - x + sx) * st, across = (1 - cx) * ct;
    const double f = along - across;
    const double noise = 8 * std::numeric_limits<double>::epsilon() *
                         (std::fabs(along) + std::fabs(across) + std::fabs(st) * (std::fabs(x) + Pi));
    if (std::fabs(f) <= noise) return x;
    if (f > 0)
      a = x;
    else
      b = x;
    const double df = (cx - 1) * st - sx * ct;
    double next = df != 0 ? x - f / df : (a + b) / 2;
    // After a Newton step δ the error is about |F''|·δ²/(2|F'|), and |F''| =
    // |cos(fi − θ)| ≤ 1: a step that small needs no check by another one.
    const double delta = std::fabs(next - x);
    if (delta <= tol || (next > a && next < b && delta * delta <= 2 * std::fabs(df) * tol)) return next;
    if (!(next > a && next < b)) next = (a + b) / 2;
    if (b - a <= tol) return next;
    x = next;
  }
  return x;
}

// One step index of the walk, tested with the walk's own rule.
struct Probe {
  double x = 0;
  bool stuck = false;
  bool onArch = false;
  RayPoint r;
  double fiC2 = 0;
  double g = 0;  // fiC2 − fiM2
};

template <class R>
class FastSearch {
 public:
  static constexpr int64_t kMaxIndex = int64_t(1) << 62;

  FastSearch(const ModelOf<R>& m, double x0, double st, double Dfi, double fiC2First)
      : m_m(m), m_lattice(x0, st), m_s(st > 0 ? 1 : -1), m_Dfi(Dfi), m_fiC2First(fiC2First) {}

  Probe probe(int64_t k) const {
    Probe p;
    p.x = m_lattice.at(k, &p.stuck);
    p.onArch = p.x >= 0 && p.x <= kArchEnd;
    p.r = rayPointAt(m_m, p.x);
    p.fiC2 = p.r.formed ? p.r.fiC2 : keptAngle(k);
    p.g = double(R(p.fiC2) - m_m.fiM2);
    return p;
  }

  // The index estimate for the continuous band edge xb.
  int64_t firstBeyond(double xb) const { return m_lattice.firstBeyond(xb, kMaxIndex); }

  // The walk has reached the band (or jumped across it) at this index.
  bool passed(const Probe& p) const { return m_s * p.g < m_Dfi; }
  bool stops(const Probe& p) const { return std::fabs(p.g) < m_Dfi; }

  // First index >= 1 at which the walk has reached the band while still on the
  // arch, or -1 when it leaves the arch first (then *lastOnArch is its last
  // index there). kEst is a guess of the index.
  int64_t firstPass(int64_t kEst, int64_t* lastOnArch, Probe* at) const {
    int64_t lo = 0, hi = -1, off = -1;  // lo: not passed, on the arch
    int64_t k = std::clamp<int64_t>(kEst, 1, kMaxIndex), step = 1;
    for (;;) {
      Probe p = probe(k);
      if (!p.onArch) {
        off = k;
        break;
      }
      if (passed(p)) {
        hi = k;
        *at = p;
        break;
      }
      if (p.stuck) searchCannotEnd();  // stuck short of the band for good
      lo = k;
      if (k >= kMaxIndex) searchCannotEnd();
      k = std::min(kMaxIndex, lo + step);
      step *= 2;
    }
    if (hi < 0) {
      // Off the arch at index `off`: find the last index still on it.
      int64_t a = lo, b = off;
      while (b - a > 1) {
        int64_t mid = a + (b - a) / 2;
        if (probe(mid).onArch)
          a = mid;
        else
          b = mid;
      }
      Probe pa = probe(a);
      if (a == lo || !passed(pa)) {
        *lastOnArch = a;
        return -1;
      }
      hi = a;
      *at = pa;
    }
    return firstPassBetween(lo, hi, at);
  }

 private:
  // First passing index in (lo, hi], lo not passed, hi passed: the index just
  // below hi first (the usual case after a good guess), then a gallop down and
  // bisection.
  int64_t firstPassBetween(int64_t lo, int64_t hi, Probe* at) const {
    int64_t step = 1;
    while (hi - lo > 1) {
      int64_t k = std::max(lo + 1, hi - step);
      Probe p = probe(k);
      if (passed(p)) {
        hi = k;
        *at = p;
        step *= 2;
      } else {
        lo = k;
        break;
      }
    }
    while (hi - lo > 1) {
      int64_t mid = lo + (hi - lo) / 2;
      Probe p = probe(mid);
      if (passed(p)) {
        hi = mid;
        *at = p;
      } else {
        lo = mid;
      }
    }
    return hi;
  }

  // fiC2 where DXC2 = 0 at index k: the value of the nearest earlier index that
  // formed one, or the one the walk started with. DXC2 = 0 means a curve point
  // exactly below C; there may be a run of such indices where the steps are too
  // small to change X2f (or none ever forms one, R2 = 0), so the run's beginning
  // is found by galloping back and bisection.
  double keptAngle(int64_t k) const {
    bool stuck = false;
    auto at = [&](int64_t j) { return rayPointAt(m_m, m_lattice.at(j, &stuck)); };
    int64_t unformed = k, back = 1;  // an index known to form no angle
    int64_t formed = -1;
    RayPoint rf;
    while (formed < 0) {
      int64_t j = unformed - back;
      if (j < 1) break;
      RayPoint r = at(j);
      if (r.formed) {
        formed = j;
        rf = r;
      } else {
        unformed = j;
        back *= 2;
      }
    }
    if (formed < 0) {
      if (unformed == 1) return m_fiC2First;
      formed = 0;  // index 0 stands for the angle carried in
    }
    while (unformed - formed > 1) {
      int64_t mid = formed + (unformed - formed) / 2;
      RayPoint r = at(mid);
      if (r.formed) {
        formed = mid;
        rf = r;
      } else {
        unformed = mid;
      }
    }
    return formed == 0 ? m_fiC2First : rf.fiC2;
  }

  const ModelOf<R>& m_m;
  mutable Lattice m_lattice;  // extends its runs as probes reach further
  double m_s;
  double m_Dfi;
  double m_fiC2First;
};

// Steps the walk may still take literally where it cannot be jumped: beyond
// the arch, or after it has jumped across the band.
inline constexpr int64_t kLiteralTail = 4096;

template <class R>
void continueLiterally(ModelOf<R>& m, const Probe& from) {
  m.fi2 = from.x;
  m.fiC2 = from.fiC2;
  if (walkFrom(m, kLiteralTail) < 0) searchCannotEnd();
}

// sin and cos of the band edge's direction theta, the geometric direction of the
// ray turned by d: from the ray itself when the caller has it and d is small,
// else from theta.
inline SinCos bandEdgeDirection(const CycloidSearchHint& h, double theta, double d) {
  if (h.DX != 0 && h.LC > 0 && std::fabs(d) <= 1.0 / 32) {
    // fiM2 = |atan(DY/DX)|, Pi − that beyond the vertical: the ray folded into
    // the lower half-plane.
    const SinCos ray{std::fabs(h.DY) / h.LC, h.DX / h.LC};
    if (std::fabs(ray.s) <= 1 && std::fabs(ray.c) <= 1) return rotated(ray, d);
  }
  SinCos edge;
  pmath::sincos(theta, edge.s, edge.c);
  return edge;
}

// sin and cos of the guess from its curve point, X2f = X20 + (fi − sin fi)·R2 and
// Y2f = Y20 − (1 − cos fi)·R2, where the rounding of those formulas leaves them
// within tol/8 and they belong to one angle; else none.
template <class R>
std::optional<SinCos> guessFromPoint(const ModelOf<R>& m, const CycloidSearchHint& h, double tol) {
  const double R2 = double(m.R2), X20 = double(m.X20), Y20 = double(m.Y20), fi = h.fi2;
  if (R2 == 0) return std::nullopt;
  const SinCos g{fi - (h.X2f - X20) / R2, 1 - (Y20 - h.Y2f) / R2};
  const double eps = std::numeric_limits<double>::epsilon();
  const double coordinates = std::fabs(h.X2f) + std::fabs(X20) + std::fabs(h.Y2f) + std::fabs(Y20);
  const double err = 4 * eps * (coordinates / std::fabs(R2) + std::fabs(fi) + 1);
  if (!(err <= tol / 8) || !(std::fabs(g.s * g.s + g.c * g.c - 1) <= 8 * err)) return std::nullopt;
  return g;
}

}  // namespace cycloid_search_detail

template <class R>
void FindCycloidPoint(ModelOf<R>& m, const CycloidSearchHint& hint) {
  using namespace cycloid_search_detail;
  const double x0 = double(m.fi2);
  RayPoint r0 = rayPointAt(m, x0);
  const double fiC20 = r0.formed ? r0.fiC2 : double(m.fiC2);
  const double Dfi = searchAccuracy(m);
  const R g0 = R(fiC20) - m.fiM2;
  if (double(abs(g0)) < Dfi) {
    storePoint(m, x0, r0, fiC20, Dfi);
    return;
  }
  const double st = double(sgn(g0) * Dfi);  // the walk's own step, sign included
  if (!(x0 >= 0 && x0 <= kArchEnd)) {
    Probe first;
    first.x = x0;
    first.fiC2 = fiC20;
    continueLiterally(m, first);
    return;
  }
  FastSearch<R> search(m, x0, st, Dfi, fiC20);

  // Estimate the index from the continuous band edge fiC2 = fiM2 ± Dfi.
  const double s = st > 0 ? 1 : -1;
  double theta = double(m.fiM2) + s * Dfi;
  // Beyond the vertical through C the program forms the angle as Pi − |atan|
  // with the ten-digit Pi: the geometric direction there is smaller by Pi − π,
  // some 4e-10, which is many steps once Dfi is refined far enough. The ray's
  // geometric direction is turned by the rest.
  const double farShift = double(m.Pi) - std::numbers::pi;
  const bool rayFar = double(m.fiM2) > double(m.Pi) / 2, edgeFar = theta > double(m.Pi) / 2;
  if (edgeFar) theta -= farShift;
  const double turn = s * Dfi + (double(rayFar) - double(edgeFar)) * farShift;
  // A quarter step is close enough: the index is then off by one at most.
  const double tol = std::max(Dfi / 4, 1e-14);
  const SinCos edge = bandEdgeDirection(hint, theta, turn);
  const std::optional<SinCos> atGuess = guessFromPoint(m, hint, tol);
  const double xb = s > 0 ? bandEntry(double(m.Pi), edge, 0, x0, hint.fi2, atGuess, tol)
                          : bandEntry(double(m.Pi), edge, x0, kArchEnd, hint.fi2, atGuess, tol);
  const int64_t kEst = search.firstBeyond(xb);

  int64_t lastOnArch = 0;
  Probe p;
  if (search.firstPass(kEst, &lastOnArch, &p) < 0) {
    continueLiterally(m, search.probe(lastOnArch));
    return;
  }
  if (!search.stops(p)) {
    // The step carried the walk across the band: from here it swings back and
    // forth, which only the literal steps can follow.
    continueLiterally(m, p);
    return;
  }
  storePoint(m, p.x, p.r, p.fiC2, Dfi);
}

}  // namespace kalvo
