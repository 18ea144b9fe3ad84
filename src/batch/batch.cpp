#include "batch/batch.h"

#include <cmath>
#include <streambuf>

#include <fcntl.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "batch/command_line.h"
#include "batch/interrupt.h"
#include "batch/sweep.h"
#include "core/model_items.h"
#include "core/printable.h"
#include "core/program.h"
#include "core/setup/ideal_times.h"
#include "core/setup/start.h"
#include "core/setup/window_load.h"
#include "io/csv.h"
#include "io/data_file.h"
#include "io/data_table.h"
#include "io/safe_file.h"
#include "io/setup_panel.h"
#include "io/trace.h"
#include "study/window_study.h"

namespace kalvo {

namespace {

// Whether the progress line has a terminal to go to. In node, emscripten's
// isatty says yes for every standard stream, a file or a pipe too; node knows.
bool stderrIsTerminal() {
#if defined(__EMSCRIPTEN__)
  return EM_ASM_INT({ return require('tty').isatty(2) ? 1 : 0; }) == 1;
#else
  return ::isatty(2) == 1;
#endif
}

}  // namespace

// Without --data-dir, kalvo.dat (in the current folder) gets the groups of logged runs only.
BatchRun::BatchRun(const BatchOptions& o)
    : dataFile(o.dataDir / "kalvo.dat", o.wait ? HoldWait::Yes : HoldWait::No),
      panel(NumberFormat{o.decimalComma ? ',' : '.'},
            o.dataDirGiven ? static_cast<DataSink*>(&dataFile) : &loggedOnly) {
  dataFile.cancelled = [] { return kalvo::interrupted(); };
  LoadWindow(model, panel);
  if (o.setup) applySetup(*o.setup, panel);  // checked against these defaults by RunBatch
  panel.queueAnswers(o.answers);
}

std::string dataFileBusyLine(const std::filesystem::path& file, const DataFileHolder& holder) {
  return "kalvo-batch: " + printable(file.string()) + " is held by " + describeHolder(holder) +
         " for its run; try again when it ends, or add --wait";
}

bool runActions(Model& m, IntegratorState& rk, MemoryPanel& p, const std::vector<Action>& actions, long& steps,
                bool* startRefused, size_t* startMessage) {
  for (const Action& a : actions) {
    if (interrupted()) return false;
    switch (a.kind) {
      case Action::SetText:
        p.setText(TextField{a.n}, a.value);
        break;
      case Action::SetCheck:
        p.setChecked(CheckBox{a.n}, a.value == "1");
        break;
      case Action::SelectOption:
        p.select(OptionButton{a.n});
        break;
      case Action::Click: {
        const Command c{a.n};
        if (c == Command::OneStep && HasStarted(m)) ++steps;  // before a start one step runs nothing
        if (c == Command::Start && startMessage) *startMessage = p.messages().size();
        ClickButton(m, rk, p, c);
        // A start that goes ahead switches stepping on; a refused one leaves it off.
        if (c == Command::Start && startRefused) *startRefused = !p.timerOn();
        if (c == Command::Exit) return true;  // "Выход" ends the list
        break;
      }
      case Action::Ticks:
        for (int t = 0; t < a.n; ++t) {
          if (interrupted()) return false;
          if (p.timerOn()) ++steps;
          TimerTick(m, rk, p);
        }
        break;
    }
  }
  return true;
}

void runActions(BatchRun& run, const std::vector<Action>& actions) {
  run.interrupted =
      !runActions(run.model, run.integrator, run.panel, actions, run.steps, &run.startRefused, &run.startMessage);
}

namespace {

// JSON has no NaN or infinity, so such a value is written as null and the key stays in place.
nlohmann::ordered_json number(double v) {
  if (!std::isfinite(v)) return nullptr;
  return v;
}

// Element 0 is left out, so the arrays count from 1: an array of 4 elements gives 3 numbers, and
// JSON index 0 holds element 1.
template <class T, size_t N>
nlohmann::ordered_json array1(const std::array<T, N>& a) {
  auto j = nlohmann::ordered_json::array();
  for (size_t k = 1; k < N; ++k) j.push_back(number(static_cast<double>(a[k])));
  return j;
}

// Visitor for the model's items: the overload chosen by an item's type decides its JSON form. The
// integer overloads keep whole numbers whole, where a double would be printed as 5.0. It holds a
// reference, so the object j must outlive it.
struct ItemToJson {
  nlohmann::ordered_json& j;
  void operator()(const char* name, double v) { j[name] = number(v); }
  void operator()(const char* name, int16_t v) { j[name] = v; }
  void operator()(const char* name, int32_t v) { j[name] = v; }
  template <class T, size_t N>
  void operator()(const char* name, const std::array<T, N>& a) {
    j[name] = array1(a);
  }
};

// In the per-boundary arrays the JSON index is b + 11, so b = 0 stands at index 11.
nlohmann::ordered_json rayJson(const Ray& r) {
  // Per-boundary values in the order of the ordinates b = -11..12.
  auto all = [](const BoundaryValues& a) {
    auto j = nlohmann::ordered_json::array();
    for (Real v : a) j.push_back(number(v.v));
    return j;
  };
  nlohmann::ordered_json j;
  j["Layer"] = r.Layer;
  j["Dir"] = r.Dir;
  j["Xc"] = all(r.Xc);
  j["SinFi"] = all(r.SinFi);
  j["Fi"] = all(r.Fi);
  j["Len"] = number(r.Len.v);
  j["Speed"] = number(r.Speed.v);
  j["Time"] = number(r.Time.v);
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

// The ideal travel times of the line, cycloid, parabola and arc (core/setup/ideal_times.h),
// null where the slide means nothing.
nlohmann::ordered_json idealTimesJson(const Model& m, const MemoryPanel& p) {
  auto j = nlohmann::ordered_json::array();
  for (const IdealTravelTime& t : IdealTravelTimes(m, p))
    j.push_back(t.kind == IdealTime::Known ? number(t.seconds) : nlohmann::ordered_json(nullptr));
  return j;
}

}  // namespace

nlohmann::ordered_json modelJson(const Model& m, const IntegratorState& rk) {
  nlohmann::ordered_json j;
  visitModelAndIntegratorItems(m, rk, ItemToJson{j});
  // The JSON index is n + 10, so n = 0 stands at index 10.
  auto K = nlohmann::ordered_json::array();  // n = -10..11
  for (Real v : m.light.K) K.push_back(number(v.v));
  j["K"] = K;
  j["Dn"] = number(m.light.Dn.v);
  j["Ray1"] = rayJson(m.light.Ray1);
  j["Ray2"] = rayJson(m.light.Ray2);
  return j;
}

nlohmann::ordered_json resultJson(const BatchRun& run, bool withModel) {
  nlohmann::ordered_json j;
  // Named first, as the set-up and chart files are, so that a reader knows the object.
  j["format"] = kRunFormat;
  j["version"] = kRunFormatVersion;
  nlohmann::ordered_json fields;
  for (int n : kTextFields) fields[controlName(TextField{n})] = run.panel.text(TextField{n});
  j["fields"] = fields;
  nlohmann::ordered_json switches;
  for (int n = 1; n <= kCheckBoxCount; ++n) switches[controlName(CheckBox{n})] = run.panel.checked(CheckBox{n}) ? 1 : 0;
  for (int n = 1; n <= kOptionButtonCount; ++n)
    switches[controlName(OptionButton{n})] = run.panel.selected(OptionButton{n});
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
  if (auto bad = run.panel.badField())
    j["bad_field"] = controlName(*bad);
  else
    j["bad_field"] = nullptr;
  j["stepping"] = run.panel.timerOn();
  j["steps"] = run.steps;
  auto& panel = const_cast<MemoryPanel&>(run.panel);
  j["pictures"] = {{"Picture1", picturesJson(panel.picture1().counts())},
                   {"Picture2", picturesJson(panel.picture2().counts())}};
  if (withModel) {
    j["model"] = modelJson(run.model, run.integrator);
    j["model"]["IdealT"] = idealTimesJson(run.model, run.panel);
  }
  if (run.interrupted) j["interrupted"] = true;
  return j;
}

namespace {

// The switches that give the indicators their units, as the set-up and the
// actions leave them.
IndicatorBasis basisAfterActions(const BatchOptions& o) {
  // A throwaway panel takes the set-up and then the switch actions in their order. Texts, clicks
  // and ticks are passed over, so no experiment runs just to learn the units.
  Model m;
  MemoryPanel p;
  LoadWindow(m, p);
  if (o.setup) applySetup(*o.setup, p);
  for (const Action& a : o.actions) {
    if (a.kind == Action::SetCheck) p.setChecked(CheckBox{a.n}, a.value == "1");
    if (a.kind == Action::SelectOption) p.select(OptionButton{a.n});
  }
  return indicatorBasis(p);
}

// The size test comes first because the subtraction would wrap around for a shorter s. Case
// counts: "a.PNG" does not end in ".png".
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The inputs an output of a run must not overwrite: the data file in use and the
// set-up read, each with how a refusal names it.
std::vector<std::pair<std::filesystem::path, std::string>> runInputs(const BatchOptions& options) {
  std::vector<std::pair<std::filesystem::path, std::string>> inputs = {
      {options.dataDir / "kalvo.dat", "the data file in use"}};
  if (options.setupFile) inputs.emplace_back(*options.setupFile, "the set-up file read (--setup)");
  return inputs;
}

// "kalvo-batch: --trace 'kalvo.dat': is the data file in use; give another file
// name" when the output would overwrite one of the inputs; nothing otherwise.
std::optional<std::string> outputIsInput(const char* option, const std::string& file,
                                         const std::vector<std::pair<std::filesystem::path, std::string>>& inputs) {
  for (const auto& [input, what] : inputs)
    if (overwrittenInput(file, {input}))
      return "kalvo-batch: " + std::string(option) + " '" + printable(file) + "': is " + what +
             "; give another file name";
  return std::nullopt;
}

// The rest of a stopped part, written into the part itself: its stopped line is
// cut off only when the first rows (or its closing line) are written, so that a
// run that dies before that leaves the part as it stopped.
class PartRest : public std::streambuf {
 public:
  PartRest(int fd, off_t rowsEnd) : m_fd(fd), m_rowsEnd(rowsEnd) {}
  ~PartRest() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (m_failed) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) m_buffer += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (m_failed) return 0;
    m_buffer.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    if (m_failed) return -1;
    if (m_buffer.empty()) return 0;
    if (!m_cut) m_failed = ::ftruncate(m_fd, m_rowsEnd) != 0 || ::lseek(m_fd, 0, SEEK_END) < 0;
    m_cut = true;
    m_failed = m_failed || !WriteWhole(m_fd, m_buffer);
    m_buffer.clear();
    return m_failed ? -1 : 0;
  }

