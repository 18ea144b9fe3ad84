#pragma once
// kalvo-batch: the window-free runner. Actions run in order on a panel that holds
// the main window's state right after opening; the result is one JSON object.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/integration/integrator_state.h"
#include "core/memory_panel.h"
#include "core/model.h"
#include "io/data_file.h"
#include "io/data_sinks.h"
#include "io/setup_file.h"
#include "study/study_results.h"

namespace kalvo {

struct Action {
  enum Kind { SetText, SetCheck, SelectOption, Click, Ticks } kind;
  int n = 0;          // control number, or the tick count
  std::string value;  // text of SetText; "0"/"1" of SetCheck
};

// kalvo-batch merge OUT.csv PART.csv… : the parts of a sharded study joined.
struct MergeOptions {
  std::filesystem::path out;
  std::vector<std::filesystem::path> parts;  // each with the kalvo.dat beside it
  std::filesystem::path dataDir = ".";       // where the joined data is appended
  bool wait = false;                         // --wait: for a run that holds that kalvo.dat
};

// kalvo-batch status DIR : how far each shard of a study in DIR/part-K/ got.
struct StatusOptions {
  std::filesystem::path dir;
};

// kalvo-batch dat2csv DATA OUT.csv : a data file as one table.
struct DataCsvOptions {
  std::filesystem::path data;
  std::filesystem::path out;
};

struct BatchOptions {
  bool model = false;
  std::vector<bool> answers;  // Yes/No answers in order
  std::filesystem::path dataDir = ".";
  // Without --data-dir, kalvo.dat (in the current folder) is written only while
  // "File" is on.
  bool dataDirGiven = false;
  // --wait: a kalvo.dat that another run holds is waited for, not refused.
  bool wait = false;
  bool decimalComma = false;
  // --lang: the CSV headings' language and kalvo-plot's; without it the
  // headings are Russian and the chart follows the desktop.
  std::optional<Language> language;
  bool headingNames = false;  // --headings names: the machine names alone
  std::vector<Action> actions;
  // Parameter studies (see sweep.h).
  std::vector<std::string> sweepArgs;
  std::optional<std::string> columns;
  int jobs = 0;
  std::optional<std::string> shard;       // "K/N"
  std::optional<std::string> resume;      // --resume PART.csv: a stopped part of the shard, run on
  bool estimate = false;                  // --estimate: points per second measured, nothing run whole
  std::optional<std::string> plotFile;    // the sweep's chart, .png or .svg
  std::optional<MergeOptions> merge;      // the merge command instead of a run
  std::optional<StatusOptions> status;    // the status command instead of a run
  std::optional<DataCsvOptions> dataCsv;  // the dat2csv command instead of a run
  // Set-up files and the trace.
  std::optional<std::string> setupFile;      // --setup: applied before the actions
  std::optional<std::string> saveSetupFile;  // --save-setup: written after them
  std::optional<std::string> traceFile;      // --trace: CSV of the last run
  std::optional<SetupFile> setup;            // the content of setupFile, once read
};

// A panel and model after the window's load step and the set-up, if one is given;
// then the actions.
struct BatchRun {
  Model model;
  IntegratorState integrator;  // the last step's, listed with the model's items
  DataFileSink dataFile;       // kalvo.dat in the data folder
  LoggedRunsOnly loggedOnly{dataFile};
  MemoryPanel panel;
  long steps = 0;             // MakeStep calls
  bool interrupted = false;   // stopped by SIGINT/SIGTERM before the actions' end
  bool startRefused = false;  // the last "Начать эксперимент" was refused
  size_t startMessage = 0;    // the first of the messages the last start showed
  explicit BatchRun(const BatchOptions& o);
  BatchRun(const BatchRun&) = delete;  // the panel writes to this run's own sinks
  BatchRun& operator=(const BatchRun&) = delete;
};

// Runs the actions on a model, its integrator and a panel, counting MakeStep
// calls into steps and, when asked, noting whether the last start was refused
// and where its messages begin among the panel's. Between actions and between
// ticks it checks interrupted(); false when it stopped early for that.
bool runActions(Model& m, IntegratorState& rk, MemoryPanel& p, const std::vector<Action>& actions, long& steps,
                bool* startRefused = nullptr, size_t* startMessage = nullptr);

// The exit status of a single run whose last start was refused (a message said why).
inline constexpr int kStartRefusedStatus = 3;
// The exit status of a run refused because another run holds its kalvo.dat.
inline constexpr int kDataFileBusyStatus = 2;
// "kalvo-batch: FILE is held by process 4711 (kalvo-batch) for its run; …", one line.
std::string dataFileBusyLine(const std::filesystem::path& file, const DataFileHolder& holder);
void runActions(BatchRun& run, const std::vector<Action>& actions);

// The run's JSON: {"format": "kalvo-run", "version": 1, "fields": …}. The version
// rises when a key changes its meaning or goes; added keys keep it.
inline constexpr const char* kRunFormat = "kalvo-run";
inline constexpr int kRunFormatVersion = 1;
nlohmann::ordered_json resultJson(const BatchRun& run, bool withModel);
nlohmann::ordered_json modelJson(const Model& m, const IntegratorState& rk);

// Draws a study's chart into a PNG or SVG file (by its suffix): nothing when it
// drew, else the reason in one line. The runner knows no drawing: kalvo-batch
// hands the chart to the program beside it that draws (plot_program.h).
using PlotWriter = std::function<std::optional<std::string>(const ChartData& chart, const std::string& file,
                                                            const std::vector<std::string>& plotOptions)>;

// Returns the exit status: 0 when the actions ran, 2 for an unusable argument,
// 3 when a single run's last start was refused, 1 for a failed write of a study
// (or a refused merge or dat2csv), 130 when interrupted. "merge" as the first
// argument joins the parts of a sharded study instead (see study/shard.h).
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same after the command line was parsed, --plot drawn by plot.
int RunParsed(const BatchOptions& options, std::ostream& out, std::ostream& err, const PlotWriter& plot = {});

// RunBatch with --plot drawn by plot (without one, --plot is refused); a failed
// plot is exit status 1.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const PlotWriter& plot);

}  // namespace kalvo
