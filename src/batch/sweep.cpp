#include "batch/sweep.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include <sys/stat.h>

#include "batch/batch.h"
#include "batch/command_line.h"
#include "batch/interrupt.h"
#include "io/data_file.h"
#include "io/csv.h"
#include "core/printable.h"
#include "io/setup_panel.h"
#include "study/ordered_map.h"
#include "study/study.h"

namespace kalvo {

namespace {

// Output is flushed in whole rows once this much is collected, and at the end.
constexpr size_t kFlushBytes = 64 * 1024;

}  // namespace

uint64_t planId(const BatchOptions& o) {
  std::string id = o.decimalComma ? "comma\n" : "point\n";
  for (const auto& s : o.sweepArgs) id += "sweep " + s + "\n";
  id += "columns " + o.columns.value_or("") + "\n";
  for (bool a : o.answers) id += a ? "yes\n" : "no\n";
  for (const auto& a : o.actions) id += std::to_string(a.kind) + " " + std::to_string(a.n) + " " + a.value + "\n";
  if (o.setup) id += "setup " + serializeSetup(*o.setup);
  return fnv1a(id);
}

namespace {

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

StudyPlan studyPlanFor(const BatchOptions& options, const SweepPlan& sweep) {
  StudyPlan plan;
  plan.sweeps = sweep.sweeps;
  plan.columns = sweep.columns;
  plan.format = NumberFormat{options.decimalComma ? ',' : '.'};
  // The set-up goes under the combination: the swept fields keep their values.
  std::optional<SetupFile> setup = options.setup;
  if (setup)
    for (const auto& s : plan.sweeps) setup->texts.erase(s.field);
  plan.loggedRunsOnly = !options.dataDirGiven;
  plan.spillFolder = options.dataDir;  // beside kalvo.dat, on its disk
  plan.run = [&options, setup](Model& m, MemoryPanel& p) {
    if (setup) applySetup(*setup, p);
    p.queueAnswers(options.answers);
    long steps = 0;
    IntegratorState rk;  // no column shows the integrator's values
    runActions(m, rk, p, options.actions, steps);
  };
  return plan;
}

int runSweep(const BatchOptions& options, const SweepPlan& sweep, std::ostream& out, std::ostream& err,
             bool showProgress) {
  StudyPlan plan = studyPlanFor(options, sweep);
  std::string why;
  int64_t total = *combinationCount(plan.sweeps, why);
  const auto dataFile = options.dataDir / "kalvo.dat";
  HeldDataFile data(dataFile);
  const HoldWait wait = options.wait ? HoldWait::Yes : HoldWait::No;
  // An existing data file is taken for the study from its start, so that a run
  // holding it refuses the study before any work; a new one from its first data
  // on (a study that records nothing leaves none).
  struct stat there {};
  if (::lstat(dataFile.c_str(), &there) == 0 && !data.take(wait, [] { return interrupted(); })) {
    if (data.busy()) {
      err << dataFileBusyLine(dataFile, data.holder()) << "\n";
      return kDataFileBusyStatus;
    }
    if (errno == kNotADataFile) {
      err << "kalvo-batch: cannot write " << printable(dataFile.string()) << " (not a regular file)\n";
      return 1;
    }
  }
  // A resumed part has its rows so far, their checksums and its data already.
  const int64_t resumed = sweep.resume ? sweep.resume->rows : 0;
  if (sweep.shard) {
    ShardRange range = shardRange(*sweep.shard, total);
    plan.first = range.first + resumed;
    plan.count = range.count - resumed;
    if (!sweep.resume) out << shardStartLine(*sweep.shard, total, planId(options));
  } else {
    out << kUtf8Bom;  // a part's mark is written by the merge, before the heading
  }
  if (!sweep.resume) out << csvHeader(plan, sweep.basis);
  // A shard's frame goes out at once: a part that is killed before its first row
  // still names its shard.
  if (sweep.shard) out.flush();
  const char separator = csvFormatFor(plan.format).separator;

  std::string failure;
  bool busy = false;
  int64_t dataBytes = sweep.resume ? sweep.resume->dataBytes : 0;
  uint64_t csvHash = sweep.resume ? sweep.resume->csvHash : kFnvStart;
  uint64_t dataHash = sweep.resume ? sweep.resume->dataHash : kFnvStart;
  // Finished combinations are written in batches of about kFlushBytes: their line
  // groups in one write (whole groups, cut off again when it fails), then their
  // rows, so that no row ever stands without its data. One write per batch, not
  // per combination, keeps the writer ahead of many workers on small runs.
  std::string dataBatch, rowBatch;
  int64_t batched = 0, written = 0;
  auto writeBatch = [&] {
    // No group, no write: a study that records nothing leaves no kalvo.dat behind.
    if (!dataBatch.empty() && !(data.take(wait, [] { return interrupted(); }) && data.append(dataBatch))) {
      busy = data.busy();
      failure = busy ? dataFileBusyLine(dataFile, data.holder())
                     : "kalvo-batch: cannot write " + printable(dataFile.string());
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
  // A point whose data outgrew memory went on into a file of its own: the
  // points before it go out first, then its data straight from that file.
  auto writeSpilled = [&](const SpilledData& spilled) {
    if (!writeBatch()) return false;
    auto seen = [&](std::string_view piece) {
      if (sweep.shard) dataHash = fnv1a(piece, dataHash);
    };
    if (!(data.take(wait, [] { return interrupted(); }) && data.appendFile(spilled, seen))) {
      busy = data.busy();
      failure = busy ? dataFileBusyLine(dataFile, data.holder())
                     : "kalvo-batch: cannot write " + printable(dataFile.string());
      return false;
    }
    dataBytes += static_cast<int64_t>(spilled.size());
    return true;
  };
  StudyEnd end;
  try {
    end = runStudy(plan, control, [&](StudyPoint&& point) {
      if (point.spilled && !writeSpilled(point.spilled)) return false;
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
  } catch (const std::bad_alloc&) {
    // Memory ran out (in a run or here): the combinations delivered so far go
    // out whole, with their data; the rest is not run.
    end.total = plan.count >= 0 ? plan.count : total - plan.first;
    end.delivered = written + batched;
    if (failure.empty()) failure = "kalvo-batch: out of memory";
  }
  progress.finish();
  if (failure == "kalvo-batch: out of memory") {
    dataBatch.shrink_to_fit();
    writeBatch();
  }
  if (failure.empty()) writeBatch();
  if (!data.close() && failure.empty()) failure = "kalvo-batch: cannot write " + printable(dataFile.string());
  if (failure.empty() && end.delivered == end.total && sweep.shard) {
    out << shardEndLine(resumed + end.delivered, csvHash, dataBytes, dataHash);
    if (!out.flush()) failure = "kalvo-batch: cannot write the CSV output";
  } else if (failure.empty() && end.cancelled && sweep.shard) {
    // Stopped between two combinations: what the part holds so far, and where its
    // data ends in kalvo.dat, so that --resume can run it on from its last row.
    std::error_code ec;
    auto dataEnd = std::filesystem::file_size(dataFile, ec);
    if (ec) dataEnd = 0;
    if (dataBytes == 0 || dataEnd >= static_cast<uintmax_t>(dataBytes)) {
      out << shardStoppedLine(resumed + end.delivered, csvHash, dataBytes, dataHash, static_cast<int64_t>(dataEnd));
      out.flush();  // a part left without it must be run again, nothing worse
    }
  }
  if (!failure.empty()) {
    err << oneLine(failure) << " (stopped after " << written << " of " << end.total << " combinations)\n";
    return busy ? kDataFileBusyStatus : 1;
  }
  if (end.cancelled) {
    err << "kalvo-batch: interrupted after " << end.delivered << " of " << end.total << " combinations\n";
    return kInterruptedStatus;
  }
  return 0;
}

namespace {

// The j-th combination of a sample spread over [0, count): the bit-reversed order,
// so that every prefix of it covers the whole range about evenly (a study's
// combinations often grow dearer along a sweep). Exact for up to kExactSample
// combinations, a few repeats above.
constexpr int64_t kExactSample = int64_t{1} << 16;

class SampleOrder {
 public:
  explicit SampleOrder(int64_t count) : m_count(count) {
    if (count > kExactSample) return;
    const int bits = static_cast<int>(std::bit_width(static_cast<uint64_t>(std::max<int64_t>(count - 1, 1))));
    for (uint64_t j = 0; j < (uint64_t{1} << bits); ++j) {
      uint64_t r = reverse(j) >> (64 - bits);
      if (r < static_cast<uint64_t>(count)) m_order.push_back(static_cast<int64_t>(r));
    }
  }
  int64_t operator[](int64_t j) const {
    if (!m_order.empty()) return m_order[static_cast<size_t>(j)];
    // reverse(j)/2^64 of count: a sample's place needs no more than a double's digits.
    double at = std::ldexp(static_cast<double>(reverse(static_cast<uint64_t>(j))), -64) * static_cast<double>(m_count);
    return std::min(static_cast<int64_t>(at), m_count - 1);
  }

 private:
  static uint64_t reverse(uint64_t v) {
    uint64_t r = 0;
    for (int b = 0; b < 64; ++b, v >>= 1) r = (r << 1) | (v & 1);
    return r;
  }
  int64_t m_count;
  std::vector<int64_t> m_order;
};

std::string duration(double seconds) {
  char text[64];
  if (seconds < 120)
    std::snprintf(text, sizeof text, "%.3g s", seconds);
  else if (seconds < 7200)
    std::snprintf(text, sizeof text, "%.0f s (%.1f min)", seconds, seconds / 60);
  else
    std::snprintf(text, sizeof text, "%.0f s (%.1f h)", seconds, seconds / 3600);
  return text;
}

}  // namespace

int runEstimate(const BatchOptions& options, const SweepPlan& sweep, std::ostream& out, std::ostream& err) {
  StudyPlan plan = studyPlanFor(options, sweep);
  std::string why;
  const int64_t total = *combinationCount(plan.sweeps, why);
  ShardRange range{0, total};
  if (sweep.shard) range = shardRange(*sweep.shard, total);
  const int jobs = static_cast<int>(
      std::clamp<int64_t>(sweep.jobs > 0 ? sweep.jobs : usableCpuCount(), 1, std::max<int64_t>(range.count, 1)));
  const SampleOrder order(range.count);

  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  const auto deadline =
      t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kEstimateSeconds));
  std::atomic<int64_t> measured{0};
  Clock::time_point last = t0;
  OrderedMapWork<int> work;
  work.jobs = jobs;
  work.windowBytes = kStudyWindowBytes;
  // Each combination runs as in the study, its rows and data thrown away.
  work.compute = [&](int64_t j) {
    runStudyPoint(plan, range.first + order[j]);
    return 0;
  };
  work.consume = [&](int64_t, int&&) {
    measured.fetch_add(1, std::memory_order_relaxed);
    last = Clock::now();
    return true;
  };
  // At least one combination per worker, then up to the time the sample may take.
  work.cancel = [&] {
    return interrupted() || (measured.load(std::memory_order_relaxed) >= jobs && Clock::now() >= deadline);
  };
  orderedParallelMap(range.count, work);
  if (interrupted()) {
    err << "kalvo-batch: interrupted after " << measured.load() << " of " << range.count << " combinations\n";
    return kInterruptedStatus;
  }
  const int64_t n = measured.load();
  const double seconds = std::max(std::chrono::duration<double>(last - t0).count(), 1e-9);
  const double perSecond = static_cast<double>(n) / seconds;
  const std::string jobsText = std::to_string(jobs) + (jobs == 1 ? " job" : " jobs");
  char rate[64];
  std::snprintf(rate, sizeof rate, "%.6g", perSecond);
  out << "combinations: " << range.count;
  if (sweep.shard) out << " (shard " << sweep.shard->k << "/" << sweep.shard->n << " of " << total << ")";
  out << "\nmeasured: " << n << " in " << duration(seconds) << " with " << jobsText << "\npoints per second: " << rate
      << "\ntime: " << duration(static_cast<double>(range.count) / perSecond) << " with " << jobsText << "\n";
  return 0;
}

}  // namespace kalvo
