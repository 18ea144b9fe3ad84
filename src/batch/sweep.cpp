#include "batch/sweep.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "batch/command_line.h"
#include "batch/interrupt.h"
#include "io/data_file.h"
#include "io/csv.h"
#include "core/printable.h"
#include "io/setup_panel.h"
#include "study/study.h"

namespace kalvo {

namespace {

// Output is flushed in whole rows once this much is collected, and at the end.
constexpr size_t kFlushBytes = 64 * 1024;

// Everything that decides a study's rows and data, for telling shards of the same
// study from others: not the jobs, the data folder or the shard itself.
uint64_t planId(const BatchOptions& o) {
  std::string id = o.decimalComma ? "comma\n" : "point\n";
  for (const auto& s : o.sweepArgs) id += "sweep " + s + "\n";
  id += "columns " + o.columns.value_or("") + "\n";
  for (bool a : o.answers) id += a ? "yes\n" : "no\n";
  for (const auto& a : o.actions) id += std::to_string(a.kind) + " " + std::to_string(a.n) + " " + a.value + "\n";
  if (o.setup) id += "setup " + serializeSetup(*o.setup);
  return fnv1a(id);
}

class Progress {
 public:
  Progress(std::ostream& err, bool show) : m_err(err), m_show(show) {}
  void operator()(int64_t done, int64_t total) {
    if (!m_show) return;
    auto now = std::chrono::steady_clock::now();
    if (done < total && now - m_shown < std::chrono::milliseconds(100)) return;
    m_shown = now;
    double elapsed = std::chrono::duration<double>(now - m_t0).count();
    char line[128];
    std::snprintf(line, sizeof line, "\r%lld / %lld, %.1f s elapsed, about %.1f s left   ",
                  static_cast<long long>(done), static_cast<long long>(total), elapsed,
                  elapsed / static_cast<double>(done) * static_cast<double>(total - done));
    m_err << line << std::flush;
  }
  void finish() {
    if (m_show) m_err << "\n";
  }

 private:
  std::ostream& m_err;
  bool m_show;
  std::chrono::steady_clock::time_point m_t0 = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point m_shown;
};

}  // namespace

int runSweep(const BatchOptions& options, const SweepPlan& sweep, std::ostream& out, std::ostream& err,
             bool showProgress) {
  StudyPlan plan;
  plan.sweeps = sweep.sweeps;
  plan.columns = sweep.columns;
  plan.format = NumberFormat{options.decimalComma ? ',' : '.'};
  // The set-up goes under the combination: the swept fields keep their values.
  std::optional<SetupFile> setup = options.setup;
  if (setup)
    for (const auto& s : plan.sweeps) setup->texts.erase(s.field);
  plan.loggedRunsOnly = !options.dataDirGiven;
  plan.run = [&options, setup](Model& m, MemoryPanel& p) {
    if (setup) applySetup(*setup, p);
    p.queueAnswers(options.answers);
    long steps = 0;
    IntegratorState rk;  // no column shows the integrator's values
    runActions(m, rk, p, options.actions, steps);
  };
  std::string why;
  int64_t total = *combinationCount(plan.sweeps, why);
  if (sweep.shard) {
    ShardRange range = shardRange(*sweep.shard, total);
    plan.first = range.first;
    plan.count = range.count;
    out << shardStartLine(*sweep.shard, total, planId(options));
  } else {
    out << kUtf8Bom;  // a part's mark is written by the merge, before the heading
  }
  out << csvHeader(plan, sweep.basis);
  const char separator = csvFormatFor(plan.format).separator;

  const auto dataFile = options.dataDir / "kalvo.dat";
  HeldDataFile data(dataFile);
  std::string failure;
  int64_t dataBytes = 0;
  uint64_t csvHash = kFnvStart, dataHash = kFnvStart;
  // Finished combinations are written in batches of about kFlushBytes: their line
  // groups in one write (whole groups, cut off again when it fails), then their
  // rows, so that no row ever stands without its data. One write per batch, not
  // per combination, keeps the writer ahead of many workers on small runs.
  std::string dataBatch, rowBatch;
  int64_t batched = 0, written = 0;
  auto writeBatch = [&] {
    // No group, no write: a study that records nothing leaves no kalvo.dat behind.
    if (!dataBatch.empty() && !data.append(dataBatch)) {
      failure = "kalvo-batch: cannot write " + printable(dataFile.string());
      return false;
    }
    dataBatch.clear();
    out << rowBatch;
    rowBatch.clear();
    if (!out.flush()) {
      failure = "kalvo-batch: cannot write the CSV output";
      return false;
    }
    written += std::exchange(batched, 0);
    return true;
  };
  Progress progress(err, showProgress);
  StudyControl control;
  control.jobs = sweep.jobs;
  control.cancel = [] { return interrupted(); };
  control.progress = [&](int64_t done, int64_t all) { progress(done, all); };
  StudyEnd end = runStudy(plan, control, [&](StudyPoint&& point) {
    // Only a shard's closing line needs the checksums: a whole study's data pass
    // through unread.
    if (sweep.shard) {
      dataBytes += static_cast<int64_t>(point.data.size());
      dataHash = fnv1a(point.data, dataHash);
    }
    if (dataBatch.empty())
      dataBatch = std::move(point.data);
    else
      dataBatch += point.data;
    std::string row = csvRow(point, separator);
    if (sweep.shard) csvHash = fnv1a(row, csvHash);
    rowBatch += row;
    ++batched;
    if (sweep.onPoint) sweep.onPoint(point);
    return dataBatch.size() + rowBatch.size() < kFlushBytes || writeBatch();
  });
  progress.finish();
  if (failure.empty()) writeBatch();
  if (!data.close() && failure.empty()) failure = "kalvo-batch: cannot write " + printable(dataFile.string());
  if (failure.empty() && end.delivered == end.total && sweep.shard) {
    out << shardEndLine(end.delivered, csvHash, dataBytes, dataHash);
    if (!out.flush()) failure = "kalvo-batch: cannot write the CSV output";
  }
  if (!failure.empty()) {
    err << oneLine(failure) << " (stopped after " << written << " of " << end.total << " combinations)\n";
    return 1;
  }
  if (end.cancelled) {
    err << "kalvo-batch: interrupted after " << end.delivered << " of " << end.total << " combinations\n";
    return kInterruptedStatus;
  }
  return 0;
}

}  // namespace kalvo
