#include "batch/command_line.h"

#include <charconv>
#include <sstream>

#include <CLI/CLI.hpp>

#include "core/printable.h"
#include "core/program.h"
#include "version.h"

namespace kalvo {

namespace {

bool parseCount(std::string_view s, long& n) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && ptr == s.data() + s.size() && n >= 0;
}

bool parseAnswers(std::string_view list, std::vector<bool>& answers, std::string& why) {
  std::string item;
  std::stringstream ss{std::string(list)};
  while (std::getline(ss, item, ',')) {
    if (item == "yes") answers.push_back(true);
    else if (item == "no") answers.push_back(false);
    else {
      why = "expected yes or no, got '" + item + "'";
      return false;
    }
  }
  return true;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF):
// field texts go into the JSON output, which carries only valid text.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

CLI::Validator wholeNumber(long from, long to) {
  return CLI::Validator(
      [from, to](std::string& text) {
        long n = 0;
        if (parseCount(text, n) && n >= from && n <= to) return std::string();
        return "expected a whole number from " + std::to_string(from) + " to " + std::to_string(to) + ", got '" +
               text + "'";
      },
      "");
}

// The help lists each option with its value's form only: a repeatable option takes
// one value each time it is given.
class BatchHelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* opt) const override {
    return opt->get_type_name().empty() ? std::string() : " " + opt->get_type_name();
  }
};

constexpr const char* kDescription =
    "kalvo-batch " KALVO_VERSION ": Kalvo's experiments without a window. The actions run in order\n"
    "on the main window's state right after opening; the result is one JSON object on stdout.\n";

constexpr const char* kFooter =
    "Actions:\n"
    "  TextN=VALUE    set a field's text as typed\n"
    "  CheckN=0|1     untick or tick a check box\n"
    "  OptionN=1      select an option (and deselect the others of its frame)\n"
    "  CommandN       click a button (Command4 ends the list)\n"
    "  ticks=N        N ticks of Timer1, each one step while stepping is on\n"
    "\n"
    "Exit status: 0 when the actions ran, 2 with one line on stderr for an unusable argument,\n"
    "1 when a sweep's output or kalvo.dat could not be written (or a merge was refused),\n"
    "130 after Ctrl+C (SIGINT or SIGTERM): what was finished is written whole.\n"
    "\n"
    "Examples:\n"
    "  kalvo-batch Check6=1 Command1 ticks=600          # a three-second run, logged to kalvo.dat\n"
    "  kalvo-batch --setup examples/10-kepler.kalvo --trace orbit.csv Command1 ticks=500\n"
    "  kalvo-batch --sweep Text19=3:12:3 --sweep Text20=-6:0:2 \\\n"
    "    --columns Text61,Text62,Text63,Text64 Command1 ticks=2000";

// The options of a run; each fills its part of `o` once parsing is complete.
void addRunOptions(CLI::App& app, BatchOptions& o) {
  app.add_flag("--model", o.model, "add the model object (every item under its name) to the JSON");
  app.add_option_function<std::vector<std::string>>(
         "--answers",
         [&o](const std::vector<std::string>& lists) {
           std::string why;
           for (const auto& list : lists)
             if (!parseAnswers(list, o.answers, why)) throw CLI::ValidationError("--answers", why);
         },
         "answers to the Yes/No questions in order (\"yes\" once used up)")
      ->type_name("yes,no,...")
      ->allow_extra_args(false);
  app.add_option("--data-dir", o.dataDir, "folder of kalvo.dat (default: the current folder)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--decimal-comma", o.decimalComma, "numbers with ',' as in a Russian locale");
  app.add_option("--sweep", o.sweepArgs,
                 "a parameter study: the actions once per value, CSV out (repeatable:\n"
                 "every combination, the last --sweep varying fastest)")
      ->type_name("TextN=FROM:TO:STEP")
      ->allow_extra_args(false);
  app.add_option("--columns", o.columns,
                 "the study's columns: TextN (its text after the run), messages,\n"
                 "or a model item (Tk[2] for an array's item)")
      ->type_name("NAME,...")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--plot", o.plotFile,
                 "draw the sweep's chart into FILE.svg or FILE.png: the first travel time or\n"
                 "indicator column's quantity against the first --sweep, one line per\n"
                 "trajectory (and per value of a second --sweep), gaps where a run ended\n"
                 "with a message or did not arrive")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--shard", o.shard,
                 "run only part K of N of the sweep's combinations (0 <= K < N, contiguous:\n"
                 "part 0 the first ones), framed for 'kalvo-batch merge'")
      ->type_name("K/N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--jobs", o.jobs, "runs of a sweep in parallel (default: one per core)")
      ->check(wholeNumber(1, 1024))
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--setup", o.setupFile, "a set-up file (.kalvo) applied before the actions\n(with --sweep: before each combination, the swept fields over it)")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--save-setup", o.saveSetupFile, "write the panel's set-up after the actions")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--trace", o.traceFile,
                 "write the last run as CSV: T and X, Y, VX, VY, E of each trajectory on,\none row per display step")
      ->type_name("FILE.csv")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option_function<std::vector<std::string>>(
         "ACTION",
         [&o](const std::vector<std::string>& words) {
           std::string why;
           for (const auto& word : words) {
             auto action = parseAction(word, why);
             if (!action) throw CLI::ValidationError(why);
             o.actions.push_back(*action);
           }
         },
         "the actions, in order (below)")
      ->type_name("...");
}

