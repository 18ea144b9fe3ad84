#include "session/energy_bars.h"

#include <algorithm>
#include <cmath>

#include "core/integration/picture_notes.h"
#include "core/integration/plots.h"
#include "core/taking_part.h"
#include "session/chart_axes.h"

namespace kalvo {

namespace {

constexpr Rgb kTextInk = 0x202020;
constexpr Rgb kGridInk = 0xD8D8D8;
constexpr Rgb kZero = 0x606060;

bool chargesAct(const Model& m, const std::vector<int>& taking) {
  for (int i : taking)
    if (m.Eq[i].v != 0 || m.Eq0[i].v != 0 || m.Fq[i].v != 0) return true;
  return false;
}

// The largest energy the start allows in one bar without help from a well
// deeper than the start: every term of E0 taken at its size.
double startExtent(const Model& m, const std::vector<int>& taking) {
  double extent = 0;
  for (int i : taking) {
    const double sum = std::fabs(m.Ev[i].v) + std::fabs(m.Em[i].v) + std::fabs(m.Eq[i].v) + std::fabs(m.EC1[i].v);
    extent = std::max({extent, sum, std::fabs(m.E0[i].v)});
  }
  return extent;
}

// The least of 1, 1.5, 2, 3, 4, 5, 6, 8 · 10^k at least v: a scale that fits
// its bars more closely than 1, 2, 5 would.
double RoundCeil(double v) {
  const double p = NiceCeil(v) / 10;  // 10^k or 2·10^k or 5·10^k, below v
  const double decade = std::pow(10.0, std::floor(std::log10(p) + 1e-12));
  for (double f : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 15.0, 20.0})
    if (f * decade >= v * (1 - 1e-12)) return f * decade;
  return NiceCeil(v);
}

}  // namespace

double EnergyOf(const Model& m, EnergyKind kind, int i) {
  switch (kind) {
    case EnergyKind::Ev:
      return m.Ev[i].v;
    case EnergyKind::Em:
      return m.Em[i].v;
    case EnergyKind::Eq:
      return m.Eq[i].v;
    case EnergyKind::EC1:
      return m.EC1[i].v;
    case EnergyKind::EKj:
      return m.EKj[i].v;
    case EnergyKind::Ej1:
      return m.Ej1[i].v;
    case EnergyKind::E:
      return m.E[i].v;
    case EnergyKind::E0:
      return m.E0[i].v;
  }
  return 0;
}

std::vector<int> EnergyBars::trajectories(const Model& m, const Panel& p) const {
  std::vector<int> out;
  for (int i = 1; i <= 5; ++i)
    if ((m_only == 0 || m_only == i) && TakesPart(m, p, i)) out.push_back(i);
  return out;
}

std::vector<EnergyKind> EnergyBars::kinds(const Model& m, const Panel& p) const {
  const bool charges = chargesAct(m, trajectories(m, p));
  std::vector<EnergyKind> out;
  for (const auto& k : kEnergyKinds)
    if (k.kind != EnergyKind::Eq || charges) out.push_back(k.kind);
  return out;
}

std::vector<EnergyBars::Bar> EnergyBars::bars(const Model& m, const Panel& p) const {
  std::vector<Bar> out;
  const auto taking = trajectories(m, p);
  for (EnergyKind k : kinds(m, p))
    for (int i : taking) out.push_back({i, k, EnergyOf(m, k, i), ViewColour(p, i)});
  return out;
}

void EnergyBars::startRace(const Model& m, const Panel& p) {
  const int only = m_only;
  m_only = 0;  // one scale for the race whichever trajectory is looked at
  const auto taking = trajectories(m, p);
  m_only = only;
  // A quarter more than the start holds: a guide that dips under the zero level
  // turns more than E0 into motion there.
  m_top = RoundCeil(1.25 * startExtent(m, taking));
  // Room below zero for a guide that dips under the field's zero level (the
  // default arc reaches −35 J there), all of it for a race that starts below.
  m_bottom = -0.5 * m_top;
  for (int i : taking)
    if (m.Em[i].v < 0 || m.Eq[i].v < 0 || m.E0[i].v < 0) m_bottom = -m_top;
}

void EnergyBars::follow(const Model& m, const Panel& p) {
  constexpr double kLargest = 1e300;  // no doubling past the doubles
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(m, p, i)) continue;
    for (const auto& k : kEnergyKinds) {
      const double v = EnergyOf(m, k.kind, i);
      if (!std::isfinite(v)) continue;
      // Below zero the room grows to a whole scale first, then both double.
      while ((v > m_top || v < m_bottom) && m_top < kLargest) {
        if (v < m_bottom && m_bottom > -m_top) {
          m_bottom = -m_top;
          continue;
        }
        m_top *= 2;
        m_bottom *= 2;
      }
    }
  }
}

