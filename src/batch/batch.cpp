#include "batch/batch.h"

#include <cmath>

#include <unistd.h>

#include "batch/command_line.h"
#include "batch/sweep.h"
#include "core/model_items.h"
#include "core/program.h"
#include "core/setup/window_load.h"

namespace kalvo {

BatchRun::BatchRun(const BatchOptions& o)
    : panel(NumberFormat{o.decimalComma ? ',' : '.'}, o.dataDir) {
  LoadWindow(model, panel);
  panel.queueAnswers(o.answers);
}

void runActions(BatchRun& run, const std::vector<Action>& actions) {
  for (const Action& a : actions) {
    switch (a.kind) {
      case Action::SetText: run.panel.setText(TextField{a.n}, a.value); break;
      case Action::SetCheck: run.panel.setChecked(CheckBox{a.n}, a.value == "1"); break;
      case Action::SelectOption: run.panel.select(OptionButton{a.n}); break;
      case Action::Click:
        if (a.n == 10) ++run.steps;
        ClickButton(run.model, run.panel, Button{a.n});
        if (a.n == 4) return;  // "Выход" ends the list
        break;
      case Action::Ticks:
        for (int t = 0; t < a.n; ++t) {
          if (run.panel.timerOn()) ++run.steps;
          TimerTick(run.model, run.panel);
        }
        break;
    }
  }
}

namespace {

nlohmann::ordered_json number(double v) {
  if (!std::isfinite(v)) return nullptr;
  return v;
}

template <class T, size_t N>
nlohmann::ordered_json array1(const std::array<T, N>& a) {
  auto j = nlohmann::ordered_json::array();
  for (size_t k = 1; k < N; ++k) j.push_back(number(static_cast<double>(a[k])));
  return j;
}

struct ItemToJson {
  nlohmann::ordered_json& j;
  void operator()(const char* name, double v) { j[name] = number(v); }
  void operator()(const char* name, int16_t v) { j[name] = v; }
  void operator()(const char* name, int32_t v) { j[name] = v; }
  template <class T, size_t N>
  void operator()(const char* name, const std::array<T, N>& a) { j[name] = array1(a); }
};

nlohmann::ordered_json rayJson(const Ray& r) {
  // Per-boundary values in the order of the ordinates b = -11..12.
  auto all = [](const std::array<double, 24>& a) {
    auto j = nlohmann::ordered_json::array();
    for (double v : a) j.push_back(number(v));
    return j;
  };
  nlohmann::ordered_json j;
  j["Layer"] = r.Layer;
  j["Dir"] = r.Dir;
  j["Xc"] = all(r.Xc);
  j["SinFi"] = all(r.SinFi);
  j["Fi"] = all(r.Fi);
  j["Len"] = number(r.Len);
  j["Speed"] = number(r.Speed);
  j["Time"] = number(r.Time);
  return j;
}

nlohmann::ordered_json picturesJson(const RecordingSurface::Counts& c) {
  nlohmann::ordered_json j;
  j["clear"] = c.clear;
  j["scale"] = c.scale;
  j["line"] = c.line;
  j["point"] = c.point;
  j["circle"] = c.circle;
  return j;
}

}  // namespace

nlohmann::ordered_json modelJson(const Model& m) {
  nlohmann::ordered_json j;
  visitModelItems(m, ItemToJson{j});
  auto K = nlohmann::ordered_json::array();  // n = -10..11
  for (double v : m.light.K) K.push_back(number(v));
  j["K"] = K;
  j["Dn"] = number(m.light.Dn);
  j["Ray1"] = rayJson(m.light.Ray1);
  j["Ray2"] = rayJson(m.light.Ray2);
  return j;
}

nlohmann::ordered_json resultJson(const BatchRun& run, bool withModel) {
  nlohmann::ordered_json j;
  nlohmann::ordered_json fields;
  for (int n : kTextFields) fields[controlName(TextField{n})] = run.panel.text(TextField{n});
  j["fields"] = fields;
  nlohmann::ordered_json switches;
  for (int n = 1; n <= kCheckBoxCount; ++n) switches[controlName(CheckBox{n})] = run.panel.checked(CheckBox{n}) ? 1 : 0;
  for (int n = 1; n <= kOptionButtonCount; ++n) switches[controlName(OptionButton{n})] = run.panel.selected(OptionButton{n});
  j["switches"] = switches;
  auto messages = nlohmann::ordered_json::array();
  for (const auto& msg : run.panel.messages()) {
    nlohmann::ordered_json e;
    e["text"] = msg.text;
    e["buttons"] = msg.yesNo ? "yesno" : "ok";
    e["answer"] = msg.yesNo ? (msg.answer ? "yes" : "no") : "ok";
    messages.push_back(e);
  }
  j["messages"] = messages;
  j["stepping"] = run.panel.timerOn();
  j["steps"] = run.steps;
  auto& panel = const_cast<MemoryPanel&>(run.panel);
  j["pictures"] = {{"Picture1", picturesJson(panel.picture1().counts())},
                   {"Picture2", picturesJson(panel.picture2().counts())}};
  if (withModel) j["model"] = modelJson(run.model);
  return j;
}

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BatchOptions options;
  if (auto status = parseBatchArgs(args, options, out, err)) return *status;
  std::string why;
  if (!options.sweepArgs.empty() || options.columns) {
    SweepPlan plan;
    plan.jobs = options.jobs;
    NumberFormat fmt{options.decimalComma ? ',' : '.'};
    for (const auto& arg : options.sweepArgs) {
      auto sweep = parseSweep(arg, fmt, why);
      if (!sweep) {
        err << "kalvo-batch: " << why << "\n";
        return 2;
      }
      for (const auto& other : plan.sweeps)
        if (other.field == sweep->field) {
          err << "kalvo-batch: --sweep: Text" << sweep->field << " is swept twice\n";
          return 2;
        }
      plan.sweeps.push_back(*sweep);
    }
    if (!options.columns) {
      err << "kalvo-batch: --sweep needs --columns\n";
      return 2;
    }
    auto columns = parseColumns(*options.columns, why);
    if (!columns) {
      err << "kalvo-batch: " << why << "\n";
      return 2;
    }
    plan.columns = *columns;
    runSweep(options, plan, out, err, ::isatty(2) == 1);
    return 0;
  }
  BatchRun run(options);
  runActions(run, options.actions);
  out << resultJson(run, options.model).dump(1) << "\n";
  return 0;
}

}  // namespace kalvo