// An argument CLI11 did not take: an unknown option, or a word that is no action.
std::string whyNotTaken(const std::string& arg) {
  if (arg.starts_with("--")) return "unknown option '" + arg + "'";
  std::string why;
  parseAction(arg, why);
  return why;
}

}  // namespace

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return printable(text);  // an argument's own control characters stay visible, inert
}

std::optional<Action> parseAction(const std::string& word, std::string& why) {
  auto eq = word.find('=');
  std::string name = word.substr(0, eq);
  if (name == "ticks") {
    long n = 0;
    if (eq == std::string::npos || !parseCount(std::string_view(word).substr(eq + 1), n)) {
      why = "malformed action '" + word + "': ticks=N needs a whole number N >= 0";
      return std::nullopt;
    }
    return Action{Action::Ticks, static_cast<int>(std::min<long>(n, 2147483647L)), {}};
  }
  auto ref = parseControlName(name);
  if (!ref) {
    why = "unknown control '" + name + "'";
    return std::nullopt;
  }
  std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
  bool hasValue = eq != std::string::npos;
  switch (ref->kind) {
    case ControlRef::Text:
      if (hasValue && !validUtf8(value)) {
        why = "action '" + name + "=...': the text is not valid UTF-8";
        return std::nullopt;
      }
      if (hasValue) return Action{Action::SetText, ref->n, value};
      break;
    case ControlRef::Check:
      if (hasValue && (value == "0" || value == "1")) return Action{Action::SetCheck, ref->n, value};
      break;
    case ControlRef::Option:
      if (hasValue && value == "1") return Action{Action::SelectOption, ref->n, value};
      break;
    case ControlRef::Command:
      if (!hasValue) return Action{Action::Click, ref->n, {}};
      break;
  }
  why = "malformed action '" + word + "'";
  return std::nullopt;
}

std::optional<int> parseBatchArgs(const std::vector<std::string>& args, BatchOptions& options, std::ostream& out,
                                  std::ostream& err) {
  CLI::App app(kDescription, "kalvo-batch");
  app.formatter(std::make_shared<BatchHelpFormatter>());
  app.get_formatter()->column_width(28);
  app.set_help_flag("-h,--help", "print this help and exit");
  app.set_version_flag("--version", "kalvo-batch " KALVO_VERSION, "print the version and exit");
  app.footer(kFooter);
  // Unknown options are reported in the program's own words, after the known ones.
  app.allow_extras();
  addRunOptions(app, options);
  MergeOptions merge;
  std::vector<std::string> mergeFiles;
  CLI::App* mergeCommand = app.add_subcommand(
      "merge", "join the CSV parts of a sharded sweep (any order, each with its kalvo.dat beside it)\n"
               "into OUT.csv, their data appended to kalvo.dat in --data-dir");
  mergeCommand->allow_extras(false);
  // A command's help ends with its own notes, not the run's actions.
  mergeCommand->footer(
      "Exit status: 0 when the parts were joined, 1 with one line on stderr when the merge was\n"
      "refused (nothing is written then), 2 for an unusable argument, 130 when stopped by\n"
      "Ctrl+C or SIGTERM (nothing is written then either).\n"
      "\n"
      "Example: a study in two parts, each in its own folder with its kalvo.dat:\n"
      "  kalvo-batch --data-dir a --shard 0/2 --sweep Text19=3:12:3 --columns Text41 Command1 >a/part.csv\n"
      "  kalvo-batch --data-dir b --shard 1/2 --sweep Text19=3:12:3 --columns Text41 Command1 >b/part.csv\n"
      "  kalvo-batch merge all.csv b/part.csv a/part.csv");
  mergeCommand->add_option("OUT.csv PART.csv", mergeFiles, "the joined CSV, then every part")
      ->required()
      ->expected(2, 1000000)
      ->type_name("...");
  mergeCommand->add_option("--data-dir", merge.dataDir, "folder of the joined kalvo.dat (default: the current folder)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      app.exit(e, out, err);
      return 0;
    }
    err << "kalvo-batch: " << oneLine(e.what()) << "\n";
    return 2;
  }
  auto rest = app.remaining();
  if (!rest.empty()) {
    err << "kalvo-batch: " << oneLine(whyNotTaken(rest.front())) << "\n";
    return 2;
  }
  if (*mergeCommand) {
    merge.out = mergeFiles.front();
    merge.parts.assign(mergeFiles.begin() + 1, mergeFiles.end());
    options.merge = merge;
  }
  return std::nullopt;
}

}  // namespace kalvo
