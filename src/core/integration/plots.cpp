#include "core/integration/plots.h"

#include <array>

#include "core/dynamics/cycloid_search.h"
#include "core/fault.h"
#include "core/messages.h"
#include "core/integration/grids.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

constexpr Rgb kCyan = rgb(0, 230, 230);
constexpr Rgb kBlue = rgb(0, 0, 255);
constexpr Rgb kGreen = rgb(0, 230, 0);
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kOlive = rgb(130, 130, 100);

// Line, cycloid, parabola, arc: the same colour in both pictures.
constexpr std::array<Rgb, 5> kGuideColours = {0, kCyan, kBlue, kGreen, kRed};

// Free motion takes the colour of the guide whose number is "Цвет5" rounded up
// (1 or less: the line), or olive above 4. The field is read at every display
// step; a text that is not a number is a fault of the plot.
Rgb freeMotionColour(const Panel& p) {
  const double colour5 = readField(p, field::colour5);
  if (colour5 <= 1) return kCyan;
  if (colour5 <= 2) return kBlue;
  if (colour5 <= 3) return kGreen;
  if (colour5 <= 4) return kRed;
  return kOlive;
}

void drawViewPoints(Model& m, Panel& p) {
  for (int i = 1; i <= 5; ++i) {
    m.Xs[i] = m.Xt[i] * m.MxInv;
    m.Ys[i] = m.Yt[i] * m.MxInv;
  }
  for (int i = 1; i <= 5; ++i)
    if (TakesPart(m, p, i)) p.picture1().point(m.Xs[i], m.Ys[i], ViewColour(p, i));
}

// One oscillogram point of value v at the current model time: T/Mt cm across,
// v·MInv cm up.
void channelPoint(const Model& m, Panel& p, Real v, Rgb colour) {
  Real x = m.T / m.Mt;
  p.picture2().point(x, v * m.MInv, colour);
}

// The channels in the order of the switches beside the read-out rows, then
// beside the indicator columns. The indicator channels always show the running
// time integrals, except m1·V, which shows its path integral: deliberate, they
// do not follow "время"/"путь" and m1·V is not the odd one out by mistake.
void drawChannels(const Model& m, Panel& p, int i, Rgb colour) {
  struct Pair {
    CheckBox check;
    const PerTraj* a;
    const PerTraj* b;
  };
  const std::array<Pair, 8> channels = {{
      {kChannelXY, &m.Xt, &m.Yt},
      {kChannelV, &m.VXt, &m.VYt},
      {kChannelF, &m.FX, &m.FY},
      {kChannelFmFq, &m.Fm, &m.Fq},
      {kIndicatorMV, &m.ImVl, nullptr},
      {kIndicatorTmU, &m.ITmUt, nullptr},
      {kIndicatorT, &m.ITt, nullptr},
      {kIndicatorTpU, &m.ITpUt, nullptr},
  }};
  for (const Pair& c : channels) {
    if (!p.checked(c.check)) continue;
    channelPoint(m, p, (*c.a)[i], colour);
    if (!c.b) continue;
    TintScope lighter(p.picture2(), {Surface::Tint::Lighter});
    channelPoint(m, p, (*c.b)[i], colour);
  }
}

// A trajectory that arrived in this very step gets a vertical mark across the
// whole oscillogram at its arrival time.
void drawArrivalMark(const Model& m, Panel& p, int i, Rgb colour) {
  if (m.Tk[i] != m.T) return;
  Real x = m.T / m.Mt;
  p.picture2().line(x, -12, x, 12, colour);
}

void drawOscillogram(const Model& m, Panel& p) {
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(m, p, i) || !p.selected(trajectoryShown(i))) continue;
    drawChannels(m, p, i, OscillogramColour(i));
    drawArrivalMark(m, p, i, OscillogramColour(i));
  }
}

// Both plots own their faults: the step goes on with the read-outs afterwards.
// The message says that the chosen scales cannot be drawn.
template <class Draw>
void guardedPlot(Panel& p, Draw draw) {
  try {
    draw();
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::ScalesIncompatible);
  }
}

}  // namespace

Rgb ViewColour(const Panel& p, int i) { return i == 5 ? freeMotionColour(p) : kGuideColours[i]; }

// On the oscillogram free motion keeps its own colour whatever "Цвет5" says.
Rgb OscillogramColour(int i) { return i == 5 ? kOlive : kGuideColours[i]; }

void PlotPoints(Model& m, Panel& p) {
  guardedPlot(p, [&] { drawViewPoints(m, p); });
}

void PlotChannels(Model& m, Panel& p) {
  guardedPlot(p, [&] { drawOscillogram(m, p); });
}

void ShowDfi(const Model& m, Panel& p) {
  if (p.checked(kArrivalXY)) return;  // the field shows the arrival ordinate then
  try {
    writeField(p, field::Dfi, CycloidSearchStep(m).v);
  } catch (const Fault&) {
    // A Dfi beyond the doubles is not shown; the next step reports it.
  }
}

void WriteReadouts(Model& m, Panel& p, int s) {
  // "X,Y" turns the Fj1 and Dfi fields into the arrival position.
  auto arrivalShown = [&] { return p.checked(kArrivalXY); };
  auto show = [&](TextField t, Real v) { writeField(p, t, v.v); };
  show(field::outX, m.Xt[s]);
  p.setYReadout(m.Yt[s].v);  // in the field of the cycloid end angle, which it leaves as given
  show(field::outVX, m.VXt[s]);
  show(field::outVY, m.VYt[s]);
  show(field::outFX, m.FX[s]);
  show(field::outFY, m.FY[s]);
  show(field::outFm, m.Fm[s]);
  show(field::outFq, m.Fq[s]);
  show(field::outFj1, arrivalShown() ? m.Xka[s] : m.Kj1 * m.VR1[s]);
  show(field::Dfi, arrivalShown() ? m.Yka[s] : CycloidSearchStep(m));
  show(field::outLmax, m.Lmax[s]);
  show(field::outEC1, m.EC1[s]);
  show(field::outEv, m.Ev[s]);
  show(field::outE, m.E[s]);
  show(field::outEm, m.Em[s]);
  show(field::outE0, m.E0[s]);
  show(field::outEq, m.Eq[s]);
  show(field::outEj1, m.Ej1[s]);
  show(field::T, m.T);

  // The results table, column by column: travel times, then the four indicators.
  const std::array<const PerTraj*, 5> columns = {&m.Tk, &m.IndmV, &m.IndTmU, &m.IndT, &m.IndTpU};
  int n = field::T1.n;
  for (const PerTraj* column : columns)
    for (int i = 1; i <= 5; ++i) show(TextField{n++}, (*column)[i]);
}

void ClearGraphs(Model& m, Panel& p) {
  p.picture1().clear();
  p.picture2().clear();
  m.GraphsCleared = 1;
  DrawViewGrid(p);
  DrawOscGrid(p);
}

}  // namespace kalvo
