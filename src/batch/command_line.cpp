/*
 * Turns the words of a command line into BatchOptions, or into an exit status with text on one of
 * two streams. parseBatchArgs builds a CLI11 parser whose options write to the caller's
 * BatchOptions and to a local Commands, cuts off the words after "--", answers --help WORD before
 * any parsing and lets CLI11 take the rest. Action words from either side of "--" go through
 * parseAction. What a command collected is moved into the options last, in takeWordsAndCommand,
 * since its file list is complete only once the words after "--" have joined it.
 */
#include "batch/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "core/control_names.h"
#include "core/model_items.h"
#include "core/printable.h"
#include "core/program.h"
#include "study/sweep.h"
#include "version.h"

namespace kalvo {

namespace {

// The whole of s must be one number: from_chars refuses blanks and a leading '+', the end pointer
// must reach the end of s ("12x" fails), and a number too large for long comes back as an error.
// "-3" is read and then refused, so n may have changed although the result is false.
bool parseCount(std::string_view s, long& n) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && ptr == s.data() + s.size() && n >= 0;
}

// Appends to answers, so several lists add up in the order given; before a bad word is reported,
// the answers ahead of it are already in the vector. An empty list adds nothing and is accepted,
// "yes,,no" is refused at its empty middle word, and a comma at the very end starts no further
// word.
bool parseAnswers(std::string_view list, std::vector<bool>& answers, std::string& why) {
  std::string item;
  std::stringstream ss{std::string(list)};
  while (std::getline(ss, item, ',')) {
    if (item == "yes")
      answers.push_back(true);
    else if (item == "no")
      answers.push_back(false);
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
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte (0x80 to 0xBF) or anything from 0xF8 up gets length 0 and cannot start a character.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Must come before the inner loop, which would otherwise read past the text when a sequence is
    // cut off at its end.
    if (len == 0 || i + len > s.size()) return false;
    // 0x7F >> len leaves the lead byte's own bits of the code point. For C3 A9, 0xC3 & 0x1F is 3,
    // and the loop makes it (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs each length, indexed by len. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Tests the text before CLI11 converts it, both limits included: with 1 and 1024, "0" and "1025"
// are refused. To CLI11 an empty result means accepted, any other text is the error. The empty
// description adds nothing to the option's type name in the help.
CLI::Validator wholeNumber(long from, long to) {
  return CLI::Validator(
      [from, to](std::string& text) {
        long n = 0;
        if (parseCount(text, n) && n >= from && n <= to) return std::string();
        return "expected a whole number from " + std::to_string(from) + " to " + std::to_string(to) + ", got '" + text +
               "'";
      },
      "");
}

// The help lists each option with its value's form only: a repeatable option takes
// one value each time it is given.
class BatchHelpFormatter : public CLI::Formatter {
 public:
  // Replaces the base class's text, which would also show such things as defaults and repeat
  // counts. A flag has no type name and gets nothing after its name.
  std::string make_option_opts(const CLI::Option* opt) const override {
    return opt->get_type_name().empty() ? std::string() : " " + opt->get_type_name();
  }
};

constexpr const char* kDescription = "kalvo-batch " KALVO_VERSION
                                     ": Kalvo's experiments without a window. The actions\n"
                                     "run in order on the main window's state right after opening; the result is one\n"
                                     "JSON object on stdout.\n";

constexpr const char* kFooter =
    "Actions (a control by its number, Text19=5, or by its readable name, Xk=5;\n"
    "kalvo-batch --list-controls lists them all):\n"
    "  TextN=VALUE   set a field's text as typed\n"
    "  CheckN=0|1    untick or tick a check box\n"
    "  OptionN=1     select an option (and deselect the others of its frame)\n"
    "  CommandN      click a button (Command4 ends the list)\n"
    "  ticks=N       N ticks of Timer1, each one step while stepping is on\n"
    "Everything after -- is an action.\n"
    "\n"
    "Exit status: 0 when the actions ran, 2 with one line on stderr for an unusable\n"
    "argument, 3 when the last start of a single run was refused (its messages in\n"
    "the JSON and in one line on stderr), 1 when a sweep's output, its --plot chart\n"
    "or kalvo.dat could not be written (or a merge or dat2csv was refused), 130\n"
    "after Ctrl+C (SIGINT or SIGTERM), 129 after SIGHUP: what was finished is\n"
    "written whole.\n"
    "\n"
    "Examples:\n"
    "  kalvo-batch Check6=1 Command1 ticks=600   # three seconds, logged to kalvo.dat\n"
    "  kalvo-batch --setup examples/10-kepler.kalvo --trace orbit.csv \\\n"
    "    Command1 ticks=500\n"
    "  kalvo-batch --sweep Xk=3:12:3 --sweep Yk=-6:0:2 \\\n"
    "    --columns T1,T2,T3,T4 start ticks=2000";

// The options of a run; each fills its part of `o` once parsing is complete,
// the actions also their words into `actionWords`.
void addRunOptions(CLI::App& app, BatchOptions& o, std::vector<std::string>& actionWords) {
  // The options hold references to o and actionWords, so both must outlive the parse. TakeLast,
  // used below, lets a single-valued option be repeated with the last value winning, where CLI11
  // would otherwise report an error.
  app.add_flag("--model", o.model, "add the model object (every item under its\nname) to the JSON");
  // Called once with the lists of every --answers. One value per --answers is essential: otherwise
  // the words following it, such as Command1, would be taken as further lists.
  app.add_option_function<std::vector<std::string>>(
         "--answers",
         [&o](const std::vector<std::string>& lists) {
           std::string why;
           for (const auto& list : lists)
             if (!parseAnswers(list, o.answers, why)) throw CLI::ValidationError("--answers", why);
         },
         "answers to the Yes/No questions in order\n(\"yes\" once used up)")
      ->type_name("yes,no,...")
      ->allow_extra_args(false);
  app.add_option_function<std::string>(
         "--data-dir",
         [&o](const std::string& dir) {
           o.dataDir = dir;
           o.dataDirGiven = true;
         },
         "folder of kalvo.dat (without it: the current\nfolder, and only while \"File\" is on)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--decimal-comma", o.decimalComma,
               "numbers with ',' as in a Russian locale, CSV\ncells separated by ';'");
  // The check has let only ru and en through when the function runs, so whatever is not en is ru.
  app.add_option_function<std::string>(
         "--lang", [&o](const std::string& code) { o.language = code == "en" ? Language::English : Language::Russian; },
         "the CSV headings' and the --plot chart's\nlanguage (without it: Russian headings, the\nchart in the "
         "desktop's language)")
      ->type_name("ru|en")
      ->check(CLI::IsMember({"ru", "en"}))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option_function<std::string>(
         "--headings", [&o](const std::string& form) { o.headingNames = form == "names"; },
         "CSV headings as a person reads them (\"T2, с\n[T2]\", the default) or the machine names\nalone (T2, Xk), for "
         "gnuplot and notebooks")
      ->type_name("readable|names")
      ->check(CLI::IsMember({"readable", "names"}))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--wait", o.wait, "wait while another run holds kalvo.dat\n(without it: status 2)");
  // One value per --sweep, or the action word after it would be taken as a second range.
  app.add_option("--sweep", o.sweepArgs,
                 "a parameter study: the actions once per value,\n"
                 "CSV out (repeatable: every combination, the\n"
                 "last --sweep varying fastest)")
      ->type_name("FIELD=FROM:TO:STEP")
      ->allow_extra_args(false);
  app.add_option("--columns", o.columns,
                 "the study's columns: a field (its text after\n"
                 "the run), messages, or a model item (Tk[2] for\n"
                 "an array's item)")
      ->type_name("NAME,...")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--plot", o.plotFile,
                 "draw the sweep's chart into FILE.svg or\n"
                 "FILE.png: the first travel time or indicator\n"
                 "column against the first --sweep, one line per\n"
                 "trajectory (and per value of a second --sweep),\n"
                 "gaps where a run ended with a message or did\n"
                 "not arrive")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--shard", o.shard,
                 "run only part K of N of the sweep's\n"
                 "combinations (0 <= K < N, contiguous: part 0\n"
                 "the first ones), framed for 'kalvo-batch merge'")
      ->type_name("K/N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--resume", o.resume,
                 "with --shard: run on the part FILE (its CSV, its\n"
                 "kalvo.dat in --data-dir) from where it stopped;\n"
                 "a whole part is left as it is")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--estimate", o.estimate,
               "measure the sweep (or its --shard) on a sample\n"
               "of its combinations for about a second and\n"
               "print the points per second and the time it\n"
               "takes, instead of running it");
  app.add_option("-j,--jobs", o.jobs, "runs of a sweep in parallel (default: one per\nCPU this process may use)")
      ->check(wholeNumber(1, 1024))
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--setup", o.setupFile,
                 "a set-up file (.kalvo) applied before the\n"
                 "actions (with --sweep: before each combination,\n"
                 "the swept fields over it)")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--save-setup", o.saveSetupFile, "write the panel's set-up after the actions")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--trace", o.traceFile,
                 "write the last run as CSV: T and X, Y, VX, VY,\n"
                 "E of each trajectory on, one row per display\n"
                 "step")
      ->type_name("FILE.csv")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // A positional option: it collects the words that are neither options nor commands, and its
  // function gets them all at once. A word that parseAction refuses ends the parse with its
  // reason. The words are also kept as typed, so that takeWordsAndCommand can quote the first one
  // if a command was given too.
  app.add_option_function<std::vector<std::string>>(
         "ACTION",
         [&o, &actionWords](const std::vector<std::string>& words) {
           std::string why;
           for (const auto& word : words) {
             auto action = parseAction(word, why);
             if (!action) throw CLI::ValidationError(why);
             o.actions.push_back(*action);
             actionWords.push_back(word);
           }
         },
         "the actions, in order (below)")
      ->type_name("...");
}

