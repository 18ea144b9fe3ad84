/*
 * Samples the quantities of a run's trajectories into one flat array and turns chosen parts of it
 * into a vector picture or CSV text. startRun has to come first, as it fixes which trajectories
 * have a place in a row and so how long a row is. record then appends a row to m_values for each
 * time in m_times, and thin halves both together when they are full. picture and csv only read
 * these arrays and take their curves from the same list, but the time span limits the picture
 * alone.
 */
#include "session/time_graph.h"

#include <algorithm>
#include <cmath>

#include "core/integration/plots.h"
#include "core/taking_part.h"
#include "session/chart_axes.h"

namespace kalvo {

namespace {

constexpr Rgb kTextInk = 0x202020;
constexpr Rgb kGridInk = 0xDCDCDC;
constexpr size_t kQuantities = kGraphQuantities.size();

// Serves the legend and the CSV headings alike: VX of trajectory 3 becomes "VX3, " and the
// translated unit. Here i is the trajectory's number, not its slot.
std::string curveName(GraphQuantity q, int i, const PictureTexts& texts) {
  return std::string(InfoOf(q).symbol) + std::to_string(i) + ", " + texts.translate(InfoOf(q).unit);
}

}  // namespace

double GraphValue(const Model& m, GraphQuantity q, int i) {
  switch (q) {
    case GraphQuantity::X:
      return m.Xt[i].v;
    case GraphQuantity::Y:
      return m.Yt[i].v;
    case GraphQuantity::VX:
      return m.VXt[i].v;
    case GraphQuantity::VY:
      return m.VYt[i].v;
    case GraphQuantity::FX:
      return m.FX[i].v;
    case GraphQuantity::FY:
      return m.FY[i].v;
    case GraphQuantity::Fm:
      return m.Fm[i].v;
    case GraphQuantity::Fq:
      return m.Fq[i].v;
    case GraphQuantity::Fj1:
      return (m.Kj1 * m.VR1[i]).v;
    case GraphQuantity::Lmax:
      return m.Lmax[i].v;
    case GraphQuantity::EC1:
      return m.EC1[i].v;
    case GraphQuantity::Ev:
      return m.Ev[i].v;
    case GraphQuantity::E:
      return m.E[i].v;
    case GraphQuantity::Em:
      return m.Em[i].v;
    case GraphQuantity::E0:
      return m.E0[i].v;
    case GraphQuantity::Eq:
      return m.Eq[i].v;
    case GraphQuantity::Ej1:
      return m.Ej1[i].v;
    case GraphQuantity::V:
      return std::hypot(m.VXt[i].v, m.VYt[i].v);
  }
  // Reached only by a value outside the enumeration, as each of its members returns above.
  return 0;
}

// Slots are given in rising order of number: if 2 and 4 take part, m_slot[2] is 0, m_slot[4] is 1
// and the others stay -1. The old samples have to go with the old slots, because the length of a
// row depends on how many trajectories take part.
void TimeGraph::startRun(const Model& m, const Panel& p) {
  m_trajectories.clear();
  m_slot.fill(-1);
  for (int i = 1; i <= 5; ++i)
    if (TakesPart(m, p, i)) {
      m_slot[size_t(i)] = int(m_trajectories.size());
      m_trajectories.push_back(i);
    }
  m_times.clear();
  m_values.clear();
  m_times.shrink_to_fit();  // a long run before gives its memory back
  m_values.shrink_to_fit();
  m_arrival.fill(0);
  m_every = 1;
  m_offered = 0;
}

// The place within one row: with 2 and 4 taking part, VX (2) of trajectory 4 (slot 1) is at 1 · 18
// + 2 = 20. This holds only while kGraphQuantities lists its entries in the order of the
// enumeration, since record writes in table order and this reads by the enumerator's value.
size_t TimeGraph::column(GraphQuantity q, int i) const { return size_t(m_slot[size_t(i)]) * kQuantities + size_t(q); }

// k must be below samples() and i must take part in the run: a slot of -1 turned into size_t would
// point far outside the array.
double TimeGraph::value(size_t k, GraphQuantity q, int i) const {
  return m_values[k * kQuantities * m_trajectories.size() + column(q, i)];
}

void TimeGraph::record(const Model& m) {
  if (m_trajectories.empty()) return;
  // Arrivals are looked at before the step can be skipped, so one that falls on a step not kept is
  // still noted. The first nonzero Tk stays for the rest of the run.
  for (int i : m_trajectories)
    if (m_arrival[size_t(i)] == 0 && m.Tk[i].v != 0) m_arrival[size_t(i)] = m.Tk[i].v;
  // Steps are numbered from 0 and counted whether kept or not, so the first is kept and with
  // m_every at 4 the kept ones are 0, 4, 8 and so on.
  if (m_offered++ % m_every != 0) return;
  // Thinning doubles m_every, so the step in hand is tested again under the new value, with - 1
  // undoing the increment above. Step 8192 is the first to find the store full: m_every becomes 2,
  // 8192 divides by it and the step is kept.
  if (m_times.size() == kMaxSamples) {
    thin();
    if ((m_offered - 1) % m_every != 0) return;
  }
  m_times.push_back(m.T.v);
  for (int i : m_trajectories)
    for (const auto& info : kGraphQuantities) m_values.push_back(GraphValue(m, info.quantity, i));
}

// Every second sample goes, the first stays; from now on every second display
// step of those kept so far.
void TimeGraph::thin() {
  // Rows move forward within the same arrays. The place written never passes the one read, so no
  // row is overwritten before its turn.
  const size_t row = kQuantities * m_trajectories.size();
  size_t kept = 0;
  for (size_t k = 0; k < m_times.size(); k += 2, ++kept) {
    m_times[kept] = m_times[k];
    std::copy_n(m_values.begin() + std::ptrdiff_t(k * row), row, m_values.begin() + std::ptrdiff_t(kept * row));
  }
  // Shrinking the size leaves the capacity, so the samples that follow fill memory already held.
  m_times.resize(kept);
  m_values.resize(kept * row);
  m_every *= 2;
}

// All curves of the first quantity come before those of the second, and this order carries over to
// the legend and the CSV columns. A trajectory chosen but not in the run is left out.
std::vector<std::pair<GraphQuantity, int>> TimeGraph::curves(const Choice& c) const {
  std::vector<std::pair<GraphQuantity, int>> out;
  for (int i : m_trajectories)
    if (c.trajectories[size_t(i)]) out.emplace_back(c.first, i);
  // A second quantity equal to the first would only repeat the same curves, so it counts as none;
  // picture tests the same condition for its second axis.
  if (c.second && *c.second != c.first)
    for (int i : m_trajectories)
      if (c.trajectories[size_t(i)]) out.emplace_back(*c.second, i);
  return out;
}

std::pair<double, double> TimeGraph::timeSpan(const Choice& c) const {
  const double last = m_times.empty() ? 0 : m_times.back();
  // With a window of 5 s, a run at 12 s shows 7 to 12, and one at 3 s shows 0 to 5, so the axis
  // stands still until the window is full.
  if (c.window > 0) return {std::max(0.0, last - c.window), std::max(last, c.window)};
  // The floor of 1e-3 keeps a run without samples, or with time 0 only, from asking for a span of
  // no width, by which xOf would divide.
  return {0, NiceCeil(std::max(last, 1e-3))};
}

VectorPicture TimeGraph::picture(const Choice& c, const Panel& p, double width, double height,
                                 const PictureTexts& texts) const {
  VectorPicture pic;
  pic.width = width;
  pic.height = height;
  const double px = texts.px;
  const auto chosen = curves(c);
  const bool twoAxes = c.second && *c.second != c.first;
  // The legend in rows over the plot: a stroke and the curve's name.
  const double entryW = px * 8;
  // At px 12 and width 600 an entry is 96 wide and (600 - 24) / 96 gives 6 to a row; 7 curves then
  // need (7 + 5) / 6 = 2 rows, and top moves down to 12 · 5.8 = 69.6.
  const int perRow = std::max(1, int((width - px * 2) / entryW));
  const int legendRows = chosen.empty() ? 0 : int((chosen.size() + size_t(perRow) - 1) / size_t(perRow));
  const double left = px * 5, right = width - (twoAxes ? px * 5 : px * 1.5);
  const double top = px * (1.6 * legendRows + 2.6), bottom = height - px * 3;
  // With less than three type heights left for the plot either way, the picture keeps its size but
  // has nothing drawn in it.
  if (bottom - top < px * 3 || right - left < px * 3) return pic;
  for (size_t k = 0; k < chosen.size(); ++k) {
    const auto [q, i] = chosen[k];
    const double x = px + entryW * double(int(k) % perRow), y = px * (1.2 + 1.6 * double(int(k) / perRow));
    // Colour tells the trajectory and dash the quantity; the curves below follow the same rule,
    // and the two have to agree for the legend to be right.
    const auto dash = q == c.first ? VectorPicture::Dash::Solid : VectorPicture::Dash::Dashed;
    pic.paths.push_back({{{x, y - px * 0.35}, {x + px * 1.8, y - px * 0.35}}, ViewColour(p, i), 2, dash});
    pic.texts.push_back({{x + px * 2.2, y}, curveName(q, i, texts), kTextInk, px});
  }
  const auto span = timeSpan(c);
  const double t0 = span.first, t1 = span.second;
  auto xOf = [&](double t) { return left + (t - t0) / (t1 - t0) * (right - left); };
  for (double t : NiceTicks(t0, t1, 8)) {
    pic.paths.push_back({{{xOf(t), top}, {xOf(t), bottom}}, kGridInk, 1});
    pic.texts.push_back(
        {{xOf(t), bottom + px * 1.2}, ChartNumber(t, texts.number), kTextInk, px, VectorPicture::Align::Centre});
  }
  pic.texts.push_back(
      {{right, bottom + px * 2.5}, "t, " + texts.translate("с"), kTextInk, px, VectorPicture::Align::Right});
  // One value axis per quantity, its range from the samples shown.
  auto range = [&](GraphQuantity q) {
    // Starting from the infinities, lo stays above hi when no finite sample of q lies in the span,
    // and the test after the loop then gives -1 to 1.
    double lo = INFINITY, hi = -INFINITY;
    for (size_t k = 0; k < samples(); ++k) {
      if (m_times[k] < t0 || m_times[k] > t1) continue;
      for (const auto& [cq, i] : chosen)
        if (cq == q && std::isfinite(value(k, q, i))) {
          lo = std::min(lo, value(k, q, i));
          hi = std::max(hi, value(k, q, i));
        }
    }
    if (!(lo <= hi)) return std::pair{-1.0, 1.0};
    // A level curve would give an axis of no height and a division by zero in yOf. A constant 5
    // gets 4.5 to 5.5, and a constant 0 gets 1e-9 either way.
    if (hi - lo < 1e-12 * std::max(1.0, std::fabs(hi))) {
      const double pad = std::max(std::fabs(hi) * 0.1, 1e-9);
      return std::pair{lo - pad, hi + pad};
    }
    // A twentieth of the range is left free at each end, so 0 to 10 is drawn on -0.5 to 10.5.
    const double pad = (hi - lo) * 0.05;
    return std::pair{lo - pad, hi + pad};
  };
  struct Axis {
    GraphQuantity q;
    double lo, hi;
  };
  std::vector<Axis> axes;
  const auto [lo1, hi1] = range(c.first);
  axes.push_back({c.first, lo1, hi1});
  if (twoAxes) {
    const auto [lo2, hi2] = range(*c.second);
    axes.push_back({*c.second, lo2, hi2});
  }
  for (size_t a = 0; a < axes.size(); ++a) {
    const Axis& ax = axes[a];
    // Picture y grows downwards, so lo lies at bottom and hi at top.
    auto yOf = [&](double v) { return bottom - (v - ax.lo) / (ax.hi - ax.lo) * (bottom - top); };
    for (double v : NiceTicks(ax.lo, ax.hi, 6)) {
      // Only the first axis draws grid lines; the second has ticks of its own at other heights and
      // gets numbers alone.
      if (a == 0) pic.paths.push_back({{{left, yOf(v)}, {right, yOf(v)}}, kGridInk, 1});
      pic.texts.push_back({{a == 0 ? left - px * 0.4 : right + px * 0.4, yOf(v) + px * 0.35},
                           ChartNumber(v, texts.number),
                           kTextInk,
                           px,
                           a == 0 ? VectorPicture::Align::Right : VectorPicture::Align::Left});
    }
    const std::string label = std::string(InfoOf(ax.q).symbol) + ", " + texts.translate(InfoOf(ax.q).unit);
    pic.texts.push_back({{a == 0 ? left : right, top - px * 0.6},
                         label,
                         kTextInk,
                         px,
                         a == 0 ? VectorPicture::Align::Right : VectorPicture::Align::Left});
  }
  pic.paths.push_back({{{left, top}, {left, bottom}, {right, bottom}}, kTextInk, 1});
  if (twoAxes) pic.paths.push_back({{{right, top}, {right, bottom}}, kTextInk, 1});
  for (const auto& [q, i] : chosen) {
    // curves yields the second quantity only when twoAxes holds, so axes[1] exists whenever it is
    // asked for.
    const Axis& ax = axes[q == c.first ? 0 : 1];
    VectorPicture::Path path{
        {}, ViewColour(p, i), 2, q == c.first ? VectorPicture::Dash::Solid : VectorPicture::Dash::Dashed};
    for (size_t k = 0; k < samples(); ++k) {
      const double v = value(k, q, i);
      // A sample that is not finite adds no point, and the line runs straight between its
      // neighbours.
      if (m_times[k] < t0 || m_times[k] > t1 || !std::isfinite(v)) continue;
      path.points.push_back({xOf(m_times[k]), bottom - (v - ax.lo) / (ax.hi - ax.lo) * (bottom - top)});
    }
    pic.paths.push_back(std::move(path));
  }
  // Each arrival as a labelled line, the labels in turn a line lower so that
  // close arrivals stay readable.
  int mark = 0;
  for (int i : m_trajectories) {
    const double tk = m_arrival[size_t(i)];
    // A time of 0 means not yet arrived. Skipped arrivals do not advance mark, so the labels drawn
    // leave no empty line between them.
    if (tk == 0 || !c.trajectories[size_t(i)] || tk < t0 || tk > t1) continue;
    const double x = xOf(tk);
    pic.paths.push_back({{{x, top}, {x, bottom}}, ViewColour(p, i), 1, VectorPicture::Dash::Dotted});
    // In the right half of the plot the label goes to the left of its line, so that it does not
    // run over the right edge.
    const bool leftOfLine = x > (left + right) / 2;
    pic.texts.push_back({{leftOfLine ? x - px * 0.3 : x + px * 0.3, top + px * (1.2 + 1.2 * mark++)},
                         "T" + std::to_string(i) + " = " + ChartNumber(tk, texts.number) + " " + texts.translate("с"),
                         ViewColour(p, i),
                         px,
                         leftOfLine ? VectorPicture::Align::Right : VectorPicture::Align::Left});
  }
  return pic;
}

// Writes every sample kept, whatever c.window says.
std::string TimeGraph::csv(const Choice& c, CsvFormat fmt) const {
  const auto chosen = curves(c);
  PictureTexts texts;
  std::vector<std::string> cells{csvHeading("T, с", "T")};
  for (const auto& [q, i] : chosen)
    cells.push_back(csvHeading(curveName(q, i, texts), std::string(InfoOf(q).symbol) + std::to_string(i)));
  std::string out = csvLine(cells, fmt.separator);
  for (size_t k = 0; k < samples(); ++k) {
    // assign drops the row before and leaves the time as the first cell, so cells is used again
    // for each line.
    cells.assign(1, formatNumber(m_times[k], fmt.number));
    for (const auto& [q, i] : chosen) cells.push_back(formatNumber(value(k, q, i), fmt.number));
    out += csvLine(cells, fmt.separator);
  }
  return out;
}

}  // namespace kalvo