std::string EnergyBars::balanceLine(const Model& m, int i, const PictureTexts& texts) {
  const double E = m.E[i].v, E0 = m.E0[i].v;
  const double dE = E - E0;
  std::string line = "E − E0 = " + ChartNumber(dE, texts.number) + " " + texts.translate("Дж");
  if (E0 != 0) line += " (" + ChartNumber(100 * dE / std::fabs(E0), texts.number) + " %)";
  return line;
}

VectorPicture EnergyBars::picture(const Model& m, const Panel& p, double width, double height,
                                  const PictureTexts& texts) const {
  VectorPicture pic;
  pic.width = width;
  pic.height = height;
  // The type as the front end asks, smaller where the picture is narrow: eight
  // groups of bars and their symbols must fit across.
  const double px = std::min(texts.px, width / 34);
  const auto taking = trajectories(m, p);
  const auto shownKinds = kinds(m, p);
  // Under the bars, smaller: the balance lines, then what the symbols stand for.
  const double balancePx = px * 0.9, legendPx = px * 0.75;
  const bool twoColumns = width > legendPx * 36;
  const size_t legendRows = twoColumns ? (shownKinds.size() + 1) / 2 : shownKinds.size();
  const double legendH = balancePx * 1.3 * double(taking.size()) + legendPx * 1.25 * double(legendRows) + px * 0.5;
  const double left = px * 4.5, right = width - px, top = px * 1.4, bottom = height - px * 3 - legendH;
  if (bottom - top < px * 3 || right - left < px * 3 || taking.empty()) return pic;
  auto yOf = [&](double v) {
    const double c = std::clamp(v, m_bottom, m_top);
    return bottom - (c - m_bottom) / (m_top - m_bottom) * (bottom - top);
  };
  for (double t : NiceTicks(m_bottom, m_top, 6)) {
    const double y = yOf(t);
    pic.paths.push_back({{{left, y}, {right, y}}, t == 0 ? kZero : kGridInk, 1});
    pic.texts.push_back(
        {{left - px * 0.4, y + px * 0.35}, ChartNumber(t, texts.number), kTextInk, px, VectorPicture::Align::Right});
  }
  pic.texts.push_back({{left, top - px * 0.5}, texts.translate("Дж"), kTextInk, px, VectorPicture::Align::Right});
  // A group per kind, a bar per trajectory in its colour.
  const double group = (right - left) / double(shownKinds.size());
  const double bar = group * 0.8 / double(taking.size());
  for (size_t g = 0; g < shownKinds.size(); ++g) {
    const double x0 = left + group * (double(g) + 0.1);
    for (size_t t = 0; t < taking.size(); ++t) {
      const int i = taking[t];
      const double v = EnergyOf(m, shownKinds[g], i);
      const double y0 = yOf(0), y1 = yOf(std::isfinite(v) ? v : 0);
      const Rgb c = ViewColour(p, i);
      const double x = x0 + bar * double(t);
      pic.boxes.push_back({x, std::min(y0, y1), bar * 0.92, std::fabs(y1 - y0), c, c});
      // A bar beyond the race's scale ends at its edge with its value written.
      if (!(v <= m_top && v >= m_bottom))
        pic.texts.push_back({{x + bar * 0.46, v > m_top ? top - px * 0.2 : bottom + px * 0.9},
                             ChartNumber(v, texts.number),
                             c,
                             px * 0.8,
                             VectorPicture::Align::Centre});
    }
    pic.texts.push_back({{x0 + group * 0.4, bottom + px * 2},
                         std::string(kEnergyKinds[size_t(shownKinds[g])].symbol),
                         kTextInk,
                         px,
                         VectorPicture::Align::Centre});
  }
  // Each trajectory's start energy as a dashed line across its bars.
  for (size_t t = 0; t < taking.size(); ++t) {
    const int i = taking[t];
    const double y = yOf(m.E0[i].v);
    pic.paths.push_back({{{left, y}, {right, y}}, ViewColour(p, i), 1, VectorPicture::Dash::Dashed});
  }
  // The balance of each trajectory (its colour and number), then what the
  // symbols stand for.
  double y = bottom + px * 3.4;
  for (int i : taking) {
    const double key = balancePx * 0.8;
    pic.boxes.push_back({left, y - key, key, key, ViewColour(p, i), ViewColour(p, i)});
    pic.texts.push_back(
        {{left + balancePx * 1.2, y}, std::to_string(i) + ": " + balanceLine(m, i, texts), kTextInk, balancePx});
    y += balancePx * 1.3;
  }
  for (size_t k = 0; k < shownKinds.size(); ++k) {
    const auto& info = kEnergyKinds[size_t(shownKinds[k])];
    const bool second = k >= legendRows;
    const double x = second ? px * 0.5 + (width - px) / 2 : px * 0.5;
    const double row = double(second ? k - legendRows : k);
    pic.texts.push_back({{x, y + row * legendPx * 1.25},
                         std::string(info.symbol) + " — " + texts.translate(info.name),
                         kTextInk,
                         legendPx});
  }
  return pic;
}

}  // namespace kalvo
