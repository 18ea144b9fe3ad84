#include "study_point.h"

#include <cmath>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/control_names.h"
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

std::string StudyFields() {
  auto j = nlohmann::json::array();
  for (const auto& c : controlTable())
    if (c.ref.kind == ControlRef::Text && isSetupField(c.ref.n)) j.push_back({c.ref.n, c.label, c.meaning});
  return j.dump();
}

}  // namespace kalvo