 private:
  int m_fd;
  off_t m_rowsEnd;
  bool m_cut = false, m_failed = false;
  std::string m_buffer;
};

// --resume PART: the shard's part, stopped, run on from its last row; a whole
// one left as it is. Refused (status 1, nothing touched) when the part is of
// another study or shard, has no closing line, or its rows or data changed.
int RunResumed(const BatchOptions& options, SweepPlan& plan, std::ostream& err) {
  const std::filesystem::path part = *options.resume;
  const std::string name = printable(part.string());
  auto refuse = [&](const std::string& line, int status) {
    err << "kalvo-batch: --resume " << oneLine(line) << "\n";
    return status;
  };
  if (!plan.shard) return refuse(name + ": needs --shard K/N, the shard the part holds", 2);
  // The part's data lies beside it: the run goes on there.
  std::error_code ec;
  const auto folder = part.parent_path().empty() ? std::filesystem::path(".") : part.parent_path();
  if (!options.dataDirGiven || !std::filesystem::equivalent(options.dataDir, folder, ec))
    return refuse(
        name + ": needs --data-dir " + printable(folder.string()) + ", the folder of the part and its kalvo.dat", 2);
  const auto dataFile = options.dataDir / "kalvo.dat";
  StudyPlan study = studyPlanFor(options, plan);
  std::string why;
  const int64_t total = *combinationCount(plan.sweeps, why);
  std::string heading = csvHeader(study, plan.basis);  // as a part's frame holds it, without its line end
  if (heading.ends_with(kCsvLineEnd)) heading.resize(heading.size() - kCsvLineEnd.size());
  auto at = resumePoint(part, dataFile, *plan.shard, total, planId(options), heading, why);
  if (!at) return refuse(why, 1);
  if (at->whole) {
    err << "kalvo-batch: --resume " << name << ": whole already; nothing to run\n";
    return 0;
  }
  // What a run on that was killed appended after the part's data is cut off.
  if (std::filesystem::exists(dataFile, ec) &&
      std::filesystem::file_size(dataFile, ec) > static_cast<uintmax_t>(at->dataEnd)) {
    int fd = OpenDataFile(dataFile);
    bool cut = fd >= 0;
    if (cut) {
      DataFileLock lock(fd);
      cut = ::ftruncate(fd, static_cast<off_t>(at->dataEnd)) == 0;
    }
    if (fd >= 0 && ::close(fd) != 0) cut = false;
    if (!cut) return refuse(printable(dataFile.string()) + ": cannot be written", 1);
  }
  int fd = ::open(part.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return refuse(name + ": cannot be written", 1);
  plan.resume = *at;
  err << "kalvo-batch: --resume " << name << ": running on after row " << at->rows << " of "
      << shardRange(*plan.shard, total).count << "\n";
  int status = 0;
  {
    PartRest rest(fd, static_cast<off_t>(at->rowsEnd));
    std::ostream out(&rest);
    status = runSweep(options, plan, out, err, stderrIsTerminal());
  }
  if (::close(fd) != 0 && status == 0) return refuse(name + ": cannot be written", 1);
  return status;
}

int RunSweepArgs(const BatchOptions& options, std::ostream& out, std::ostream& err, const PlotWriter& plot) {
  std::string why;
  auto refuse = [&](const std::string& line) {
    err << "kalvo-batch: " << oneLine(line) << "\n";
    return 2;
  };
  SweepPlan plan;
  plan.jobs = options.jobs;
  plan.basis = basisAfterActions(options);
  NumberFormat fmt{options.decimalComma ? ',' : '.'};
  for (const auto& arg : options.sweepArgs) {
    auto sweep = parseSweep(arg, fmt, why);
    if (!sweep) return refuse(why);
    for (const auto& other : plan.sweeps)
      if (other.field == sweep->field)
        return refuse("--sweep: Text" + std::to_string(sweep->field) + " is swept twice");
    plan.sweeps.push_back(*sweep);
  }
  if (plan.sweeps.empty() && (options.estimate || options.resume))
    return refuse("--estimate and --resume need --sweep");
  if (plan.sweeps.empty()) return refuse("--columns, --shard and --plot need --sweep");
  if (!combinationCount(plan.sweeps, why)) return refuse(why);
  if (!options.columns) return refuse("--sweep needs --columns");
  auto columns = parseColumns(*options.columns, why);
  if (!columns) return refuse(why);
  plan.columns = *columns;
  if (options.shard) {
    plan.shard = parseShard(*options.shard, why);
    if (!plan.shard) return refuse(why);
  }
  if (options.estimate) {
    if (options.plotFile || options.resume)
      return refuse("--estimate runs no study and does not go with --plot or --resume");
    return runEstimate(options, plan, out, err);
  }
  if (options.resume) return RunResumed(options, plan, err);
  if (!options.plotFile) return runSweep(options, plan, out, err, stderrIsTerminal());

  // --plot: the chart of the first measured column's quantity, from every
  // combination that finished.
  const std::string& file = *options.plotFile;
  if (!endsWith(file, ".png") && !endsWith(file, ".svg"))
    return refuse("--plot '" + printable(file) + "': the file name must end in .png or .svg");
  if (options.shard) return refuse("--plot draws the whole sweep and does not go with --shard");
  if (auto bad = outputIsInput("--plot", file, runInputs(options))) {
    err << *bad << "\n";
    return 2;
  }
  auto plotted = plottedStudy(plan.sweeps, plan.columns, plan.basis, fmt, why);
  if (!plotted) return refuse(why);
  if (!plot) return refuse("--plot needs the program kalvo-plot beside kalvo-batch");
  StudyResults results(plotted->layout);
  plan.onPoint = [&](const StudyPoint& point) { results.append(studyRecord(point, plotted->cellOf)); };
  int status = runSweep(options, plan, out, err, stderrIsTerminal());
  if (status == 1 || results.records().empty()) return status;
  std::vector<std::string> plotOptions;
  if (options.language) plotOptions = {"--lang", *options.language == Language::English ? "en" : "ru"};
  if (auto failed = plot(results.chart(plotted->layout.columns.front().quantity), file, plotOptions)) {
    err << "kalvo-batch: --plot " << oneLine(*failed) << "\n";
    return 1;
  }
  return status;
}

// Reads --setup and checks that it applies to the window's defaults; the reason
// when it does not.
std::optional<std::string> loadSetup(BatchOptions& o) {
  // The set-up is tried on a probe with the window's defaults and moved into the options only if
  // it applies, so the later applySetup calls work on one that has passed.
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

// --trace: the rows of the last run, saved whole when the run ends (SafeFile). A
// start begins the file anew with the header of the trajectories on at that start.
struct TraceFile {
  // fmt has to be set before the first startRun, which writes the header with it. startRun also
  // fixes the layout that record uses for each row, so header and rows agree within a run. values
  // is a member so that its storage is reused from step to step.
  CsvFile out;
  TraceLayout layout;
  CsvFormat fmt;
  std::vector<double> values;
  bool running = false;

  void startRun(const Panel& p) {
    layout = TraceLayout::fromPanel(p);
    out.restart();
    out.write(layout.header(fmt));
    running = true;
  }
  void record(const Model& m) {
    if (!running) return;  // steps by hand before any start belong to no run
    values.clear();
    layout.appendValues(m, values);
    out.write(layout.row(values.data(), fmt));
  }
};

// Title, description and tempo are carried over from the loaded set-up, so loading and saving
// again keeps them; the rest is what captureSetup takes from the panel.
SetupFile setupToSave(const BatchOptions& options, const Panel& p) {
  SetupFile s = captureSetup(p);
  if (options.setup) {
    s.title = options.setup->title;
    s.description = options.setup->description;
    s.tempo = options.setup->tempo;
  }
  return s;
}

// A plain run with its trace and its saved set-up. Both files are made before the
// run, so that a path that cannot be written is found before the work is done.
int RunOnce(const BatchOptions& options, std::ostream& out, std::ostream& err) {
  auto cannotWrite = [&](const char* option, const std::string& file) {
    err << "kalvo-batch: " << option << " '" << printable(file) << "': cannot be written\n";
    return 2;
  };
  const auto inputs = runInputs(options);
  // --save-setup may replace the set-up it read: that was read whole before.
  auto saveInputs = inputs;
  if (options.setupFile) saveInputs.pop_back();
  if (options.traceFile) saveInputs.emplace_back(*options.traceFile, "the trace (--trace)");
  for (auto bad :
       {options.traceFile ? outputIsInput("--trace", *options.traceFile, inputs) : std::nullopt,
        options.saveSetupFile ? outputIsInput("--save-setup", *options.saveSetupFile, saveInputs) : std::nullopt})
    if (bad) {
      err << *bad << "\n";
      return 2;
    }
  // "-" puts that file on standard output, which then holds it alone.
  const bool traceOut = options.traceFile && isStandardStream(*options.traceFile);
  const bool setupToOut = options.saveSetupFile && isStandardStream(*options.saveSetupFile);
  if (traceOut && setupToOut) {
    err << "kalvo-batch: --trace - and --save-setup -: only one of them can go to standard output\n";
    return 2;
  }
  // What goes to standard output here goes there before the file does.
  out.flush();
  BatchRun run(options);
  TraceFile trace;
  SafeFile setupOut;
  if (options.traceFile) {
    trace.fmt = csvFormatFor(run.panel.numberFormat());
    if (!trace.out.open(*options.traceFile)) return cannotWrite("--trace", *options.traceFile);
    run.panel.setRunListeners([&] { trace.startRun(run.panel); }, [&] { trace.record(run.model); });
  }
  if (options.saveSetupFile && !setupOut.open(*options.saveSetupFile))
    return cannotWrite("--save-setup", *options.saveSetupFile);
  runActions(run, options.actions);
  if (auto holder = run.dataFile.refusedBy()) {
    err << dataFileBusyLine(run.dataFile.path(), *holder) << "\n";
    return kDataFileBusyStatus;
  }
  // A trace that could not be saved (a full disk) still leaves the run's result
  // and its messages on standard output.
  const bool traced = !options.traceFile || trace.out.close();
  if (!traced && !traceOut) out << resultJson(run, options.model).dump(1) << "\n";
  if (!traced) return cannotWrite("--trace", *options.traceFile);
  if (options.saveSetupFile)
    if (auto e = writeSetupFile(setupOut, setupToSave(options, run.panel))) {
      err << "kalvo-batch: --save-setup " << describe(*e, *options.saveSetupFile, Language::English) << "\n";
      return 2;
    }
  if (!traceOut && !setupToOut) out << resultJson(run, options.model).dump(1) << "\n";
  if (run.interrupted) return kInterruptedStatus;
  if (!run.startRefused) return 0;
  // The JSON holds the messages; stderr says why the status is what it is.
  std::string why;
  const auto& shown = run.panel.messages();
  for (size_t k = run.startMessage; k < shown.size(); ++k) why += (why.empty() ? ": " : " | ") + shown[k].text;
  err << "kalvo-batch: the start was refused" << oneLine(why) << "\n";
  return kStartRefusedStatus;
}

int RunMerge(const MergeOptions& merge, std::ostream& err) {
  MergeOutcome outcome;
  if (auto why = mergeShards(
          merge.out, merge.parts, merge.dataDir / "kalvo.dat", [] { return interrupted(); },
          merge.wait ? HoldWait::Yes : HoldWait::No, &outcome)) {
    err << "kalvo-batch: merge: " << oneLine(*why) << "\n";
    return interrupted() ? kInterruptedStatus : outcome.busy ? kDataFileBusyStatus : 1;
  }
  if (!outcome.note.empty()) err << "kalvo-batch: merge: " << oneLine(outcome.note) << "\n";
  return 0;
}

// kalvo-batch status DIR: a line per shard, then what is left to do.
int RunStatus(const StatusOptions& status, std::ostream& out, std::ostream& err) {
  std::string why;
  auto study = studyState(status.dir, why, [] { return interrupted(); });
  if (!study) {
    err << "kalvo-batch: status: " << oneLine(why) << "\n";
    return interrupted() ? kInterruptedStatus : 1;
  }
  const std::string dir = printable(status.dir.string());
  std::vector<int64_t> left;
  int64_t resumable = 0;
  for (const ShardState& s : study->shards) {
    out << "shard " << s.k << "/" << study->n << ": ";
    const std::string file = " (" + printable(s.file.string()) + ")";
    const std::string rows = std::to_string(s.rows) + " of " + std::to_string(s.count) + " rows";
    switch (s.kind) {
      case ShardState::Whole:
        out << "whole, " << s.rows << " rows\n";
        continue;
      case ShardState::Missing:
        out << "missing" << (s.file.empty() ? "" : file.substr(0, file.size() - 1) + " is empty)") << "\n";
        break;
      case ShardState::Stopped:
        out << "partial, " << rows
            << (s.resumable ? ", stopped: can be resumed"
                            : ", stopped, its rows or data changed since: must be run again")
            << file << "\n";
        resumable += s.resumable;
        break;
      case ShardState::Unended:
        out << "partial, " << rows << ", no end line: must be run again" << file << "\n";
        break;
      case ShardState::Unusable:
        out << "cannot be used: " << oneLine(s.why) << "; must be run again\n";
        break;
    }
    left.push_back(s.k);
  }
  const std::string merge = "kalvo-batch merge OUT.csv " + dir + "/part-*/rows.csv";
  const int64_t whole = study->n - static_cast<int64_t>(left.size());
  out << whole << " of " << study->n << " shards whole";
  if (left.empty()) {
    out << "; to finish: " << merge << "\n";
    return 0;
  }
  out << "; to finish, run the other " << left.size() << " again (" << resumable << " of them resumed), then merge:\n";
  if (auto again = rerunCommand(status.dir, shardList(left)))
    out << "  " << printable(*again) << "\n";
  else
    out << "  (shards " << shardList(left) << ") kalvo-batch --shard K/N --data-dir " << dir
        << "/part-K STUDY-ARGUMENTS >" << dir
        << "/part-K/rows.csv, or one that can be resumed: kalvo-batch --shard K/N --data-dir " << dir
        << "/part-K --resume " << dir << "/part-K/rows.csv STUDY-ARGUMENTS\n";
  out << "  " << merge << "\n";
  return 1;
}

int RunDataCsv(const DataCsvOptions& d, NumberFormat fmt, std::ostream& err) {
  std::string torn;
  if (auto why = writeDataTable(
          d.data, d.out, csvFormatFor(fmt), [] { return interrupted(); }, &torn)) {
    err << "kalvo-batch: dat2csv: " << oneLine(*why) << "\n";
    return interrupted() ? kInterruptedStatus : 1;
  }
  if (!torn.empty()) err << "kalvo-batch: dat2csv: " << oneLine(torn) << "\n";
  return 0;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunBatch(args, out, err, PlotWriter{});
}

// A status from parseBatchArgs means the command line is already dealt with and nothing is to be
// run.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const PlotWriter& plot) {
  BatchOptions options;
  if (auto status = parseBatchArgs(args, options, out, err)) return *status;
  return RunParsed(options, out, err, plot);
}

int RunParsed(const BatchOptions& given, std::ostream& out, std::ostream& err, const PlotWriter& plot) {
  BatchOptions options = given;  // the set-up, once read, is kept with the options
  setCsvHeadings(options.headingNames                    ? CsvHeadings::Names
                 : options.language == Language::English ? CsvHeadings::English
                                                         : CsvHeadings::Russian);
  if (options.merge) return RunMerge(*options.merge, err);
  if (options.status) return RunStatus(*options.status, out, err);
  if (options.dataCsv) return RunDataCsv(*options.dataCsv, NumberFormat{options.decimalComma ? ',' : '.'}, err);
  if (auto bad = loadSetup(options)) {
    err << "kalvo-batch: " << *bad << "\n";
    return 2;
  }
  const bool study = !options.sweepArgs.empty() || options.columns || options.shard || options.plotFile ||
                     options.resume || options.estimate;
  if (study && (options.saveSetupFile || options.traceFile)) {
    err << "kalvo-batch: --save-setup and --trace describe one run and do not go with --sweep\n";
    return 2;
  }
  if (study) return RunSweepArgs(options, out, err, plot);
  return RunOnce(options, out, err);
}

}  // namespace kalvo
