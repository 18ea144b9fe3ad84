#include "core/integration/picture_notes.h"

#include <array>

#include "core/controls.h"
#include "core/fault.h"
#include "core/integration/plots.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

constexpr std::array<const char*, 6> kTrajectoryNames = {"",           "1 прямая", "2 циклоида",
                                                         "3 парабола", "4 дуга",   "5 свободное движение"};

// The oscillogram channels in the order PlotChannels draws them; a pair has a
// second name, an indicator none.
struct Channel {
  CheckBox check;
  const char* first;
  const char* second;
  const char* unit;
};
constexpr std::array<Channel, 8> kChannels = {{
    {kChannelXY, "X", "Y", "м"},
    {kChannelV, "VX", "VY", "м/с"},
    {kChannelF, "FX", "FY", "Н"},
    {kChannelFmFq, "Fm", "Fq", "Н"},
    {kIndicatorMV, "m1·V по пути", nullptr, "кг·м²/с"},
    {kIndicatorTmU, "T − U по времени", nullptr, "Дж·с"},
    {kIndicatorT, "T по времени", nullptr, "Дж·с"},
    {kIndicatorTpU, "T + U по времени", nullptr, "Дж·с"},
}};

}  // namespace

std::string_view TrajectoryName(int i) { return kTrajectoryNames.at(size_t(i)); }

namespace {

std::vector<AxisNumber> numbersAt(std::initializer_list<int> cms, double perCm, NumberFormat fmt) {
  std::vector<AxisNumber> out;
  if (!(perCm > 0)) return out;
  for (int cm : cms) out.push_back({double(cm), formatNumber(cm * perCm, fmt)});
  return out;
}

// 1/MxInv and 1/MInv give Mx and M back to the last bit or within it; the
// general form of 15 digits shows the number the user typed.
double inverse(Real r) { return r.v != 0 ? 1 / r.v : 0; }

// A "Цвет5" that does not read as a number is the plot's fault to report;
// the legend shows free motion in its oscillogram colour meanwhile.
Rgb legendColour(const Panel& p, int i) {
  try {
    return ViewColour(p, i);
  } catch (const Fault&) {
    return OscillogramColour(i);
  }
}

}  // namespace

std::vector<AxisNumber> ViewAxisNumbers(const Model& m, NumberFormat fmt) {
  return numbersAt({-4, -2, 0, 2, 4}, inverse(m.MxInv), fmt);
}

std::vector<AxisNumber> LightAxisNumbers(NumberFormat fmt) { return numbersAt({-4, -2, 0, 2, 4}, 2, fmt); }

std::vector<AxisNumber> OscTimeNumbers(const Model& m, NumberFormat fmt) {
  return numbersAt({0, 2, 4, 6, 8, 10, 12}, m.Mt.v, fmt);
}

std::vector<AxisNumber> OscValueNumbers(const Model& m, NumberFormat fmt) {
  return numbersAt({-3, -2, -1, 0, 1, 2, 3}, inverse(m.MInv), fmt);
}

std::string OscValueUnit(const Panel& p) {
  std::string unit;
  for (const Channel& c : kChannels) {
    if (!p.checked(c.check)) continue;
    if (!unit.empty() && unit != c.unit) return "ед.";
    unit = c.unit;
  }
  return unit.empty() ? "ед." : unit;
}

std::vector<LegendEntry> ViewLegend(const Panel& p) {
  std::vector<LegendEntry> out;
  for (int i = 1; i <= 5; ++i)
    if (p.checked(trajectoryOn(i))) out.push_back({kTrajectoryNames[i], legendColour(p, i)});
  return out;
}

std::vector<LegendEntry> OscLegend(const Model& m, const Panel& p) {
  std::vector<LegendEntry> out;
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(m, p, i) || !p.selected(trajectoryShown(i))) continue;
    const Rgb colour = OscillogramColour(i);
    const std::string by = " (" + std::to_string(i) + ")";
    for (const Channel& c : kChannels) {
      if (!p.checked(c.check)) continue;
      out.push_back({c.first + by, colour});
      if (c.second) out.push_back({c.second + by, colour, true});
    }
  }
  return out;
}

}  // namespace kalvo
