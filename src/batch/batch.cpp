#include "batch/batch.h"

#include <charconv>
#include <fstream>
#include <cmath>
#include <sstream>

#include <unistd.h>

#include "batch/sweep.h"
#include "core/model_items.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "io/setup_panel.h"
#include "io/trace.h"

namespace kalvo {

namespace {

bool parseCount(std::string_view s, long& n) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && ptr == s.data() + s.size() && n >= 0;
}

bool parseAnswers(std::string_view list, std::vector<bool>& answers, std::string& why) {
  std::string item;
  std::stringstream ss{std::string(list)};
  while (std::getline(ss, item, ',')) {
    if (item == "yes") answers.push_back(true);
    else if (item == "no") answers.push_back(false);
    else {
      why = "--answers: expected yes or no, got '" + item + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Action> parseAction(const std::string& word, std::string& why) {
  auto eq = word.find('=');
  std::string name = word.substr(0, eq);
  if (name == "ticks") {
    long n = 0;
    if (eq == std::string::npos || !parseCount(std::string_view(word).substr(eq + 1), n)) {
      why = "malformed action '" + word + "': ticks=N needs a whole number N >= 0";
      return std::nullopt;
    }
    return Action{Action::Ticks, static_cast<int>(std::min<long>(n, 2147483647L)), {}};
  }
  auto ref = parseControlName(name);
  if (!ref) {
    why = "unknown control '" + name + "'";
    return std::nullopt;
  }
  std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
  bool hasValue = eq != std::string::npos;
  switch (ref->kind) {
    case ControlRef::Text:
      if (hasValue) return Action{Action::SetText, ref->n, value};
      break;
    case ControlRef::Check:
      if (hasValue && (value == "0" || value == "1")) return Action{Action::SetCheck, ref->n, value};
      break;
    case ControlRef::Option:
      if (hasValue && value == "1") return Action{Action::SelectOption, ref->n, value};
      break;
    case ControlRef::Command:
      if (!hasValue) return Action{Action::Click, ref->n, {}};
      break;
  }
  why = "malformed action '" + word + "'";
  return std::nullopt;
}

std::optional<BatchOptions> parseBatchArgs(const std::vector<std::string>& args, std::string& why) {
  BatchOptions o;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    auto needValue = [&](const char* opt) -> const std::string* {
      if (k + 1 >= args.size()) {
        why = std::string(opt) + " needs a value";
        return nullptr;
      }
      return &args[++k];
    };
    if (a == "--model") {
      o.model = true;
    } else if (a == "--decimal-comma") {
      o.decimalComma = true;
    } else if (a == "--answers") {
      const std::string* v = needValue("--answers");
      if (!v || !parseAnswers(*v, o.answers, why)) return std::nullopt;
    } else if (a == "--data-dir") {
      const std::string* v = needValue("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--setup" || a == "--save-setup" || a == "--trace") {
      const std::string* v = needValue(a.c_str());
      if (!v) return std::nullopt;
      (a == "--setup" ? o.setupFile : a == "--save-setup" ? o.saveSetupFile : o.traceFile) = *v;
    } else if (a == "--sweep") {
      const std::string* v = needValue("--sweep");
      if (!v) return std::nullopt;
      o.sweepArgs.push_back(*v);
    } else if (a == "--columns") {
      const std::string* v = needValue("--columns");
      if (!v) return std::nullopt;
      o.columns = *v;
    } else if (a == "--jobs") {
      const std::string* v = needValue("--jobs");
      long n = 0;
      if (!v || !parseCount(*v, n) || n < 1 || n > 1024) {
        if (v) why = "--jobs needs a whole number from 1 to 1024";
        return std::nullopt;
      }
      o.jobs = static_cast<int>(n);
    } else if (a.starts_with("--")) {
      why = "unknown option '" + a + "'";
      return std::nullopt;
    } else {
      auto action = parseAction(a, why);
      if (!action) return std::nullopt;
      o.actions.push_back(*action);
    }
  }
  return o;
}

BatchRun::BatchRun(const BatchOptions& o)
    : panel(NumberFormat{o.decimalComma ? ',' : '.'}, o.dataDir) {
  LoadWindow(model, panel);
  if (o.setup) applySetup(*o.setup, panel);  // checked against these defaults by RunBatch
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

namespace {

// Reads --setup and checks that it applies to the window's defaults; the reason
// when it does not.
std::optional<std::string> loadSetup(BatchOptions& o) {
  if (!o.setupFile) return std::nullopt;
  auto read = readSetupFile(*o.setupFile);
  if (auto* e = std::get_if<SetupError>(&read)) return "--setup " + describe(*e, *o.setupFile, Language::English);
  Model probeModel;
  MemoryPanel probe;
  LoadWindow(probeModel, probe);
  auto& s = std::get<SetupFile>(read);
  if (auto e = applySetup(s, probe)) return "--setup " + describe(*e, *o.setupFile, Language::English);
  o.setup = std::move(s);
  return std::nullopt;
}

// --trace: the rows of the last run. A start begins the file anew with the
// header of the trajectories on at that start.
struct TraceFile {
  std::string path;
  std::ofstream out;
  TraceLayout layout;
  CsvFormat fmt;
  std::vector<double> values;
  bool running = false;
  bool failed = false;

  void startRun(const Panel& p) {
    out.close();
    out.open(path, std::ios::binary | std::ios::trunc);
    layout = TraceLayout::fromPanel(p);
    out << layout.header(fmt);
    running = true;
    failed = failed || !out;
  }
  void record(const Model& m) {
    if (!running) return;  // steps by hand before any start belong to no run
    values.clear();
    layout.appendValues(m, values);
    out << layout.row(values.data(), fmt);
    failed = failed || !out;
  }
};

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string why;
  auto options = parseBatchArgs(args, why);
  if (!options) {
    err << "kalvo-batch: " << why << "\n";
    return 2;
  }
  if (auto bad = loadSetup(*options)) {
    err << "kalvo-batch: " << *bad << "\n";
    return 2;
  }
  if ((!options->sweepArgs.empty() || options->columns) && (options->saveSetupFile || options->traceFile)) {
    err << "kalvo-batch: --save-setup and --trace describe one run and do not go with --sweep\n";
    return 2;
  }
  if (!options->sweepArgs.empty() || options->columns) {
    SweepPlan plan;
    plan.jobs = options->jobs;
    NumberFormat fmt{options->decimalComma ? ',' : '.'};
    for (const auto& arg : options->sweepArgs) {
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
    if (!options->columns) {
      err << "kalvo-batch: --sweep needs --columns\n";
      return 2;
    }
    auto columns = parseColumns(*options->columns, why);
    if (!columns) {
      err << "kalvo-batch: " << why << "\n";
      return 2;
    }
    plan.columns = *columns;
    runSweep(*options, plan, out, err, ::isatty(2) == 1);
    return 0;
  }
  BatchRun run(*options);
  TraceFile trace;
  if (options->traceFile) {
    trace.path = *options->traceFile;
    trace.fmt = csvFormatFor(run.panel.numberFormat());
    trace.out.open(trace.path, std::ios::binary | std::ios::trunc);
    if (!trace.out) {
      err << "kalvo-batch: --trace '" << trace.path << "': cannot be written\n";
      return 2;
    }
    run.panel.setRunListeners([&] { trace.startRun(run.panel); }, [&] { trace.record(run.model); });
  }
  runActions(run, options->actions);
  if (options->traceFile) {
    trace.out.close();
    if (trace.failed || trace.out.fail()) {
      err << "kalvo-batch: --trace '" << trace.path << "': cannot be written\n";
      return 2;
    }
  }
  if (options->saveSetupFile) {
    SetupFile s = captureSetup(run.panel);
    if (options->setup) {
      s.title = options->setup->title;
      s.description = options->setup->description;
      s.tempo = options->setup->tempo;
    }
    if (auto e = writeSetupFile(*options->saveSetupFile, s)) {
      err << "kalvo-batch: --save-setup " << describe(*e, *options->saveSetupFile, Language::English) << "\n";
      return 2;
    }
  }
  out << resultJson(run, options->model).dump(1) << "\n";
  return 0;
}

}  // namespace kalvo
