#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace kalvo {

// kalvo-batch: runs the action list on a window-free panel and prints JSON.
// Returns the exit status: 0 when the actions ran, 2 for an unusable argument.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalvo
