// kalvo-batch as a shell citizen: readable control names beside the numbered
// ones, the list of controls, "--", -j, exit status 3 for a refused start, help
// that fits a terminal, kalvo.dat only where asked for, and dat2csv.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sched.h>

#include "batch/run_batch.h"
#include "core/control_names.h"
#include "study/study.h"
#include "../csv_read.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

using batchtest::fileText;
using batchtest::Result;
using batchtest::run;
using testing::readCsv;

// Each test runs the real kalvo-batch through run() and judges it by exit status, stdout, stderr
// and the files it leaves. This fixture gives every test a folder of its own and removes it
// afterwards, so a data file from one test can't be appended to or found by another. The
// parameterised fixtures for start statuses and refusals build on it, while the tests of the
// control table, of CPU affinity and of help need no folder and do without it.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::freshTestFolder("kalvo-shell-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Runs in dir as the current folder.
  Result inDir(const std::vector<std::string>& args) {
    // The first option is shell text put before the command, so the folder has to be quoted, and
    // && keeps the program from running in the wrong place when cd fails.
    return run(args, {"cd " + batchtest::quoted(dir.string()) + " &&", {}});
  }
  std::filesystem::path dir;
};

// Splits at '\n' only: a final newline adds no empty last line, empty output gives no lines at
// all, and the '\r' of a CSV row stays on its line. Tests that count rows rely on the first two.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  for (std::string l; std::getline(ss, l);) v.push_back(l);
  return v;
}

// One pass over the table checks each name's form, its uniqueness and its lookup, and tallies the
// kinds. The tallies are compared with the program's own counts at the end, so a control left out
// of the table fails as well as a badly named one.
TEST(ControlNames, EveryControlHasOneUnambiguousAsciiName) {
  std::set<std::string> names;
  size_t texts = 0, checks = 0, options = 0, buttons = 0;
  for (const ControlInfo& c : controlTable()) {
    const std::string name = c.name;
    ASSERT_FALSE(name.empty());
    // isalpha and isalnum are undefined for negative values, which a plain char holds for a
    // non-ASCII byte; hence the casts.
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0]))) << name;
    for (char ch : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << name;
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    // Both words already have a meaning on the command line: ticks=N is an action and messages is
    // a column of --columns. A control so named would be ambiguous.
    EXPECT_NE(name, "ticks");
    EXPECT_NE(name, "messages");
    // A name that parsed as a numbered one could lead to a different control from the one it
    // belongs to.
    EXPECT_FALSE(parseControlName(name)) << name << " reads as a numbered name";
    auto found = findControl(name);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->kind, c.ref.kind);
    EXPECT_EQ(found->n, c.ref.n);
    // The numbered spelling has to arrive at the same number, so that both spellings reach one
    // control.
    EXPECT_EQ(findControl(numberedName(c.ref))->n, c.ref.n);
    EXPECT_NE(std::string(c.meaning), "") << name;
    texts += c.ref.kind == ControlRef::Text;
    checks += c.ref.kind == ControlRef::Check;
    options += c.ref.kind == ControlRef::Option;
    buttons += c.ref.kind == ControlRef::Command;
  }
  EXPECT_EQ(texts, kTextFields.size());
  EXPECT_EQ(checks, size_t(kCheckBoxCount));
  EXPECT_EQ(options, size_t(kOptionButtonCount));
  EXPECT_EQ(buttons, size_t(kButtonCount));
  EXPECT_FALSE(findControl("xk")) << "names are case-sensitive";
  // The right form is not enough: the numbering has gaps, and Text6 is not a control.
  EXPECT_FALSE(findControl("Text6"));
}

