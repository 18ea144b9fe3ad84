#include "study_point.h"

#include <cmath>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/control_names.h"
#include "core/message_table.h"
#include "core/integration/picture_notes.h"
#include "core/memory_panel.h"
#include "core/model.h"
#include "core/number_display.h"
#include "core/numtext.h"
#include "core/setup/window_load.h"
#include "core/taking_part.h"
#include "io/data_sinks.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "study/sweep.h"
#include "study/window_study.h"

namespace kalvo {

namespace {

constexpr NumberFormat kRussian{','};

// JSON has no infinity or NaN, so such a value goes out as null.
nlohmann::json measured(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(); }

}  // namespace

std::string RunStudyPoint(const std::string& setup, int field, const std::string& value, double limit,
                          bool untilArrived) {
  Model m;
  DataBuffer data;
  MemoryPanel p(kRussian, &data);
  LoadWindow(m, p);
  nlohmann::json out;
  const auto parsed = parseSetup(setup);
  if (const auto* s = std::get_if<SetupFile>(&parsed)) applySetup(*s, p);
  p.setText(TextField{field}, value);
  runStudyExperiment(m, p, StudySteps{untilArrived, static_cast<int64_t>(limit)}, {});
  auto trajectories = nlohmann::json::array();
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(m, p, i)) continue;
    // A trajectory that has not arrived keeps the travel time 0: a gap, shown
    // as the window's study table shows a time not measured. The whole text is
    // the study table's cell (kalvo-batch --sweep's), empty for a gap.
    const double T = m.Tk[i].v;
    trajectories.push_back(
        {{"i", i},
         {"T", T > 0 ? measured(T) : nlohmann::json()},
         {"text", T > 0 ? shownNumber(formatNumber(T, kRussian), kRussian) : std::string(kNotMeasured)},
         {"whole", T > 0 ? formatNumber(T, kRussian) : std::string()}});
  }
  auto legend = nlohmann::json::array();
  for (const auto& e : ViewLegend(p)) legend.push_back({e.name, e.colour});
  auto messages = nlohmann::json::array();
  for (const auto& msg : p.messages()) messages.push_back(msg.text);
  out["trajectories"] = trajectories;
  out["legend"] = legend;
  out["messages"] = messages;
  return out.dump();
}

std::string StudyAxis(int field, const std::string& from, const std::string& to, const std::string& points) {
  nlohmann::json out;
  const auto built = buildAxis({field, from, to, points, AxisTexts::Points}, kRussian, kRussian, kPageStudyPoints);
  if (const auto* refusal = std::get_if<AxisRefusal>(&built)) {
    out["refused"] = messageText(axisMessage(*refusal, field));
    return out.dump();
  }
  const Sweep& axis = std::get<Sweep>(built);
  auto values = nlohmann::json::array();
  for (int64_t k = 0; k < axis.count; ++k) values.push_back({axis.text(k), axis.value(k)});
  out["values"] = values;
  return out.dump();
}

std::string StudyStepLimit(const std::string& text) {
  nlohmann::json out;
  const auto v = parseNumber(text, kRussian);
  if (!v || !(*v >= 1 && *v <= static_cast<double>(kMaxStudySteps)) || *v != std::floor(*v))
    out["refused"] = messageText(MessageId::BadInput);
  else
    out["steps"] = static_cast<int64_t>(*v);
  return out.dump();
}

namespace {

// The step of 1, 2 or 5 times a power of ten that puts at most `most` lines
// between lo and hi, as 1, 2 or 5 and the power.
std::pair<int, int> roundStep(double lo, double hi, int most) {
  const double wanted = (hi - lo) / (most - 1);
  int power = static_cast<int>(std::floor(std::log10(wanted)));
  for (;;) {
    for (int digit : {1, 2, 5}) {
      const double step = digit * std::pow(10.0, power);
      if (std::floor(hi / step) - std::ceil(lo / step) + 1 <= most) return {digit, power};
    }
    ++power;
  }
}

// k steps of digit·10^power, formed so that 3 steps of 0,1 are 0,3.
double tickValue(int64_t k, int digit, int power) {
  return power < 0 ? static_cast<double>(k * digit) / std::pow(10.0, -power)
                   : static_cast<double>(k * digit) * std::pow(10.0, power);
}

}  // namespace

std::string StudyTicks(double lo, double hi) {
  auto ticks = nlohmann::json::array();
  auto add = [&](double v) { ticks.push_back({v, shownNumber(formatNumber(v, kRussian), kRussian)}); };
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi) || !std::isfinite(hi - lo)) {
    if (std::isfinite(lo)) add(lo);
    return ticks.dump();
  }
  const auto [digit, power] = roundStep(lo, hi, kStudyTicks);
  const double step = digit * std::pow(10.0, power);
  // Lines so far from 0, counted in steps, that the count is no whole number
  // any more (a range of 2 around 1E+16): the ends stand in.
  if (!(std::max(std::fabs(lo), std::fabs(hi)) / step < 0x1p52)) {
    add(lo);
    add(hi);
    return ticks.dump();
  }
  const auto first = static_cast<int64_t>(std::ceil(lo / step)), last = static_cast<int64_t>(std::floor(hi / step));
  for (int64_t k = first; k <= last; ++k) add(tickValue(k, digit, power));
  // A range narrower than a round step has none inside: its ends stand in.
  if (ticks.size() < 2) {
    ticks = nlohmann::json::array();
    add(lo);
    add(hi);
  }
  return ticks.dump();
}

std::string StudyFields() {
  auto j = nlohmann::json::array();
  for (const auto& c : controlTable())
    if (c.ref.kind == ControlRef::Text && isSetupField(c.ref.n)) j.push_back({c.ref.n, c.label, c.meaning});
  return j.dump();
}

}  // namespace kalvo
