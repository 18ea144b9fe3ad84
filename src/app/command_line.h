#pragma once
// The desktop program's own options, read before Qt sees the command line: --help
// and --version answer without a display. Every other argument (Qt's options such
// as -platform, the scripted test runs) is left to the program; any other word
// that looks like an option is refused.
#include <optional>
#include <ostream>
#include <string>

namespace kalvo {

// Nothing when the program should start; otherwise the exit status after printing
// the help or the version to `out`, or 2 after one line on `err` for an option
// that is neither the program's nor Qt's.
std::optional<int> answerInfoOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The value of --lang (ru or en once answerInfoOptions let the program start);
// nothing without the option.
std::optional<std::string> languageOption(int argc, const char* const* argv);

}  // namespace kalvo
