#pragma once
// kalvo-batch: the window-free runner. Actions run in order on a panel that holds
// the main window's state right after opening; the result is one JSON object.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/memory_panel.h"
#include "core/model.h"
#include "io/setup_file.h"

namespace kalvo {

struct Action {
  enum Kind { SetText, SetCheck, SelectOption, Click, Ticks } kind;
  int n = 0;            // control number, or the tick count
  std::string value;    // text of SetText; "0"/"1" of SetCheck
};

struct BatchOptions {
  bool model = false;
  std::vector<bool> answers;       // Yes/No answers in order
  std::filesystem::path dataDir = ".";
  bool decimalComma = false;
  std::vector<Action> actions;
  // Set-up files and the trace.
  std::optional<std::string> setupFile;      // --setup: applied before the actions
  std::optional<std::string> saveSetupFile;  // --save-setup: written after them
  std::optional<std::string> traceFile;      // --trace: CSV of the last run
  std::optional<SetupFile> setup;                // the content of setupFile, once read
  // Parameter studies (see sweep.h).
  std::vector<std::string> sweepArgs;
  std::optional<std::string> columns;
  int jobs = 0;
};

// Parses one action ("Text9=-5", "Check6=1", "Option9=1", "Command1", "ticks=600");
// nothing for an unknown control or a malformed action, with the reason.
std::optional<Action> parseAction(const std::string& word, std::string& why);

// Parses the whole command line; nothing with a one-line reason when unusable.
std::optional<BatchOptions> parseBatchArgs(const std::vector<std::string>& args, std::string& why);

// A panel and model after the window's load step and the set-up, if one is given;
// then the actions.
struct BatchRun {
  Model model;
  MemoryPanel panel;
  long steps = 0;  // MakeStep calls
  explicit BatchRun(const BatchOptions& o);
};

void runActions(BatchRun& run, const std::vector<Action>& actions);

nlohmann::ordered_json resultJson(const BatchRun& run, bool withModel);
nlohmann::ordered_json modelJson(const Model& m);

// Returns the exit status: 0 when the actions ran, 2 for an unusable argument.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvo
