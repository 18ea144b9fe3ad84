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

}  // namespace kalvo
