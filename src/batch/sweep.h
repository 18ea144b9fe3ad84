#pragma once
// kalvo-batch --sweep: the study engine (src/study) run from the command line, its
// rows written as CSV to standard output and the runs' data appended to kalvo.dat
// in combination order, every write checked.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "study/shard.h"
#include "study/study.h"
#include "study/sweep.h"

namespace kalvo {

struct SweepPlan {
  std::vector<Sweep> sweeps;
  std::vector<Column> columns;
  int jobs = 0;  // 0: one per usable CPU
  std::optional<Shard> shard;
  // --resume: the shard's part stopped here; its rows are run on from there, the
  // CSV going on where the part's rows end (out is the part) and the data after
  // the part's in kalvo.dat.
  std::optional<ResumePoint> resume;
  IndicatorBasis basis;  // the indicators' units in the headings
  // Sees every finished combination, in order, after its row is written.
  std::function<void(const StudyPoint&)> onPoint;
};

// Runs every combination (or the shard's) and writes the CSV. The output and the
// data file's new content are those of a serial run, byte for byte. Returns the
// exit status: 0 when done, 1 after a failed write (one line on err, only whole
// lines and rows written), kInterruptedStatus when interrupted (the finished
// combinations written, in order).
int runSweep(const BatchOptions& options, const SweepPlan& plan, std::ostream& out, std::ostream& err,
             bool showProgress);

// The study engine's plan for the sweep: the set-up under each combination, the
// actions, the data of logged runs only without --data-dir.
StudyPlan studyPlanFor(const BatchOptions& options, const SweepPlan& sweep);

// Everything that decides a study's rows and data, for telling shards of the
// same study from others: not the jobs, the data folder or the shard itself.
uint64_t planId(const BatchOptions& options);

// --estimate: runs a sample of the sweep's (or the shard's) combinations spread
// over it, on plan.jobs workers, for about kEstimateSeconds (at least one per
// worker), and prints the points per second and the time the whole takes at
// that rate. Writes no CSV and no data. Exit status 0, or kInterruptedStatus.
inline constexpr double kEstimateSeconds = 1.0;
int runEstimate(const BatchOptions& options, const SweepPlan& plan, std::ostream& out, std::ostream& err);

}  // namespace kalvo
