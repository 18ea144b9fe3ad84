// kalvo-batch with set-up files: --setup before the actions, --save-setup after
// them, in a plain run and in a sweep; bad files refused before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace {

using kalvo::batchtest::fileText;
using kalvo::batchtest::Result;
using kalvo::batchtest::run;

// Each test gets a folder of its own, with subfolders a, b and c, so that runs in one test can
// write their kalvo.dat apart and have them compared.
class BatchSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kalvo::testing::freshTestFolder("kalvo-batch-setup-");
    for (const char* d : {"a", "b", "c"}) std::filesystem::create_directories(dir / d);
  }
  // gtest calls this even after a failed ASSERT has left the test body, so the folder goes either
  // way.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  // Binary mode and std::string's own length put every byte in the file as given, a NUL included.
  // The temporary stream closes at the end of the statement, so the file is complete before a run
  // opens it.
  void write(const char* name, const std::string& text) const { std::ofstream(dir / name, std::ios::binary) << text; }
  std::filesystem::path dir;
};

// The actions a teacher would type: a soft guide, the plane field, the path
// integrals, the data file on, mass 3 off and a start to the right.
const std::vector<std::string> kTyped = {"Text4=200", "Text9=-7",  "Text7=0,5", "Check17=0",
                                         "Option5=1", "Option9=1", "Check6=1",  "Option3=1"};

// Three runs: one saves the typed actions, one only opens that file, one types the same actions
// again. The last two must agree in stdout and in kalvo.dat.
TEST_F(BatchSetup, OpeningASavedSetupGivesTheSameRunAsTypingIt) {
  std::vector<std::string> save = {"--data-dir", path("a"), "--decimal-comma"};
  save.insert(save.end(), kTyped.begin(), kTyped.end());
  save.insert(save.end(), {"--save-setup", path("typed.kalvo")});
  // ASSERT, because the next run reads the file saved here.
  ASSERT_EQ(run(save).status, 0);

  // None of kTyped is passed here, so those settings can reach this run only through the file.
  Result opened = run(
      {"--data-dir", path("b"), "--decimal-comma", "--model", "--setup", path("typed.kalvo"), "Command1", "ticks=400"});
  std::vector<std::string> typed = {"--data-dir", path("c"), "--decimal-comma", "--model"};
  typed.insert(typed.end(), kTyped.begin(), kTyped.end());
  typed.insert(typed.end(), {"Command1", "ticks=400"});
  Result direct = run(typed);
  // Both statuses are checked first, since two runs failing alike would also give equal output.
  ASSERT_EQ(opened.status, 0) << opened.err;
  ASSERT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(opened.out, direct.out);
  EXPECT_EQ(fileText(dir / "b" / "kalvo.dat"), fileText(dir / "c" / "kalvo.dat"));
  // fileText gives an empty string for a file it cannot open, so the comparison above would hold
  // with both files missing; this search fails then.
  EXPECT_NE(fileText(dir / "b" / "kalvo.dat").find("VXn= 0,5"), std::string::npos) << "the set-up was applied";
}

TEST_F(BatchSetup, SaveKeepsTitleAndDescriptionOfTheOpenedSetup) {
  write("in.kalvo", R"({"format": "kalvo-setup", "version": 1, "title": "Опыт", "description": "Что видно",
                      "switches": {"Tempo": "максимум"}})");
  // Text5 is set after the set-up is opened and before the save, so the saved file must hold 0 for
  // it.
  ASSERT_EQ(run({"--setup", path("in.kalvo"), "Text5=0", "--save-setup", path("out.kalvo")}).status, 0);
  auto j = nlohmann::json::parse(fileText(dir / "out.kalvo"));
  EXPECT_EQ(j["title"], "Опыт");
  EXPECT_EQ(j["description"], "Что видно");
  EXPECT_EQ(j["switches"]["Tempo"], "максимум");
  EXPECT_EQ(j["texts"]["Text5"], "0") << "the state after the actions";
  // The opened file has no texts at all, yet the saved one lists 31: a save writes the whole
  // state, not just what was changed.
  EXPECT_EQ(j["texts"].size(), 31u);
}

