// kalvo-batch end to end: the real executable, its exit status, its JSON and the data file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "batch/run_batch.h"
#include "version.h"
#include "../test_folder.h"

namespace {

using kalvo::batchtest::Result;
using kalvo::batchtest::run;

class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-batch-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  nlohmann::json json(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", dir.string()});
    Result r = run(args);
    // 3: the start was refused, its message in the JSON.
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << " " << r.err;
    return nlohmann::json::parse(r.out);
  }
  std::string dataFile() { return kalvo::batchtest::fileText(dir / "kalvo.dat"); }
  std::filesystem::path dir;
};

// The end angle the standard cycloid's fit reaches for the default points. The
// arch with its cusp at the start (-9, 9) passes through the end (9, -2.455) at
// the rolling angle fi where (fi - sin fi)/(1 - cos fi) = 18/11.455, fi = 3.142162.
// The fit climbs towards it from Pi and stops at the first trial whose abscissa is
// within 0.0002·|Xk| = 0.0018 m of Xk: just past the angle at which the arch
// reaches Xk - 0.0018 m. Its last correction, 0.001·gap/|Xk| with a gap of about
// 0.0018 m, is under 2e-7 rad: the tolerance.
double standardCycloidFitEnd() {
  const double Xn = -9, Yn = 9, Xk = 9, Yk = -2.455;
  const double target = Xk - 0.0002 * std::fabs(Xk);
  auto X = [&](double fi) { return Xn + (Yn - Yk) * (fi - std::sin(fi)) / (1 - std::cos(fi)); };
  double lo = M_PI, hi = M_PI + 0.01;  // X grows with fi on the arch
  for (int k = 0; k < 100; ++k) (X((lo + hi) / 2) < target ? lo : hi) = (lo + hi) / 2;
  return lo;
}

TEST_F(BatchRun, DefaultStartShape) {
  auto j = json({"--model", "Command1"});
  for (const char* key : {"fields", "switches", "messages", "stepping", "steps", "pictures", "model"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["fields"].size(), 77u);
  EXPECT_EQ(j["fields"]["Text20"], "-2.455");
  EXPECT_NEAR(std::stod(j["fields"]["Text41"].get<std::string>()), standardCycloidFitEnd(), 2e-7)
      << "the fitted end angle";
  EXPECT_EQ(j["switches"]["Check1"], 1);
  EXPECT_EQ(j["switches"]["Check6"], 0);
  EXPECT_EQ(j["switches"]["Option6"], true);
  EXPECT_EQ(j["switches"]["Option5"], false);
  EXPECT_TRUE(j["messages"].empty());
  EXPECT_EQ(j["stepping"], true);
  EXPECT_EQ(j["steps"], 0);
  EXPECT_EQ(j["pictures"]["Picture1"]["line"], 44);
  EXPECT_EQ(j["pictures"]["Picture1"]["circle"], 2);
  EXPECT_EQ(j["pictures"]["Picture2"]["scale"], 1);
  const auto& m = j["model"];
  EXPECT_EQ(m["Sv"].size(), 20u);
  EXPECT_EQ(m["Tk"].size(), 5u);
  EXPECT_EQ(m["Sv"][4], -9.0) << "arrays in index order from 1: Sv(5) is the free X";
  EXPECT_NEAR(m["FmZ"].get<double>(), 9.79868, 5e-6);
  EXPECT_EQ(m["StartMode"], 1);
  EXPECT_EQ(m["Pi"], 3.141592654);
}

TEST_F(BatchRun, RefusalMessageAndAnswers) {
  auto j = json({"Text9=20", "Command1"});
  ASSERT_EQ(j["messages"].size(), 1u);
  EXPECT_EQ(j["messages"][0]["text"], "Xn должно быть всегда меньше Xk");
  EXPECT_EQ(j["messages"][0]["buttons"], "ok");
  EXPECT_EQ(j["messages"][0]["answer"], "ok");
  EXPECT_EQ(j["stepping"], false);
  EXPECT_EQ(dataFile(), "");
}

// "Продолжить" and one step before any start (also after a preview or a refused
// start): nothing runs, one message says what to do, and no data file appears.
TEST_F(BatchRun, NothingRunsBeforeAStart) {
  for (auto actions : std::vector<std::vector<std::string>>{
           {"Command3", "ticks=3"},
           {"Command10"},
           {"Command7", "Command3", "ticks=3"},
           {"Check6=1", "Text19=-10", "Command1", "Text19=9", "Command10", "Command3", "ticks=3"}}) {
    auto j = json(actions);
    ASSERT_FALSE(j["messages"].empty()) << actions[0];
    EXPECT_EQ(j["messages"].back()["text"], "Сначала нажмите «Начать эксперимент»");
    EXPECT_EQ(j["stepping"], false);
    EXPECT_EQ(j["steps"], 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "kalvo.dat"));
  }
}

// A data folder that does not exist: the message names the file and the reason,
// and without "File" the experiment runs all the same.
TEST_F(BatchRun, MissingDataFolderIsNamedAndARunWithoutRecordsGoesOn) {
  const auto missing = dir / "missing";
  Result r = run({"--data-dir", missing.string(), "Command1", "ticks=2"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["messages"].size(), 1u);
  EXPECT_EQ(j["messages"][0]["text"],
            "Не удаётся записать файл данных " + (missing / "kalvo.dat").string() + ": нет такой папки");
  EXPECT_EQ(j["stepping"], true);
  EXPECT_EQ(j["steps"], 2);
}

TEST_F(BatchRun, ActionsRunInOrderAndExitEndsTheList) {
  auto j = json({"Check2=0", "Option9=1", "Command9", "Command9", "Command4", "Command1"});
  EXPECT_EQ(j["switches"]["Check2"], 0);
  EXPECT_EQ(j["switches"]["Option9"], true);
  EXPECT_EQ(j["switches"]["Option8"], false);
  EXPECT_EQ(j["stepping"], false) << "Command1 after Command4 does not run";
  auto m = json({"--model", "Command9", "Command9", "Command8"})["model"];
  EXPECT_EQ(m["DfiDiv"], 50000);
}

TEST_F(BatchRun, DataFileGrowsByOneHeaderPerStart) {
  json({"Command1"});
  json({"Text7=0.5", "Command1", "Command2", "Command1"});
  std::string file = dataFile();
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
  EXPECT_NE(file.find("VXn= 0.5"), std::string::npos);
  EXPECT_TRUE(file.starts_with("m1= 1    m2= 5.976E+24"));
}

TEST_F(BatchRun, DecimalComma) {
  auto j = json({"--decimal-comma", "Text25=2,5", "Command1", "Command12"});
  EXPECT_EQ(j["fields"]["Text25"], "2,5");
  EXPECT_EQ(j["fields"]["Text20"], "-2,455");
  EXPECT_TRUE(j["messages"].empty());
  auto dot = json({"Text20=-2,455", "Command1"});
  EXPECT_EQ(dot["messages"][0]["text"], "Введите правильно данные") << "a comma does not convert under '.'";
}

// The first field that did not convert is named; a later good run of the same
// list does not forget it, a run without such a fault has none.
TEST_F(BatchRun, NamesTheFieldThatDidNotConvert) {
  auto j = json({"Text9=abc", "Text19=x", "Command1"});
  EXPECT_EQ(j["messages"][0]["text"], "Введите правильно данные");
  EXPECT_EQ(j["bad_field"], "Text9") << "Xн is read before Xк";
  EXPECT_EQ(json({"Text50=цвет", "Command1", "ticks=3"})["bad_field"], "Text50") << "read by the first display step";
  EXPECT_TRUE(json({"Command1", "ticks=3"})["bad_field"].is_null());
  EXPECT_TRUE(json({"Text9=9", "Command1"})["bad_field"].is_null()) << "a refusal is no conversion fault";
}

TEST_F(BatchRun, PartialStartShowsWhatWasStored) {
  // A start that stops at row 24 leaves MxInv at 0; the JSON stays valid throughout.
  auto m = json({"--model", "Text29=0", "Command1"})["model"];
  EXPECT_EQ(m["MxInv"], 0.0);
  EXPECT_EQ(m["Kj"], 0.0);
}

// Field texts in any script reach the JSON as they were typed.
TEST_F(BatchRun, NonAsciiTextsCarriedThrough) {
  auto j = json({"Text1=масса 1€ 𝑚", "Text9=–5", "Command1"});
  EXPECT_EQ(j["fields"]["Text1"], "масса 1€ 𝑚");
  EXPECT_EQ(j["fields"]["Text9"], "–5");
  ASSERT_EQ(j["messages"].size(), 1u) << "neither converts: the start is refused";
}

struct BadArgs {
  const char* name;
  std::vector<std::string> args;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }

class BatchBadArgument : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BatchBadArgument, ExitsWithStatusTwoAndOneLine) {
  Result r = run(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchBadArgument,
    ::testing::Values(
        BadArgs{"UnknownText", {"Text6=1"}}, BadArgs{"UnknownButton", {"Command13"}}, BadArgs{"UnknownWord", {"Start"}},
        BadArgs{"CheckTwo", {"Check1=2"}}, BadArgs{"OptionZero", {"Option5=0"}},
        BadArgs{"ButtonWithValue", {"Command1=1"}}, BadArgs{"TextWithoutValue", {"Text9"}},
        BadArgs{"TicksNotANumber", {"ticks=x"}}, BadArgs{"NegativeTicks", {"ticks=-1"}},
        BadArgs{"UnknownOption", {"--fast"}}, BadArgs{"AnswersWord", {"--answers", "yes,maybe"}},
        BadArgs{"MissingValue", {"--data-dir"}}, BadArgs{"JobsZero", {"--jobs", "0", "Command1"}},
        BadArgs{"JobsTooMany", {"--jobs", "1025", "Command1"}},
        BadArgs{"JobsNotANumber", {"--jobs", "two", "Command1"}}, BadArgs{"SingleDash", {"-x", "Command1"}},
        BadArgs{"OptionAfterDoubleDash", {"--", "--model"}}, BadArgs{"TextNotUtf8", {"Text1=\xff\xfe", "ticks=1"}},
        BadArgs{"TextCutUtf8", {"Text1=\xd0", "ticks=1"}}, BadArgs{"TextOverlongUtf8", {"Text1=\xc0\xaf", "ticks=1"}},
        BadArgs{"TextSurrogateUtf8", {"Text1=\xed\xa0\x80", "ticks=1"}}, BadArgs{"MergeOnePath", {"merge", "out.csv"}},
        BadArgs{"SweepWithALineEnd", {"--sweep", "Text9=1\n2:3:1", "--columns", "T"}},
        BadArgs{"UnknownControlWithALineEnd", {"Text\n9=1"}},
        BadArgs{"MergeUnknownOption", {"merge", "--fast", "out.csv", "part.csv"}}),
    [](const auto& test) { return std::string(test.param.name); });

struct Reason {
  const char* name;
  std::vector<std::string> args;
  const char* line;  // the whole line on stderr
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Reason& c, std::ostream* os) { *os << c.name; }

class BatchRefusalReason : public ::testing::TestWithParam<Reason> {};

// The reason names the argument and what is wrong with it, in the runner's words.
TEST_P(BatchRefusalReason, NamesTheArgument) {
  Result r = run(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, std::string("kalvo-batch: ") + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchRefusalReason,
    ::testing::Values(
        Reason{"UnknownOption", {"Command1", "--fast"}, "unknown option '--fast'"},
        Reason{"SingleDashIsNoAction", {"-5"}, "unknown control '-5'"},
        Reason{"UnknownControl", {"Text6=1"}, "unknown control 'Text6'"},
        Reason{"MalformedCheck", {"Check1=2"}, "malformed action 'Check1=2'"},
        Reason{"Ticks", {"ticks=-1"}, "malformed action 'ticks=-1': ticks=N needs a whole number N >= 0"},
        Reason{"Answers", {"--answers", "yes,maybe"}, "--answers: expected yes or no, got 'maybe'"},
        Reason{"SecondAnswersList", {"--answers", "no", "--answers", "ja"}, "--answers: expected yes or no, got 'ja'"},
        Reason{"Jobs",
               {"--jobs", "0", "--sweep", "Text9=0:1:1", "--columns", "T"},
               "--jobs: expected a whole number from 1 to 1024, got '0'"},
        Reason{"MissingValue", {"Command1", "--columns"}, "--columns: 1 required NAME,... missing"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BatchCommandLine, HelpShowsUsageEveryOptionTheActionsAndAnExample) {
  Result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.find("Usage: kalvo-batch [OPTIONS] [ACTION...]") != std::string::npos) << r.out;
  for (const char* option : {"-h,--help", "--version", "--model", "--answers yes,no,...", "--data-dir DIR",
                             "--decimal-comma", "--sweep FIELD=FROM:TO:STEP", "--columns NAME,...", "-j,--jobs N"})
    EXPECT_NE(r.out.find(std::string("  ") + option), std::string::npos) << option;
  for (const char* action : {"TextN=VALUE", "CheckN=0|1", "OptionN=1", "CommandN", "ticks=N"})
    EXPECT_NE(r.out.find(std::string("\n  ") + action + " "), std::string::npos) << action;
  EXPECT_NE(r.out.find("\n  kalvo-batch Check6=1 Command1 ticks=600"), std::string::npos);
  EXPECT_EQ(run({"Command1", "-h"}).out, r.out) << "-h anywhere, before the actions run";
}

TEST(BatchCommandLine, MergeHelpIsTheCommandsOwn) {
  Result r = run({"merge", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: kalvo-batch merge"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  kalvo-batch merge all.csv"), std::string::npos) << "its example";
  EXPECT_EQ(r.out.find("TextN=VALUE"), std::string::npos) << "the run's actions are no part of a merge";
}

TEST(BatchCommandLine, VersionIsTheProjectVersion) {
  Result r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("kalvo-batch ") + KALVO_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(BatchRun, OptionValuesAfterAnEqualsSignAndLastOneCounts) {
  auto other = dir / "other";
  std::filesystem::create_directories(other);
  Result r = run({"--data-dir=" + other.string(), "Check6=1", "--data-dir", dir.string(), "Command1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dataFile().empty()) << "the last --data-dir holds";
  EXPECT_FALSE(std::filesystem::exists(other / "kalvo.dat"));
  auto j = json({"Command1", "--model"});
  EXPECT_TRUE(j.contains("model")) << "options after the actions";
}

}  // namespace