// The two lists are the same actions word for word, in the same order, so any difference in the
// JSON or in kalvo.dat comes from how a name was resolved.
TEST_F(Shell, ReadableNamesActAsTheNumberedOnes) {
  const std::vector<std::string> numbered = {"Text19=6", "Check5=0", "Option9=1", "Check6=1",
                                             "Command1", "ticks=40", "Command2"};
  const std::vector<std::string> readable = {"Xk=6", "free=0", "overPath=1", "dataFile=1", "start", "ticks=40", "stop"};
  // Each run gets its own folder, since a shared kalvo.dat would collect the records of both. The
  // options go in front of the actions, and --model adds the model to the JSON so that the
  // comparison covers its values too.
  auto withDir = [&](const char* sub, std::vector<std::string> actions) {
    actions.insert(actions.begin(), {"--model", "--data-dir", (dir / sub).string()});
    std::filesystem::create_directories(dir / sub);
    return run(actions);
  };
  Result a = withDir("a", numbered), b = withDir("b", readable);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(fileText(dir / "a" / "kalvo.dat"), fileText(dir / "b" / "kalvo.dat"));
  // Two empty texts would also be equal, so the comparison above proves something only if the file
  // has content.
  EXPECT_NE(fileText(dir / "a" / "kalvo.dat"), "");

  // Sweeps and columns: the same rows; the headings keep the name given.
  Result s1 = run({"--data-dir", dir.string(), "--sweep", "Text19=4:8:4", "--columns", "Text61,T2,Tk[3],C1,messages",
                   "Command1", "ticks=2000"});
  // Each column is asked for by the other spelling than in the first sweep, apart from Tk[3] and
  // messages, which have one. The sweep 4:8:4 gives the values 4 and 8, so the output is a heading
  // and two rows.
  Result s2 = run({"--data-dir", dir.string(), "--sweep", "Xk=4:8:4", "--columns", "T1,Text62,Tk[3],Text4,messages",
                   "start", "ticks=2000"});
  ASSERT_EQ(s1.status, 0) << s1.err;
  ASSERT_EQ(s2.status, 0) << s2.err;
  auto r1 = readCsv(s1.out, ','), r2 = readCsv(s2.out, ',');
  ASSERT_EQ(r1.size(), 3u);
  EXPECT_EQ(r1[0][0], "Xк, м [Text19]");
  EXPECT_EQ(r2[0][0], "Xк, м [Xk]");
  EXPECT_EQ(r1[0][1], "T1, с [Text61]");
  EXPECT_EQ(r2[0][1], "T1, с [T1]");
  EXPECT_EQ(r2[0][4], "C1, н/м [Text4]");
  EXPECT_EQ(r1[0][4], "C1") << "a model item's name stays the model item";
  // The headings differ by design, so only the rows after them are compared.
  EXPECT_EQ(std::vector(r1.begin() + 1, r1.end()), std::vector(r2.begin() + 1, r2.end()));
  EXPECT_EQ(r1[1][4], "1000");
}

TEST_F(Shell, ListOfControlsHasBothNamesTheLabelAndTheMeaning) {
  Result r = run({"--list-controls"});
  EXPECT_EQ(r.status, 0);
  auto rows = lines(r.out);
  EXPECT_EQ(rows.size(), controlTable().size());
  // Three tabs make four cells: numbered name, readable name, label, meaning. A tab inside a label
  // or a meaning would shift the cells and shows up here as a fourth.
  for (const auto& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 3) << row;
  EXPECT_NE(r.out.find("Text19\tXk\tXк\tXк — абсцисса конечной точки, м\n"), std::string::npos);
  EXPECT_NE(r.out.find("Check6\tdataFile\tFile\t"), std::string::npos);
  EXPECT_NE(r.out.find("Command1\tstart\tНачать    эксперимент\t"), std::string::npos);
}