// The controls, one a line: the numbered name, the readable one, the window's
// label and what the control holds or does, separated by tabs.
void listControls(std::ostream& out) {
  for (const ControlInfo& c : controlTable())
    out << numberedName(c.ref) << '\t' << c.name << '\t' << c.label << '\t' << c.meaning << '\n';
}

// An argument CLI11 did not take: an unknown option, or a word that is no action.
std::string whyNotTaken(const std::string& arg) {
  // A single '-' makes an option only before a letter: -x is reported as an unknown option, while
  // -5 goes to parseAction for its reason.
  if (arg.starts_with("--") || (arg.size() > 1 && arg[0] == '-' && std::isalpha(static_cast<unsigned char>(arg[1]))))
    return "unknown option '" + arg + "'";
  std::string why;
  parseAction(arg, why);
  return why;
}

}  // namespace

std::string oneLine(std::string text) {
  // Done ahead of printable(), so that a line end turns into a blank instead of being handled as a
  // control character; "\r\n" gives two blanks.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return printable(text);  // an argument's own control characters stay visible, inert
}

std::optional<Action> parseAction(const std::string& word, std::string& why) {
  // Only the first '=' divides the word, so Text19=a=b sets the text a=b. Without one, find gives
  // npos and the whole word is the name.
  auto eq = word.find('=');
  std::string name = word.substr(0, eq);
  if (name == "ticks") {
    long n = 0;
    // The npos test must stand first: for a bare "ticks", eq + 1 would wrap round to 0 and the
    // word itself would be parsed as the number.
    if (eq == std::string::npos || !parseCount(std::string_view(word).substr(eq + 1), n)) {
      why = "malformed action '" + word + "': ticks=N needs a whole number N >= 0";
      return std::nullopt;
    }
    // Capped so that the cast to int cannot overflow: ticks=3000000000 becomes 2147483647 ticks
    // rather than an error.
    return Action{Action::Ticks, static_cast<int>(std::min<long>(n, 2147483647L)), {}};
  }
  auto ref = findControl(name);
  if (!ref) {
    why = "unknown control '" + name + "'";
    return std::nullopt;
  }
  std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
  // Tells Text19= (an empty text, accepted) from Text19 (malformed), as value is empty in both
  // cases.
  bool hasValue = eq != std::string::npos;
  switch (ref->kind) {
    case ControlRef::Text:
      // The reason names the control alone, leaving out the value, which holds the invalid bytes.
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
      // Only 1 is accepted, since an option is deselected by selecting another of its frame;
      // Option9=0 ends up at the malformed message below.
      if (hasValue && value == "1") return Action{Action::SelectOption, ref->n, value};
      break;
    case ControlRef::Command:
      // A button takes no value, not even an empty one: Command1= is malformed.
      if (!hasValue) return Action{Action::Click, ref->n, {}};
      break;
  }
  why = "malformed action '" + word + "'";
  return std::nullopt;
}

namespace {

// The commands beside a run, each with the files it is given.
struct Commands {
  // The three App pointers belong to the parent app and are valid only as long as it lives. Once
  // parsing is done, each converts to true if its command was given.
  CLI::App* merge = nullptr;
  MergeOptions mergeOptions;
  std::vector<std::string> mergeFiles;  // OUT.csv, then the parts
  CLI::App* status = nullptr;
  std::vector<std::string> statusDirs;  // DIR
  CLI::App* dataCsv = nullptr;
  std::vector<std::string> dataCsvFiles;  // DATA, OUT.csv
  // Kept apart from the run's options of the same names, so that what was given after dat2csv can
  // be laid over what was given before it.
  bool dataCsvComma = false;
  std::string dataCsvLang, dataCsvHeadings;  // --lang, --headings given after dat2csv
};

// Binds the command's options to fields of c, which must therefore stay in place until parsing is
// over. The same holds for the two functions that follow.
void addMergeCommand(CLI::App& app, Commands& c) {
  c.merge = app.add_subcommand("merge",
                               "join the CSV parts of a sharded sweep (any order,\n"
                               "each with its kalvo.dat beside it) into OUT.csv,\n"
                               "their data appended to kalvo.dat in --data-dir");
  // A subcommand inherits allow_extras from its parent, which has it on. Turned off here, an
  // argument the command does not know is an error of the parse itself instead of being left over.
  c.merge->allow_extras(false);
  c.merge->set_help_flag("-h,--help", "print this help and exit");  // no --help WORD here
  // A command's help ends with its own notes, not the run's actions.
  c.merge->footer(
      "Exit status: 0 when the parts were joined, 1 with one line on stderr when the\n"
      "merge was refused (nothing is written then), 2 for an unusable argument, 130\n"
      "when stopped by Ctrl+C or SIGTERM, 129 by SIGHUP (nothing is written then\n"
      "either). Shards that are missing or incomplete are named all in that line,\n"
      "with the command that runs just those again (DIR/rerun, for parts in\n"
      "DIR/part-K/).\n"
      "\n"
      "Example: a study in two parts, each in its own folder with its kalvo.dat:\n"
      "  kalvo-batch --data-dir a --shard 0/2 --sweep Xk=3:12:3 --columns Text41 \\\n"
      "    Command1 >a/part.csv\n"
      "  kalvo-batch --data-dir b --shard 1/2 --sweep Xk=3:12:3 --columns Text41 \\\n"
      "    Command1 >b/part.csv\n"
      "  kalvo-batch merge all.csv b/part.csv a/part.csv");
  // A minimum of 0 lets "merge -- all.csv a.csv" through the parse, where no file has been seen
  // yet. The real minimum of two is tested in takeWordsAndCommand, once the words after "--" are
  // in.
  c.merge->add_option("OUT.csv PART.csv", c.mergeFiles, "the joined CSV, then every part")
      ->expected(0, 1000000)
      ->type_name("...");
  // Separate from the run's --data-dir: a folder given after the word merge lands in mergeOptions,
  // one given before it in the run's options.
  c.merge
      ->add_option("--data-dir", c.mergeOptions.dataDir,
                   "folder of the joined kalvo.dat (default: the\ncurrent folder)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  c.merge->add_flag("--wait", c.mergeOptions.wait, "wait while a run holds that kalvo.dat\n(without it: status 2)");
}

void addStatusCommand(CLI::App& app, Commands& c) {
  c.status = app.add_subcommand("status",
                                "say how far each shard of a study in DIR got\n"
                                "(DIR/part-K/rows.csv, as the study scripts\n"
                                "lay it out) and how to finish it");
  c.status->allow_extras(false);
  c.status->set_help_flag("-h,--help", "print this help and exit");  // no --help WORD here
  c.status->footer(
      "Per shard: whole, partial (its rows so far of all, and whether it stopped so\n"
      "that --resume runs it on, or must be run again from its start) or missing;\n"
      "then the command that runs the others again (from DIR/rerun, which the study\n"
      "scripts write) and the merge. Nothing is written.\n"
      "\n"
      "Exit status: 0 when every shard is whole, 1 when some are not (or DIR holds\n"
      "no part), 2 for an unusable argument.\n"
      "\n"
      "Example: kalvo-batch status study");
  // Zero is allowed because DIR may stand after "--"; takeWordsAndCommand then insists on exactly
  // one.
  c.status->add_option("DIR", c.statusDirs, "the study's folder")->expected(0, 1)->type_name("");
}

void addDataCsvCommand(CLI::App& app, Commands& c) {
  c.dataCsv = app.add_subcommand("dat2csv",
                                 "turn a data file (kalvo.dat) into one CSV table:\n"
                                 "a row per record, its run and that run's header");
  c.dataCsv->allow_extras(false);
  c.dataCsv->set_help_flag("-h,--help", "print this help and exit");  // no --help WORD here
  c.dataCsv->footer(
      "Each record (the two lines \"T= ... i= ...\" and \"X= ... E= ...\") is a row: the\n"
      "number of its run (1 for the first header line \"m1= ...\"), that header's\n"
      "values, then the record's. Numbers in either decimal form are read.\n"
      "\n"
      "Exit status: 0 when written, 1 when the data file cannot be read or is not one\n"
      "(only a regular file is read), or OUT.csv cannot be written, 2 for an unusable\n"
      "argument, 130 when stopped by Ctrl+C or SIGTERM, 129 by SIGHUP (OUT.csv is not\n"
      "written then; into a pipe, it ends after a whole row).\n"
      "\n"
      "Example: kalvo-batch dat2csv kalvo.dat runs.csv");
  c.dataCsv->add_option("DATA OUT.csv", c.dataCsvFiles, "the data file, then the CSV to write")
      ->expected(0, 2)
      ->type_name("...");
  c.dataCsv->add_flag("--decimal-comma", c.dataCsvComma, "numbers with ',' and cells separated by ';'");
  c.dataCsv->add_option("--lang", c.dataCsvLang, "the headings' language")
      ->type_name("ru|en")
      ->check(CLI::IsMember({"ru", "en"}));
  c.dataCsv->add_option("--headings", c.dataCsvHeadings, "readable headings or the machine names alone")
      ->type_name("readable|names")
      ->check(CLI::IsMember({"readable", "names"}));
}

// The words after "--": a command's files, otherwise actions. Then the command
// chosen, if any, into the options; the reason when its files do not fit, or
// when actions came before it (they would be dropped unseen).
std::optional<std::string> takeWordsAndCommand(const std::vector<std::string>& words, Commands& c,
                                               BatchOptions& options, const std::vector<std::string>& actionWords) {
  if (*c.merge || *c.dataCsv || *c.status) {
    // For example "Command1 merge all.csv a.csv": CLI11 accepts it, with Command1 as an action and
    // the rest as the command's.
    if (!actionWords.empty()) {
      const char* command = *c.merge ? "merge" : *c.status ? "status" : "dat2csv";
      return "the action '" + actionWords.front() + "' comes before the command " + command +
             ", which takes no actions";
    }
    // Appending keeps the order typed: "merge all.csv -- a.csv" gives all.csv, then a.csv, so the
    // output file is still the first one.
    auto& files = *c.merge ? c.mergeFiles : *c.status ? c.statusDirs : c.dataCsvFiles;
    files.insert(files.end(), words.begin(), words.end());
  } else {
    // The actions before "--" are in the options already, the parse being over, so these follow
    // them in the order typed. At a bad word the good ones ahead of it have been added, but the
    // caller gives up the run.
    for (const auto& word : words) {
      std::string why;
      auto action = parseAction(word, why);
      if (!action) return why;
      options.actions.push_back(*action);
    }
  }
  if (*c.merge) {
    // Counted only now that both sides of "--" are in. The first file is the output and the others
    // are parts, so one file alone leaves nothing to join.
    if (c.mergeFiles.size() < 2) return std::string("merge needs OUT.csv and at least one PART.csv");
    c.mergeOptions.out = c.mergeFiles.front();
    c.mergeOptions.parts.assign(c.mergeFiles.begin() + 1, c.mergeFiles.end());
    options.merge = c.mergeOptions;
  }
  if (*c.status) {
    if (c.statusDirs.size() != 1) return std::string("status needs the study's folder DIR");
    options.status = StatusOptions{c.statusDirs.front()};
  }
  if (*c.dataCsv) {
    if (c.dataCsvFiles.size() != 2) return std::string("dat2csv needs the data file and OUT.csv");
    options.dataCsv = DataCsvOptions{c.dataCsvFiles[0], c.dataCsvFiles[1]};
    // The flag counts on either side of the word dat2csv.
    options.decimalComma = options.decimalComma || c.dataCsvComma;
    // An empty string means not given, as the check lets only ru and en through. A value after
    // dat2csv replaces one before it; without it the earlier choice stands.
    if (!c.dataCsvLang.empty()) options.language = c.dataCsvLang == "en" ? Language::English : Language::Russian;
    if (!c.dataCsvHeadings.empty()) options.headingNames = c.dataCsvHeadings == "names";
  }
  return std::nullopt;
}

// --help WORD (-h WORD): the word after the program's own help flag, unless a
// command comes first (its own help then).
std::optional<std::string> helpTopic(const std::vector<std::string>& args) {
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "merge" || args[k] == "status" || args[k] == "dat2csv") return std::nullopt;
    // With no word after it the flag is left to CLI11, which prints the whole help.
    if (args[k] == "--help" || args[k] == "-h") return k + 1 < args.size() ? std::optional(args[k + 1]) : std::nullopt;
  }
  return std::nullopt;
}

