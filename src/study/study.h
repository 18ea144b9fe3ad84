#pragma once
// The study engine: an action list run once for every combination of swept
// fields, each run on a fresh window-free panel in the state of the main window
// right after opening, spread over the machine's cores, the results delivered one
// by one in combination order.
//
// Used by kalvo-batch --sweep and by the window's study. Typical use from a
// background thread:
//
//   StudyPlan plan;
//   plan.sweeps = {*parseSweep("Text19=3:12:3", fmt, why)};
//   plan.columns = *parseColumns("Text61,Text62", why);
//   plan.format = fmt;
//   plan.run = [](Model& m, MemoryPanel& p) { ClickButton(m, p, Command::Start); … };
//   std::atomic<bool> stop{false};                 // set from the window's thread
//   StudyControl control;
//   control.cancel = [&] { return stop.load(); };
//   control.progress = [&](int64_t done, int64_t total) { … post to the window … };
//   StudyEnd end = runStudy(plan, control, [&](StudyPoint&& point) {
//     … point.index, point.texts, point.cells, point.messages, point.data …
//     return true;                                 // false stops the study
//   });
//
// Every callback (sink, progress) runs on the thread that called runStudy, in
// combination order; only plan.run and cancel run on the worker threads. The
// results are those of single runs, byte for byte, whatever the number of jobs.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/memory_panel.h"
#include "core/model.h"
#include "io/data_sinks.h"
#include "study/study_quantities.h"
#include "study/sweep.h"

namespace kalvo {

// The run of one combination after its swept fields are set: the clicks and ticks
// of the study. Called concurrently on different (model, panel) pairs; it must not
// touch shared mutable state. It may return early when the study is cancelled (the
// point is then dropped).
using PointRun = std::function<void(Model&, MemoryPanel&)>;

struct StudyPlan {
  std::vector<Sweep> sweeps;    // the last one varies fastest
  std::vector<Column> columns;  // read after each run
  NumberFormat format;          // of the panel: fields, cells and the data file
  PointRun run;
  // Only the data of logged runs: a start's header while "File" is off is left
  // out, as kalvo-batch leaves it out of kalvo.dat without --data-dir.
  bool loggedRunsOnly = false;
  // The combinations to run, [first, first + count), numbered as in the whole
  // sweep; count −1 for all from first on (a shard sets both).
  int64_t first = 0;
  int64_t count = -1;
  // Where a point's data goes on into a file of its own once it outgrows memory
  // (DataBuffer): the data folder, so that it takes disk, not memory. Empty: all
  // of it stays in memory.
  std::filesystem::path spillFolder;
};

// The outcome of one combination.
struct StudyPoint {
  int64_t index = 0;                           // combination number in the whole sweep, from 0
  std::vector<std::string> texts;              // the swept fields' texts, in sweep order
  std::vector<std::string> cells;              // one per column, unquoted
  std::vector<MemoryPanel::Message> messages;  // every message and question shown, in order
  std::string data;                            // what the run appended to kalvo.dat, CR LF lines
  SpilledData spilled;                         // or, when it outgrew memory, the file that holds it
};

// The CPUs this process may run on (its affinity mask), at least 1.
int usableCpuCount();

// Finished points waiting for their turn hold at most about this many bytes
// (their texts, cells, messages and data) before the workers pause: thousands of
// short points, a few dozen of a study that records every step.
constexpr size_t kStudyWindowBytes = size_t{8} << 20;

struct StudyControl {
  int jobs = 0;                                               // worker threads; 0: one per usable CPU
  size_t windowBytes = kStudyWindowBytes;                     // of the finished-but-waiting points
  std::function<bool()> cancel;                               // polled often; true stops the study
  std::function<void(int64_t done, int64_t total)> progress;  // after each delivered point
};

struct StudyEnd {
  int64_t delivered = 0;   // points given to the sink (the first `delivered` of the range)
  int64_t total = 0;       // points in the range
  bool cancelled = false;  // stopped by cancel before the end
  bool refused = false;    // stopped because the sink returned false
};

// The number of combinations in the plan's range; nothing with the reason when
// the sweeps are too many or the range lies outside them.
std::optional<int64_t> studySize(const StudyPlan& plan, std::string& why);

// Runs the plan's range and gives each point to sink in combination order. The
// plan must be valid (studySize succeeds); an exception from sink ends the study
// and is rethrown after the workers have stopped.
StudyEnd runStudy(const StudyPlan& plan, const StudyControl& control, const std::function<bool(StudyPoint&&)>& sink);

// Runs one combination exactly as runStudy does, on the calling thread.
StudyPoint runStudyPoint(const StudyPlan& plan, int64_t index);

// The study as CSV (io/csv.h): the heading line, the swept fields and then the
// columns, each as a person reads it with the name given ("Xк, м [Xk]",
// "T2, с [Tk[2]]"); the indicators' units as `basis` gives them.
std::string csvHeader(const StudyPlan& plan, const IndicatorBasis& basis);
// A point's row: its swept texts, then its cells.
std::string csvRow(const StudyPoint& point, char separator = ',');
// The heap bytes a point holds while it waits.
size_t studyPointBytes(const StudyPoint& point);

}  // namespace kalvo
