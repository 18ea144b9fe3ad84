#include "batch/batch.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <unistd.h>

#include "batch/interrupt.h"
#include "batch/sweep.h"
#include "core/model_items.h"
#include "core/program.h"
#include "core/setup/window_load.h"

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

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF):
// field texts go into the JSON output, which carries only valid text.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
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
      if (hasValue && !validUtf8(value)) {
        why = "action '" + name + "=…': the text is not valid UTF-8";
        return std::nullopt;
      }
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
    } else if (a == "--sweep") {
      const std::string* v = needValue("--sweep");
      if (!v) return std::nullopt;
      o.sweepArgs.push_back(*v);
    } else if (a == "--columns") {
      const std::string* v = needValue("--columns");
      if (!v) return std::nullopt;
      o.columns = *v;
    } else if (a == "--shard") {
      const std::string* v = needValue("--shard");
      if (!v) return std::nullopt;
      o.shard = *v;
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
  panel.queueAnswers(o.answers);
}

bool runActions(Model& m, MemoryPanel& p, const std::vector<Action>& actions, long& steps) {
  for (const Action& a : actions) {
    if (interrupted()) return false;
    switch (a.kind) {
      case Action::SetText: p.setText(TextField{a.n}, a.value); break;
      case Action::SetCheck: p.setChecked(CheckBox{a.n}, a.value == "1"); break;
      case Action::SelectOption: p.select(OptionButton{a.n}); break;
      case Action::Click:
        if (a.n == 10) ++steps;
        ClickButton(m, p, Button{a.n});
        if (a.n == 4) return true;  // "Выход" ends the list
        break;
      case Action::Ticks:
        for (int t = 0; t < a.n; ++t) {
          if (interrupted()) return false;
          if (p.timerOn()) ++steps;
          TimerTick(m, p);
        }
        break;
    }
  }
  return true;
}

void runActions(BatchRun& run, const std::vector<Action>& actions) {
  run.interrupted = !runActions(run.model, run.panel, actions, run.steps);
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
  if (run.interrupted) j["interrupted"] = true;
  return j;
}

namespace {

int RunSweepArgs(const BatchOptions& options, std::ostream& out, std::ostream& err) {
  std::string why;
  auto refuse = [&](const std::string& line) {
    err << "kalvo-batch: " << line << "\n";
    return 2;
  };
  SweepPlan plan;
  plan.jobs = options.jobs;
  NumberFormat fmt{options.decimalComma ? ',' : '.'};
  for (const auto& arg : options.sweepArgs) {
    auto sweep = parseSweep(arg, fmt, why);
    if (!sweep) return refuse(why);
    for (const auto& other : plan.sweeps)
      if (other.field == sweep->field) return refuse("--sweep: Text" + std::to_string(sweep->field) + " is swept twice");
    plan.sweeps.push_back(*sweep);
  }
  if (plan.sweeps.empty()) return refuse("--columns and --shard need --sweep");
  if (!combinationCount(plan.sweeps, why)) return refuse(why);
  if (!options.columns) return refuse("--sweep needs --columns");
  auto columns = parseColumns(*options.columns, why);
  if (!columns) return refuse(why);
  plan.columns = *columns;
  if (options.shard) {
    plan.shard = parseShard(*options.shard, why);
    if (!plan.shard) return refuse(why);
  }
  return runSweep(options, plan, out, err, ::isatty(2) == 1);
}

// kalvo-batch merge OUT.csv PART.csv… [--data-dir DIR]
int RunMerge(const std::vector<std::string>& args, std::ostream& err) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path dataDir = ".";
  bool usable = true;
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--data-dir" && k + 1 < args.size()) dataDir = args[++k];
    else if (args[k].starts_with("--")) usable = false;
    else files.emplace_back(args[k]);
  }
  if (!usable || files.size() < 2) {
    err << "kalvo-batch: usage: kalvo-batch merge OUT.csv PART.csv... [--data-dir DIR]\n";
    return 2;
  }
  std::vector<std::filesystem::path> parts(files.begin() + 1, files.end());
  if (auto why = mergeShards(files.front(), parts, dataDir / "kalvo.dat")) {
    err << "kalvo-batch: merge: " << *why << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args.front() == "merge") return RunMerge(args, err);
  std::string why;
  auto options = parseBatchArgs(args, why);
  if (!options) {
    err << "kalvo-batch: " << why << "\n";
    return 2;
  }
  if (!options->sweepArgs.empty() || options->columns || options->shard) return RunSweepArgs(*options, out, err);
  BatchRun run(*options);
  runActions(run, options->actions);
  out << resultJson(run, options->model).dump(1) << "\n";
  return run.interrupted ? kInterruptedStatus : 0;
}

}  // namespace kalvo
