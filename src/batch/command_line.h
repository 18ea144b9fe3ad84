#pragma once
// kalvo-batch's command line: options (CLI11) and the action words between them.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace kalvo {

// Parses one action ("Text9=-5", "Check6=1", "Option9=1", "Command1", "ticks=600");
// nothing for an unknown control or a malformed action, with the reason.
std::optional<Action> parseAction(const std::string& word, std::string& why);

// The text with its line ends made blanks: a reason quoting an argument or a file
// name stays one line on stderr, whatever they hold.
std::string oneLine(std::string text);

// Parses the whole command line into `options`. Nothing when the run should go on;
// otherwise the exit status: 0 after printing --help or --version to `out`, 2 after
// one line on `err` for an unusable argument.
std::optional<int> parseBatchArgs(const std::vector<std::string>& args, BatchOptions& options, std::ostream& out,
                                  std::ostream& err);

}  // namespace kalvo