const char* kindOf(ControlRef::Kind kind) {
  switch (kind) {
    case ControlRef::Text:
      return "field";
    case ControlRef::Check:
      return "check box";
    case ControlRef::Option:
      return "option";
    case ControlRef::Command:
      return "button";
  }
  return "";
}

// What --help WORD says of WORD: each thing it names, a line each (the help line
// of an option); status 2 and one line on err when it names nothing.
int explainTopic(const std::string& topic, const CLI::App& app, std::ostream& out, std::ostream& err) {
  const std::string shown = oneLine(topic);
  // Collects every meaning first, since one word may name several things. Nothing goes to out
  // until the end, and an empty text there is what decides on status 2.
  std::ostringstream said;
  if (topic.starts_with("-")) {
    const CLI::Option* opt = app.get_option_no_throw(topic);
    // The line comes from the app's own formatter, so it reads as in the full help. The cast is
    // needed because get_formatter returns the base type, which has no make_option.
    if (auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter()); opt && formatter)
      said << shown << ": an option of kalvo-batch\n" << formatter->make_option(opt, false);
  } else {
    const std::string name = topic.substr(0, topic.find('='));  // "Xk=5" as "Xk"
    if (name == "ticks") said << "ticks: an action, ticks=N: N ticks of Timer1, each one step while stepping is on\n";
    if (name == "merge" || name == "status" || name == "dat2csv")
      said << name << ": a command (kalvo-batch " << name << " --help)\n";
    if (topic == "messages") said << "messages: a column of --columns: the texts shown, joined by \" | \"\n";
    if (auto ref = findControl(name)) {
      const ControlInfo& c = *controlInfo(*ref);
      // The same value forms that parseAction accepts for each kind; a button has none.
      const std::string action = ref->kind == ControlRef::Text     ? "=VALUE"
                                 : ref->kind == ControlRef::Check  ? "=0 or =1"
                                 : ref->kind == ControlRef::Option ? "=1"
                                                                   : "";
      said << oneLine(name) << ": a control, the " << kindOf(ref->kind) << " " << numberedName(c.ref) << " (" << c.name
           << ", \"" << c.label << "\" in the window): " << c.meaning << "; as an action " << oneLine(name) << action
           << "\n";
    }
    // A model item, as --columns and --model name it: an array by its name alone
    // or one of its values (Tk[2]), as --columns takes it.
    std::string why;
    const bool indexed = topic.find('[') != std::string::npos;
    // parseColumns serves as the test of an indexed word: item is true only if the topic is
    // exactly one column and that column is a model item. On refusal, why holds the reason for the
    // badIndex case.
    auto column = parseColumns(topic, why);
    const bool item = column && column->size() == 1 && column->front().kind == Column::Item;
    // Built only to be visited: the item names and the array sizes are used, not the values.
    Model probe;
    bool badIndex = false;
    visitModelItems(probe, [&](const char* itemName, const auto& value) {
      // The part before '[' names an item but parseColumns refused the whole, so its reason is
      // more useful than "no such name".
      if (indexed && topic.substr(0, topic.find('[')) == itemName && !item) badIndex = true;
      // Passes the item named in full, or the one that an accepted index belongs to: Tk and Tk[2]
      // both stop at Tk.
      if (topic != itemName && !(indexed && item && column->front().item == itemName)) return;
      said << shown << ": a quantity, ";
      // Has to be decided at compile time, because a plain number has no size() and the other
      // branch would not compile for it.
      if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) {
        said << "the model's item " << itemName;
      } else {
        if (indexed) said << "value " << column->front().index << " of ";
        // The range is shown from 1, so the last index is the size less one: an array of size 5
        // reads [1] ... [4].
        said << "the model's array " << itemName << "[1] ... " << itemName << "[" << value.size() - 1 << "]";
      }
      said << " (a column of --columns; every item with --model)\n";
    });
    if (badIndex) {
      // Drops the 11 characters of "--columns: ", since the user typed --help and not that option.
      if (why.starts_with("--columns: ")) why.erase(0, 11);
      err << "kalvo-batch: --help " << oneLine(why) << "\n";
      return 2;
    }
  }
  // Lets "sweep" stand for "--sweep", but only when the bare word meant nothing else. The new
  // topic starts with '-', so the call cannot repeat itself a second time.
  if (said.str().empty() && !topic.starts_with("-") && app.get_option_no_throw("--" + topic))
    return explainTopic("--" + topic, app, out, err);
  if (said.str().empty()) {
    err << "kalvo-batch: --help '" << shown
        << "': no option, control, quantity or command of that name (kalvo-batch --help lists the options, "
           "--list-controls the controls)\n";
    return 2;
  }
  out << said.str();
  return 0;
}

}  // namespace