TEST_F(Shell, DoubleDashEndsTheOptionsAndDashJChoosesTheJobs) {
  Result a = run({"--data-dir", dir.string(), "--", "Command1", "ticks=3"});
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(nlohmann::json::parse(a.out)["steps"], 3);
  Result b = run({"--data-dir", dir.string(), "--", "--model"});
  EXPECT_EQ(b.status, 2);
  // Once past "--", --model is looked up as a control, and the error is the one for an unknown
  // control, not for an unknown option.
  EXPECT_EQ(b.err, "kalvo-batch: unknown control '--model'\n") << "after -- no word is an option";

  Result serial =
      run({"--data-dir", dir.string(), "-j", "1", "--sweep", "Yn=1:9:2", "--columns", "T1", "Command1", "ticks=500"});
  // 1:9:2 gives five values (1, 3, 5, 7, 9) for four jobs, so the rows must come out in sweep
  // order whichever run finishes first. The number is joined to -j here and separate above, which
  // covers both spellings.
  Result parallel =
      run({"--data-dir", dir.string(), "-j4", "--sweep", "Yn=1:9:2", "--columns", "T1", "Command1", "ticks=500"});
  EXPECT_EQ(serial.status, 0) << serial.err;
  EXPECT_EQ(serial.out, parallel.out);
  // 0 lies just below the allowed range. The message names the long option even when the short one
  // was typed.
  EXPECT_EQ(run({"-j", "0", "Command1"}).err, "kalvo-batch: --jobs: expected a whole number from 1 to 1024, got '0'\n");
  EXPECT_EQ(run({"-x"}).err, "kalvo-batch: unknown option '-x'\n");
}

TEST(Affinity, DefaultJobsAreTheCpusTheProcessMayUse) {
  cpu_set_t before;
  ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first CPU the process is allowed, not CPU 0: in a container or under taskset CPU 0
  // may be outside the set, and asking for it alone would fail.
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &before)) {
      CPU_SET(c, &one);
      break;
    }
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  // EXPECT, not ASSERT: a failure here must still reach the next line, which gives the CPUs back.
  // Otherwise later tests in this process would stay on one CPU.
  EXPECT_EQ(usableCpuCount(), 1);
  ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(usableCpuCount(), CPU_COUNT(&before));
}

