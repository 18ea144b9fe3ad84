#include "batch/sweep.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "core/model_items.h"

namespace kalvo {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string item;
  std::stringstream ss(s);
  while (std::getline(ss, item, sep)) parts.push_back(item);
  if (!s.empty() && s.back() == sep) parts.push_back("");
  return parts;
}

// Up to a million rows: a sweep beyond that is surely a typing error.
constexpr long kMaxValues = 1000000;

}  // namespace

std::optional<Sweep> parseSweep(const std::string& arg, NumberFormat fmt, std::string& why) {
  auto eq = arg.find('=');
  auto ref = parseControlName(arg.substr(0, eq));
  if (eq == std::string::npos || !ref || ref->kind != ControlRef::Text) {
    why = "--sweep '" + arg + "': expected TextN=FROM:TO:STEP";
    return std::nullopt;
  }
  auto parts = split(arg.substr(eq + 1), ':');
  std::optional<double> v[3];
  if (parts.size() == 3)
    for (int k = 0; k < 3; ++k) v[k] = parseNumber(parts[k], {'.'});
  if (parts.size() != 3 || !v[0] || !v[1] || !v[2]) {
    why = "--sweep '" + arg + "': FROM, TO and STEP must be numbers (with '.')";
    return std::nullopt;
  }
  double from = *v[0], to = *v[1], step = *v[2];
  if (step == 0 || (to - from) * step < 0) {
    why = "--sweep '" + arg + "': STEP must be non-zero and lead from FROM towards TO";
    return std::nullopt;
  }
  double count = std::floor((to - from) / step + 1e-9) + 1;  // TO counts when reached within rounding
  if (!(count <= kMaxValues)) {
    why = "--sweep '" + arg + "': more than a million values";
    return std::nullopt;
  }
  Sweep s;
  s.field = ref->n;
  for (long k = 0; k < static_cast<long>(count); ++k) s.texts.push_back(formatNumber(from + k * step, fmt));
  return s;
}

std::optional<std::vector<Column>> parseColumns(const std::string& list, std::string& why) {
  std::vector<Column> cols;
  Model probe;
  for (const std::string& name : split(list, ',')) {
    Column c{Column::Item, name, 0, {}, 0};
    if (name == "messages") {
      c.kind = Column::Messages;
    } else if (auto ref = parseControlName(name); ref && ref->kind == ControlRef::Text) {
      c.kind = Column::Field;
      c.field = ref->n;
    } else {
      auto open = name.find('[');
      c.item = name.substr(0, open);
      if (open != std::string::npos) {
        if (name.back() != ']' || open + 2 > name.size() - 1) c.index = -1;
        else c.index = std::atoi(name.substr(open + 1, name.size() - open - 2).c_str());
        if (c.index <= 0) c.index = -1;
      }
      bool found = false, valid = false;
      visitModelItems(probe, [&](const char* itemName, const auto& item) {
        if (c.item != itemName) return;
        found = true;
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>) {
          valid = c.index == 0;
        } else {
          valid = c.index >= 1 && c.index < static_cast<int>(item.size());
        }
      });
      if (!found || !valid) {
        why = found ? "--columns: '" + name + "' needs a valid index (arrays) or none (single values)"
                    : "--columns: unknown column '" + name + "'";
        return std::nullopt;
      }
    }
    cols.push_back(c);
  }
  if (cols.empty() || list.empty()) {
    why = "--columns: no columns given";
    return std::nullopt;
  }
  return cols;
}

namespace {

std::string csvCell(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string columnValue(const BatchRun& run, const Column& c) {
  switch (c.kind) {
    case Column::Field: return run.panel.text(TextField{c.field});
    case Column::Messages: {
      std::string joined;
      for (const auto& msg : run.panel.messages()) joined += (joined.empty() ? "" : " | ") + msg.text;
      return joined;
    }
    case Column::Item: break;
  }
  double v = 0;
  visitModelItems(run.model, [&](const char* itemName, const auto& item) {
    if (c.item != itemName) return;
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>) v = static_cast<double>(item);
    else v = static_cast<double>(item[c.index]);
  });
  return formatNumber(v, run.panel.numberFormat());
}

// The swept texts of combination k: the last sweep varies fastest.
std::vector<std::string> combination(const std::vector<Sweep>& sweeps, long k) {
  std::vector<std::string> texts(sweeps.size());
  for (size_t s = sweeps.size(); s-- > 0;) {
    long n = static_cast<long>(sweeps[s].texts.size());
    texts[s] = sweeps[s].texts[k % n];
    k /= n;
  }
  return texts;
}

std::string runCombination(const BatchOptions& options, const SweepPlan& plan, long k,
                           const std::filesystem::path& dataDir) {
  BatchOptions o = options;
  o.dataDir = dataDir;
  BatchRun run(o);
  auto texts = combination(plan.sweeps, k);
  for (size_t s = 0; s < plan.sweeps.size(); ++s) run.panel.setText(TextField{plan.sweeps[s].field}, texts[s]);
  runActions(run, options.actions);
  std::string row;
  for (const auto& t : texts) row += csvCell(t) + ",";
  for (const auto& c : plan.columns) row += csvCell(columnValue(run, c)) + ",";
  row.back() = '\n';
  return row;
}

std::string readAndRemove(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return ss.str();
}

}  // namespace

void runSweep(const BatchOptions& options, const SweepPlan& plan, std::ostream& out, std::ostream& progress,
              bool showProgress) {
  long total = 1;
  for (const auto& s : plan.sweeps) total *= static_cast<long>(s.texts.size());

  std::string header;
  for (const auto& s : plan.sweeps) header += controlName(TextField{s.field}) + ",";
  for (const auto& c : plan.columns) header += csvCell(c.name) + ",";
  header.back() = '\n';
  out << header;

  // Each combination appends to a data file of its own beside the real one; they
  // are joined in combination order afterwards, as a serial run would have written them.
  std::error_code ec;
  auto scratch = options.dataDir / (".kalvo-sweep-" + std::to_string(::getpid()));
  bool ownFiles = std::filesystem::create_directories(scratch, ec) && !ec;
  auto dirOf = [&](long k) { return ownFiles ? scratch / std::to_string(k) : options.dataDir; };

  std::vector<std::string> rows(total);
  std::atomic<long> next{0}, done{0};
  auto t0 = std::chrono::steady_clock::now();
  std::mutex progressMutex;
  auto worker = [&] {
    for (long k; (k = next++) < total;) {
      if (ownFiles) std::filesystem::create_directories(dirOf(k), ec);
      rows[k] = runCombination(options, plan, k, dirOf(k));
      long d = ++done;
      if (showProgress) {
        std::lock_guard lock(progressMutex);
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        char line[128];
        std::snprintf(line, sizeof line, "\r%ld / %ld, %.1f s elapsed, about %.1f s left   ", d, total, elapsed,
                      elapsed / d * (total - d));
        progress << line << std::flush;
      }
    }
  };
  int jobs = plan.jobs > 0 ? plan.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = static_cast<int>(std::min<long>(jobs, total));
  std::vector<std::thread> pool;
  for (int j = 1; j < jobs; ++j) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (showProgress) progress << "\n";

  for (const auto& row : rows) out << row;
  if (!ownFiles) return;
  std::string joined;
  for (long k = 0; k < total; ++k) joined += readAndRemove(dirOf(k) / "kalvo.dat");
  std::filesystem::remove_all(scratch, ec);
  if (!joined.empty()) {
    std::ofstream data(options.dataDir / "kalvo.dat", std::ios::binary | std::ios::app);
    data << joined;
  }
}

}  // namespace kalvo