TEST_F(BatchSetup, SweepAppliesTheSetupBeforeEachCombination) {
  write("soft.kalvo", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text4": "200", "Text9": "-7"}})");
  Result r = run({"--data-dir", path("a"), "--setup", path("soft.kalvo"), "--sweep", "Text9=-9:-8:1", "--columns",
                  "C1,Xn", "Command1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The sweep's -9 and -8 replace the set-up's Text9 of -7, while its 200 for Text4 stays in both
  // rows. The output starts with the UTF-8 byte order mark, and the first heading is quoted
  // because it contains a comma.
  EXPECT_EQ(r.out, "\xEF\xBB\xBF\"Xн, м [Text9]\",C1,Xn\r\n-9,200,-9\r\n-8,200,-8\r\n")
      << "the swept field over the set-up's";
}

// The name becomes part of the gtest test name, so it must be unique and made of letters and
// digits; the reason is a piece of the expected error text.
struct BadFile {
  const char* name;
  std::string content;  // empty: no file at all
  const char* reason;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside BatchSetup's.
class BatchBadSetup : public BatchSetup, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BatchBadSetup, ExitsWithOneLineNamingTheFileAndRunsNothing) {
  // With empty content nothing is written, and the run is given a path that does not exist.
  if (!GetParam().content.empty()) write("bad.kalvo", GetParam().content);
  Result r = run({"--data-dir", path("a"), "--setup", path("bad.kalvo"), "Command1", "ticks=10"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(path("bad.kalvo")), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "a" / "kalvo.dat")) << "no action ran";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchBadSetup,
    ::testing::Values(BadFile{"Missing", "", "cannot be read"}, BadFile{"NotJson", "m1=5\n", "not JSON"},
                      BadFile{"OtherFormat", R"({"format": "kalvo-plot", "version": 1})", "not a Kalvo set-up"},
                      BadFile{"Newer", R"({"format": "kalvo-setup", "version": 7})", "newer Kalvo (format version 7"},
                      BadFile{"UnknownControl", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text99": "1"}})",
                              "unknown control 'Text99'"},
                      BadFile{"WrongType", R"({"format": "kalvo-setup", "version": 1, "switches": {"Check6": "yes"}})",
                              "'Check6' must be true or false"},
                      BadFile{"Contradiction",
                              R"({"format": "kalvo-setup", "version": 1, "switches": {"Option12": false}})",
                              "Frame6 must have exactly one option selected"},
                      BadFile{"NulAndGarbageAfter",
                              std::string(R"({"format": "kalvo-setup", "version": 2}_garbage)").replace(39, 1, 1, '\0'),
                              "not JSON (fault at byte 40)"},
                      BadFile{"SeparatorInAField",
                              R"({"format": "kalvo-setup", "version": 2, "texts": {"Text1": "1\u001f999\u001e777"}})",
                              "the text of 'Text1' holds a control character"}),
    [](const auto& test) { return std::string(test.param.name); });

// SetUp makes no folder called missing, so the save has nowhere to go. The second run is refused
// for combining --trace with --sweep, again with status 2 and a single line on stderr.
TEST_F(BatchSetup, UnwritableSaveAndTraceWithSweepAreUnusable) {
  Result save = run({"--data-dir", path("a"), "--save-setup", path("missing/out.kalvo")});
  EXPECT_EQ(save.status, 2);
  EXPECT_EQ(save.out, "");
  EXPECT_NE(save.err.find("cannot be written"), std::string::npos) << save.err;
  Result sweep = run({"--data-dir", path("a"), "--trace", path("t.csv"), "--sweep", "Text9=-9:-8:1", "--columns",
                      "Text9", "Command1"});
  EXPECT_EQ(sweep.status, 2);
  EXPECT_EQ(std::count(sweep.err.begin(), sweep.err.end(), '\n'), 1) << sweep.err;
}

}  // namespace
