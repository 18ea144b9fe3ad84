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
  // Parameter studies (see sweep.h).
  std::vector<std::string> sweepArgs;
  std::optional<std::string> columns;
  int jobs = 0;
};

// A panel and model after the window's load step, then the actions.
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