std::optional<int> parseBatchArgs(const std::vector<std::string>& given, BatchOptions& options, std::ostream& out,
                                  std::ostream& err) {
  CLI::App app(kDescription, "kalvo-batch");
  // Set before the commands are added, because a subcommand takes over its parent's formatter when
  // it is created.
  app.formatter(std::make_shared<BatchHelpFormatter>());
  app.get_formatter()->column_width(26);
  app.set_help_flag("-h,--help",
                    "print this help and exit; --help WORD says\n"
                    "what WORD is: an option, a control, a quantity");
  app.set_version_flag("--version", "kalvo-batch " KALVO_VERSION, "print the version and exit");
  bool list = false;
  app.add_flag("--list-controls", list,
               "print every control: numbered and readable\n"
               "name, the window's label, what it means");
  app.footer(kFooter);
  // Unknown options are reported in the program's own words, after the known ones.
  app.allow_extras();
  std::vector<std::string> actionWords;
  addRunOptions(app, options, actionWords);
  Commands commands;
  addMergeCommand(app, commands);
  addStatusCommand(app, commands);
  addDataCsvCommand(app, commands);

  // Everything after "--" is an action (or a command's file), never an option.
  std::vector<std::string> args = given, words;
  // Only the first "--" divides; a later one stays among the words and is treated like any other.
  if (auto dashes = std::find(args.begin(), args.end(), "--"); dashes != args.end()) {
    words.assign(dashes + 1, args.end());
    args.erase(dashes, args.end());
  }
  // Needs the options registered above to look them up, but comes before the parse, so arguments
  // ahead of --help are not checked: "--nosuch --help Xk" still explains Xk.
  if (auto topic = helpTopic(args)) return explainTopic(*topic, app, out, err);
  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The option functions run inside this call, so a bad action or answer arrives in the catch
    // below like CLI11's own errors. The options may be partly filled by then.
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as exceptions too, with the exit code Success; app.exit
    // then prints the text to out.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      app.exit(e, out, err);
      return 0;
    }
    err << "kalvo-batch: " << oneLine(e.what()) << "\n";
    return 2;
  }
  // Only the first argument left over is reported, which keeps stderr to one line. This comes
  // before --list-controls, so an unknown option is an error even beside it.
  auto rest = app.remaining();
  if (!rest.empty()) {
    err << "kalvo-batch: " << oneLine(whyNotTaken(rest.front())) << "\n";
    return 2;
  }
  if (list) {
    listControls(out);
    return 0;
  }
  // Last, as it completes the options: it needs the parse finished to know which command was given
  // and which actions came before "--".
  if (auto why = takeWordsAndCommand(words, commands, options, actionWords)) {
    err << "kalvo-batch: " << oneLine(*why) << "\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace kalvo