struct StartCase {
  const char* name;
  // Put after --data-dir DIR and carried out in order, so one case can hold several starts.
  std::vector<std::string> actions;
  int status;
  std::string err;  // what stderr says
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Shell is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class StartStatus : public Shell, public ::testing::WithParamInterface<StartCase> {};

// A refused start is 3, with its message in the JSON and, in one line, on
// stderr (the last start's messages only); a run that started is 0, whatever it
// showed later, and says nothing there.
TEST_P(StartStatus, ThreeOnlyWhenTheLastStartWasRefused) {
  std::vector<std::string> args = {"--data-dir", dir.string()};
  args.insert(args.end(), GetParam().actions.begin(), GetParam().actions.end());
  Result r = run(args);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  // The whole of stderr is compared, so a started run must leave it empty, and a refused one must
  // print its single line and no more.
  EXPECT_EQ(r.err, GetParam().err);
  // Parsed in every case: a refused start still prints its JSON on stdout.
  auto j = nlohmann::json::parse(r.out);
  if (GetParam().status == 3) {
    EXPECT_FALSE(j["messages"].empty());
  }
}

const std::string kBadInput = "kalvo-batch: the start was refused: Введите правильно данные\n";
const std::string kEndBeforeStart = "kalvo-batch: the start was refused: Xn должно быть всегда меньше Xk\n";

// Text9 is Xn, so 9 puts the start beyond the end and -9 repairs it. RefusedThenStarted therefore
// ends with 0 and a silent stderr, although its first start failed. RefusedTwice repairs Text1
// before it breaks Text9, so only the second message may appear. NoStart presses another button:
// without a start there is nothing to refuse.
INSTANTIATE_TEST_SUITE_P(
    Table, StartStatus,
    ::testing::Values(
        StartCase{"BadField", {"Text1=x", "Command1"}, 3, kBadInput},
        StartCase{"EndBeforeStart", {"Text9=9", "Command1", "ticks=5"}, 3, kEndBeforeStart},
        StartCase{"Started", {"Command1", "ticks=5"}, 0, ""},
        StartCase{"RefusedThenStarted", {"Text9=9", "Command1", "Text9=-9", "Command1"}, 0, ""},
        StartCase{"StartedThenRefused", {"Command1", "Text1=x", "Command1"}, 3, kBadInput},
        StartCase{"RefusedTwice", {"Text1=x", "Command1", "Text1=1", "Text9=9", "Command1"}, 3, kEndBeforeStart},
        StartCase{"NoStart", {"Command7"}, 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The JSON names its format first, as the set-up and chart files do; the keys
// after it keep their order, with the optional ones where they always were.
TEST_F(Shell, JsonNamesItsFormatAndVersionFirst) {
  const std::vector<std::string> base = {"format",    "version",  "fields", "switches", "messages",
                                         "bad_field", "stepping", "steps",  "pictures"};
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> more;  // the keys after pictures
  };
  // The second case is a refused start as well, so the keys and their order are shown not to
  // depend on whether the run went ahead.
  for (const Case& c : {Case{{"Command1", "ticks=3"}, {}}, Case{{"--model", "Text1=x", "Command1"}, {"model"}}}) {
    std::vector<std::string> args = {"--data-dir", dir.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = run(args);
    // ordered_json keeps the keys as they stand in the text; plain nlohmann::json sorts them, and
    // the order could not be checked.
    auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    auto expected = base;
    expected.insert(expected.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(keys, expected) << r.out.substr(0, 200);
    EXPECT_EQ(j["format"], "kalvo-run");
    EXPECT_EQ(j["version"], 1);
    // Parsing hides the layout, so the raw text is checked as well: one space of indent per level,
    // and the format and version ahead of everything else.
    EXPECT_TRUE(r.out.starts_with("{\n \"format\": \"kalvo-run\",\n \"version\": 1,\n \"fields\": {\n"));
  }
}

// Words that would be taken for something else are refused with one line and
// status 2, nothing run: an index that is not all digits or beyond int (once
// read as Tk[1], Tk[2]), a read-out swept (the run writes over it), actions
// before a command (once dropped unseen).
struct Refusal {
  const char* name;
  // A word that is exactly DIR is replaced by the test's folder.
  std::vector<std::string> args;
  std::string err;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refused : public Shell, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refused, WithOneLineAndNothingWritten) {
  std::vector<std::string> args = GetParam().args;
  for (auto& a : args)
    if (a == "DIR") a = dir.string();
  // Run from inside the folder, so that a file written under a relative name, such as b.csv or a
  // kalvo.dat, would land there and be seen by the check for emptiness.
  Result r = inDir(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, GetParam().err);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing written";
}

// A valid column, T1, stands before the bad one, so the message has to pick out the one at fault.
Refusal columns(const char* name, const std::string& column) {
  return {name,
          {"--data-dir", "DIR", "--sweep", "Xk=4:8:4", "--columns", "T1," + column, "start"},
          "kalvo-batch: --columns: '" + column + "' needs a valid index (arrays) or none (single values)\n"};
}
Refusal swept(const char* name, const std::string& field) {
  return {name,
          {"--data-dir", "DIR", "--sweep", field + "=1:2:1", "--columns", "T1", "start"},
          "kalvo-batch: --sweep '" + field + "=1:2:1': " + field +
              " is a read-out, which the run writes and never reads: a swept value would not reach the model\n"};
}
// The action is the first word given, even when several come before the command.
Refusal beforeCommand(const char* name, std::vector<std::string> args, const std::string& action,
                      const std::string& command) {
  return {
      name, args,
      "kalvo-batch: the action '" + action + "' comes before the command " + command + ", which takes no actions\n"};
}

// 4294967297 is 2^32 + 1, which cut to 32 bits would be the valid index 1. Tk has five values
// counted from 1, so Tk[0] and Tk[6] lie just outside on either side. In ActionsBeforeStatus two
// actions precede the command, and the first, Xk=5, is the one named.
INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    ::testing::Values(columns("IndexBeyondInt", "Tk[4294967297]"), columns("IndexWithLetters", "Tk[2abc]"),
                      columns("IndexWithABlank", "Tk[ 2]"), columns("IndexWithPlus", "Tk[+2]"),
                      columns("IndexEmpty", "Tk[]"), columns("IndexZero", "Tk[0]"), columns("IndexNegative", "Tk[-1]"),
                      columns("IndexPastTheEnd", "Tk[6]"), columns("IndexTwice", "Tk[2]]"),
                      columns("IndexOfASingleValue", "m1[1]"), swept("ReadOutX", "Text31"),
                      swept("ReadOutXByName", "outX"), swept("ReadOutE", "outE"), swept("ModelTime", "T"),
                      swept("TravelTime", "T4"), swept("Indicator", "IndTpU5"), swept("CycloidRadius", "R2"),
                      swept("ParabolaCoefficient", "K3"), swept("ArcRadius", "R4"),
                      beforeCommand("StartBeforeMerge", {"start", "merge", "a.csv", "b.csv"}, "start", "merge"),
                      beforeCommand("ActionsBeforeStatus", {"Xk=5", "Command1", "status", "DIR"}, "Xk=5", "status"),
                      beforeCommand("ActionBeforeDat2csv", {"ticks=3", "dat2csv", "a.dat", "b.csv"}, "ticks=3",
                                    "dat2csv")),
    [](const auto& test) { return std::string(test.param.name); });

// The fields beside the read-outs that are read as well stay sweepable; the
// largest index of an array is taken.
TEST_F(Shell, FieldsThatAreReadAndLastIndicesStayUsable) {
  // Each range holds two values, for example 3 and 3.5, which with the heading makes the three
  // lines expected below.
  for (const char* field : {"fiK2=3:3.5:0.5", "Dfi=0.001:0.002:0.001", "X40=1:2:1", "X30=0:1:1"}) {
    Result r = run({"--data-dir", dir.string(), "--sweep", field, "--columns", "Tk[5],IndTpU[5]", "start"});
    EXPECT_EQ(r.status, 0) << field << ": " << r.err;
    EXPECT_EQ(lines(r.out).size(), 3u) << field;
  }
}

// --help WORD says what WORD is: an option (its help line), a control (its
// names, label and meaning), a quantity (a model item), a command; an unknown
// word is status 2 with one line.
struct Topic {
  const char* name;
  std::string word;
  std::vector<std::string> said;  // the lines on stdout, each its start; none: refused
  std::string err;
};
void PrintTo(const Topic& c, std::ostream* os) { *os << c.name; }

class HelpTopic : public ::testing::TestWithParam<Topic> {};

TEST_P(HelpTopic, SaysWhatTheWordIs) {
  const Topic& t = GetParam();
  for (const char* flag : {"--help", "-h"}) {
    Result r = run({flag, t.word});
    auto got = lines(r.out);
    // An empty list of expected lines marks a refused word, so it decides the status too.
    EXPECT_EQ(r.status, t.said.empty() ? 2 : 0) << r.err;
    EXPECT_EQ(r.err, t.err);
    // ASSERT, because the loop below indexes got up to this size.
    ASSERT_GE(got.size(), t.said.size()) << r.out;
    for (size_t k = 0; k < t.said.size(); ++k) EXPECT_TRUE(got[k].starts_with(t.said[k])) << got[k];
    // An option's help line may run on over several; everything else is a line a thing.
    if (t.said.empty() || t.said[0].find("an option") == std::string::npos) {
      // For a refused word this means that stdout stays empty.
      EXPECT_EQ(got.size(), t.said.size()) << r.out;
    }
  }
}

// Starts with the quote that closes the word, so a case writes its message up to the word and adds
// this.
const std::string kUnknown =
    "': no option, control, quantity or command of that name (kalvo-batch --help lists the options, "
    "--list-controls the controls)\n";

// Xk is both a control and a model item and so gets two lines, while Text19 names the control
// alone and gets one. A value after the name, as in Text19=5, doesn't hinder the lookup, and an
// option is found without its dashes.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpTopic,
    ::testing::Values(
        Topic{"Option", "--sweep", {"--sweep: an option of kalvo-batch", "  --sweep FIELD=FROM:TO:STEP"}, ""},
        Topic{"OptionWithoutDashes", "columns", {"--columns: an option of kalvo-batch", "  --columns NAME,..."}, ""},
        Topic{"ShortOption", "-j", {"-j: an option of kalvo-batch", "  -j,--jobs N "}, ""},
        Topic{"Field",
              "Xk",
              {"Xk: a control, the field Text19 (Xk, \"Xк\" in the window): Xк — абсцисса конечной точки, м; as an "
               "action Xk=VALUE",
               "Xk: a quantity, the model's item Xk "},
              ""},
        Topic{"FieldByNumberWithAValue",
              "Text19=5",
              {"Text19: a control, the field Text19 (Xk, \"Xк\" in the window)"},
              ""},
        Topic{"CheckBox",
              "dataFile",
              {"dataFile: a control, the check box Check6 (dataFile, \"File\" in the window)"},
              ""},
        Topic{"OptionButton", "plane", {"plane: a control, the option Option5 (plane, "}, ""},
        Topic{"Button", "start", {"start: a control, the button Command1 (start, "}, ""},
        Topic{"Array", "Tk", {"Tk: a quantity, the model's array Tk[1] ... Tk[5] "}, ""},
        Topic{"ArrayValue", "Tk[2]", {"Tk[2]: a quantity, value 2 of the model's array Tk[1] ... Tk[5] "}, ""},
        Topic{"BadIndex",
              "Tk[4294967297]",
              {},
              "kalvo-batch: --help 'Tk[4294967297]' needs a valid index (arrays) or none (single values)\n"},
        Topic{"Columns", "messages", {"messages: a column of --columns"}, ""},
        Topic{"Ticks", "ticks", {"ticks: an action, ticks=N"}, ""},
        Topic{"Command", "merge", {"merge: a command (kalvo-batch merge --help)"}, ""},
        Topic{"Unknown", "foo", {}, "kalvo-batch: --help 'foo" + kUnknown},
        Topic{"UnknownOption", "--bogus", {}, "kalvo-batch: --help '--bogus" + kUnknown}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Help, EveryLineFitsEightyColumnsAndNamesTheStatusOfARefusedStart) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--help"}, {"merge", "--help"}, {"status", "--help"}, {"dat2csv", "--help"}}) {
    Result r = run(args);
    EXPECT_EQ(r.status, 0);
    for (const auto& line : lines(r.out)) {
      // Columns, not bytes: a Cyrillic letter is two bytes and one column.
      size_t columns = 0;
      // Bytes after the first of a UTF-8 character have the form 10xxxxxx and are skipped. "Xк" is
      // three bytes, 58 D0 BA, of which two are counted.
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << line;
    }
  }
  EXPECT_NE(run({"--help"}).out.find("3 when the last start of a single run was refused"), std::string::npos);
}

TEST_F(Shell, DataFileOnlyWithFileOnOrADataFolder) {
  ASSERT_EQ(inDir({"Command1", "ticks=100"}).status, 0);
  ASSERT_EQ(inDir({"--sweep", "Xk=4:8:4", "--columns", "T1", "Command1", "ticks=10"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "kalvo.dat")) << "nobody asked for a log";
  ASSERT_EQ(inDir({"--sweep", "Xk=4:8:4", "--columns", "T1", "Check6=1", "Command1", "ticks=10"}).status, 0);
  const std::string logged = fileText(dir / "kalvo.dat");
  EXPECT_EQ(std::count(logged.begin(), logged.end(), 'm') >= 2, true);
  EXPECT_EQ(logged.find("m1= "), 0u);
  // Without this the file left by the sweep would satisfy the check for existence after the next
  // run.
  std::filesystem::remove(dir / "kalvo.dat");
  ASSERT_EQ(inDir({"dataFile=1", "start", "ticks=100"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "kalvo.dat"));
  std::filesystem::create_directories(dir / "d");
  // The folder is relative to the current one, so it is d inside the test's folder. Check6 is off
  // here, and the file still gets its header.
  ASSERT_EQ(inDir({"--data-dir", "d", "Command1", "ticks=1"}).status, 0);
  EXPECT_EQ(fileText(dir / "d" / "kalvo.dat").find("m1= "), 0u) << "a chosen folder gets every start's header";
}

// Three runs are appended to one kalvo.dat: one with records, one with only a header, one with
// records and another Xn. This is done with each decimal separator in the data, and each result is
// then converted with each separator in the CSV. dat2csv is given no word about the form of its
// input; --decimal-comma there concerns the output.
TEST_F(Shell, DataFileAsOneTableOfSeveralRunsInBothForms) {
  for (bool comma : {false, true}) {
    const auto data = dir / (comma ? "comma" : "point");
    std::filesystem::create_directories(data);
    std::vector<std::string> base = {"--data-dir", data.string()};
    if (comma) base.push_back("--decimal-comma");
    auto logged = [&](std::vector<std::string> actions) {
      auto args = base;
      args.insert(args.end(), actions.begin(), actions.end());
      return run(args).status;
    };
    ASSERT_EQ(logged({"Text57=1", "Check6=1", "Command1", "ticks=3"}), 0);
    ASSERT_EQ(logged({"Command1", "ticks=3"}), 0) << "a header without records";
    ASSERT_EQ(logged({"Text57=1", "Check6=1", "Text9=-8", "Command1", "ticks=2"}), 0);
    for (bool commaOut : {false, true}) {
      const auto out = data / (commaOut ? "c.csv" : "p.csv");
      std::vector<std::string> args = {"dat2csv", (data / "kalvo.dat").string(), out.string()};
      if (commaOut) args.push_back("--decimal-comma");
      Result r = run(args);
      ASSERT_EQ(r.status, 0) << r.err;
      // With decimal commas the cells are separated by semicolons, since a comma is then part of a
      // number.
      auto rows = readCsv(fileText(out), commaOut ? ';' : ',');
      // The heading and at least one row from each of the two logged runs; the accesses to rows[1]
      // and the last row below depend on it.
      ASSERT_GE(rows.size(), 3u);
      // The run number, nine values from the header (m1 to Rz), T and i, and eight values of state
      // (X to E) make 20. That puts Xn at index 5, T at 10 and E at 19.
      EXPECT_EQ(rows[0].size(), 20u);
      EXPECT_EQ(rows[0][0], "прогон [run]");
      EXPECT_EQ(rows[0][5], "Xn, м [Xn]");
      EXPECT_EQ(rows[0][10], "T, с [T]");
      EXPECT_EQ(rows[0][19], "E, дж [E]");
      EXPECT_EQ(rows[1][0], "1");
      // Runs are numbered by their headers, so run 2 uses up its number though it has no row.
      EXPECT_EQ(rows.back()[0], "3") << "the second run logged nothing";
      EXPECT_EQ(rows[1][5], "-9");
      EXPECT_EQ(rows.back()[5], "-8") << "each record with its own run's header";
      for (size_t k = 1; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].size(), 20u);
        EXPECT_EQ(rows[k][10].find(commaOut ? '.' : ','), std::string::npos) << rows[k][10];
      }
    }
  }
  // This header has two of its nine values but ends with a line break, so it is a malformed line
  // and not a record cut off at the end of the file. It is refused with status 1, and no CSV is
  // left behind.
  std::ofstream(dir / "bad.dat", std::ios::binary) << "m1= 1    m2= 2\r\n";
  Result bad = run({"dat2csv", (dir / "bad.dat").string(), (dir / "bad.csv").string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("line 1 is not a line of a data file"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.csv"));
  // A missing argument is a mistake in the command line, status 2; a data file that can't be found
  // is a failure of the work itself, status 1.
  EXPECT_EQ(run({"dat2csv", "only-one"}).status, 2);
  EXPECT_EQ(run({"dat2csv", (dir / "none.dat").string(), (dir / "x.csv").string()}).status, 1);
}

}  // namespace
}  // namespace kalvo
