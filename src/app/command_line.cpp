#include "app/command_line.h"

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "version.h"

namespace kalvo {

namespace {

constexpr const char* kDescription =
    "Kalvo " KALVO_VERSION ": computational physics experiments with a Russian interface. A point\n"
    "mass runs in the field of a fixed body, freely and held on four guides (which is the\n"
    "fastest? which path has the least action?), and two light rays cross twenty layers.\n";

constexpr const char* kFooter =
    "Qt's own options (-platform NAME, -style NAME, ...) are taken as well.\n"
    "Each start of an experiment appends to kalvo.dat beside the program, or in the\n"
    "user's data folder when the program's folder is not writable.\n"
    "The same model without a window: kalvo-batch --help.";

}  // namespace

std::optional<int> answerInfoOptions(int argc, const char* const* argv, std::ostream& out) {
  CLI::App app(kDescription, "kalvo");
  app.set_help_flag("-h,--help", "print this help and exit");
  app.set_version_flag("--version", "kalvo " KALVO_VERSION, "print the version and exit");
  app.footer(kFooter);
  // Named here for the help only: the window opens the file itself.
  std::string setupFile;
  app.add_option("FILE.kalvo", setupFile, "a set-up file to open, as \"Открыть опыт…\" does")
      ->type_name("");
  app.get_formatter()->column_width(16);
  // Everything else belongs to Qt or to the program.
  app.allow_extras();
  try {
    std::vector<std::string> reversed;
    for (int k = argc - 1; k > 0; --k) reversed.emplace_back(argv[k]);
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError&) {
  }
  return std::nullopt;
}

}  // namespace kalvo
