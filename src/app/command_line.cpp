/*
 * Reads the command line in up to three passes and settles whether the program starts. CLI11
 * parses first, but only its help and version requests count; its other errors are dropped. Two
 * hand-written scans of the same argv then judge the --lang value and look for unknown options, so
 * a request for help wins over a bad option. The scans share no state and leave argv unchanged, so
 * main can call languageOption again for the value.
 */
#include "app/command_line.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "version.h"

namespace kalvo {

namespace {

constexpr const char* kDescription = "Kalvo " KALVO_VERSION
                                     ": computational physics experiments with a Russian interface\n"
                                     "(and an English one: --lang en).\n"
                                     "A point mass runs in the field of a fixed body, freely and held on four guides\n"
                                     "(which is the fastest? which path has the least action?), and two light rays\n"
                                     "cross twenty layers.\n";

constexpr const char* kFooter =
    "Qt's own options (-platform NAME, -style NAME, ...) are taken as well; any other\n"
    "option is an error (exit status 2).\n"
    "Each start of an experiment appends to kalvo.dat in the user's data folder\n"
    "($XDG_DATA_HOME/kalvo, by default ~/.local/share/kalvo); only a program run from\n"
    "its build tree or from an unpacked folder of its own (its examples beside it)\n"
    "keeps it beside itself, while that folder is writable.\n"
    "Without a display the window cannot open: exit status 1.\n"
    "The same model without a window: kalvo-batch --help.";

// Qt's own options (QGuiApplication, QApplication, xcb), given with one dash or
// two, and the program's scripted test runs; the first list takes a value, as
// the next argument or after "=".
constexpr std::string_view kWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger", "dialogs", "fontengine",
    "test-run",    "test-study",         "screenshot",    "lang"};
// These take no value, so the argument after one is still checked: "-sync --bogus" is refused for
// --bogus, which would be skipped as a value if "sync" stood in the list above.
constexpr std::string_view kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "test-exit"};

// The first argument that looks like an option and is none of those above.
std::optional<std::string> unknownOption(int argc, const char* const* argv) {
  for (int k = 1; k < argc; ++k) {
    std::string_view arg = argv[k];
    if (arg == "--") return std::nullopt;  // a file name follows, whatever it looks like
    // Plain words and a lone "-" are not options and pass.
    if (arg.size() < 2 || arg[0] != '-') continue;
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    const bool inline_ = name.find('=') != std::string_view::npos;
    // The name ends at "=": "--platform=offscreen" gives "platform" and has its value inline,
    // while "-platform offscreen" makes the scan skip the next argument.
    name = name.substr(0, name.find('='));
    if (std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags)) continue;
    if (std::find(std::begin(kWithValue), std::end(kWithValue), name) != std::end(kWithValue)) {
      // As the last argument this moves k past argc, which simply ends the loop.
      if (!inline_) ++k;
      continue;
    }
    return std::string(arg);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> languageOption(int argc, const char* const* argv) {
  std::optional<std::string> value;
  for (int k = 1; k < argc; ++k) {
    std::string_view arg = argv[k];
    if (arg == "--") break;
    if (arg == "--lang" || arg == "-lang") {
      // A trailing --lang yields an empty string rather than nothing, so answerInfoOptions refuses
      // it instead of taking the option as absent. With several, the last one wins.
      value = k + 1 < argc ? std::string(argv[++k]) : std::string();
    } else if (arg.starts_with("--lang=") || arg.starts_with("-lang=")) {
      value = std::string(arg.substr(arg.find('=') + 1));
    }
  }
  return value;
}

std::optional<int> answerInfoOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, "kalvo");
  app.set_help_flag("-h,--help", "print this help and exit");
  app.set_version_flag("--version", "kalvo " KALVO_VERSION, "print the version and exit");
  app.footer(kFooter);
  // Named here for the help only: the window opens the file itself.
  std::string setupFile;
  app.add_option("FILE.kalvo", setupFile, "a set-up file to open, as \"Открыть опыт…\" does")->type_name("");
  // Bound for the help text; the value that counts comes from languageOption.
  std::string language;
  app.add_option("--lang", language,
                 "the window's language, ru or en (by default the one chosen\n"
                 "in the window last time, else the desktop's)")
      ->type_name("LANG");
  app.get_formatter()->column_width(16);
  // Everything else belongs to Qt or to the program.
  app.allow_extras();
  try {
    std::vector<std::string> reversed;
    // CLI11's vector overload takes the arguments last first, without the program name.
    for (int k = argc - 1; k > 0; --k) reversed.emplace_back(argv[k]);
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    // Both requests derive from ParseError, so their handlers must stand before this one.
    return 0;
  } catch (const CLI::ParseError&) {
  }
  // Checked before unknown options: with both wrong, only this message is printed.
  if (auto lang = languageOption(argc, argv); lang && *lang != "ru" && *lang != "en") {
    err << "kalvo: --lang takes ru or en, not '" << *lang << "'\n";
    return 2;
  }
  if (auto bad = unknownOption(argc, argv)) {
    err << "kalvo: unknown option '" << *bad << "' (kalvo --help lists the options)\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace kalvo
