#pragma once
// Parameter studies: the action list run once for every combination of swept
// fields, one CSV row each, the combinations spread over the machine's cores.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace kalvo {

struct Sweep {
  int field = 0;  // TextN
  std::vector<std::string> texts;  // the values, as typed into the field
};

// One column of the CSV: a field's text after the run, the messages, or a model item.
struct Column {
  enum Kind { Field, Messages, Item } kind;
  std::string name;  // as given
  int field = 0;
  std::string item;
  int index = 0;  // 1-based index of an array item, 0 for a scalar
};

// "Text19=4:12:2" → the texts 4, 6, 8, 10, 12 (TO included when reached within
// rounding); nothing with the reason when it is unusable.
std::optional<Sweep> parseSweep(const std::string& arg, NumberFormat fmt, std::string& why);

// "Text61,Tk[2],messages" → the columns; nothing with the reason for an unknown one.
std::optional<std::vector<Column>> parseColumns(const std::string& list, std::string& why);

struct SweepPlan {
  std::vector<Sweep> sweeps;
  std::vector<Column> columns;
  int jobs = 0;  // 0: one per core
};

// Runs every combination (the last sweep varying fastest) and writes the CSV. The
// output and the data file's new content are the same as those of a serial run.
void runSweep(const BatchOptions& options, const SweepPlan& plan, std::ostream& out, std::ostream& progress,
              bool showProgress);

}  // namespace kalvo
