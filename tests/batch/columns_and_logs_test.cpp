// kalvo-batch's study columns for every measured quantity, in both of their
// forms; a study whose combinations each log more than its output's batch;
// a long trace whose save fails part of the way.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "../csv_read.h"
#include "../test_folder.h"
#include "run_batch.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status;
  std::string out, err;
};

Output batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunBatch(args, out, err);
  return {status, out.str(), err.str()};
}

// ---- the measured columns ----

struct Basis {
  const char* name;
  bool overPath;
  bool average[4];  // "m1 * V", "T -- U", "T", "T + U"
};
void PrintTo(const Basis& b, std::ostream* os) { *os << b.name; }

struct Quantity {
  const char* item;     // the model item
  const char* heading;  // the results table's column
};
constexpr Quantity kMeasured[] = {
    {"Tk", ""}, {"IndmV", "m1 * V"}, {"IndTmU", "T -- U"}, {"IndT", "T"}, {"IndTpU", "T + U"}};

// The unit of a column: m1·V integrated over time is kg·m, over path kg·m²/s,
// its average a momentum kg·m/s; an energy integrated over time J·s, over path
// J·m, its average J. In the window's notation.
std::string unit(int q, const Basis& b) {
  if (q == 0) return "с";
  const bool average = b.average[q - 1];
  if (q == 1) return average ? "кг*м/с" : b.overPath ? "кг*м^2/с" : "кг*м";
  return average ? "дж" : b.overPath ? "дж*м" : "дж*с";
}

class MeasuredColumns : public ::testing::TestWithParam<Basis> {};

// Every quantity of every trajectory, as a results-table field (Text61 …
// Text85) and as its model item (Tk[i] …): the table's heading with its unit
// under the switches, the name as given in brackets; the same cell in both
// forms; an empty cell for a trajectory that did not arrive, whether it ran
// out of steps (5: it falls straight down, never past Xk) or was not ticked
// (3).
TEST_P(MeasuredColumns, HeadingsUnitsAndEmptyCells) {
  const Basis& b = GetParam();
  std::string columns;
  std::vector<std::string> expected = {"\"Xк, м [Xk]\""};
  for (int q = 0; q < 5; ++q)
    for (int i = 1; i <= 5; ++i) {
      const std::string readable =
          q == 0 ? "T" + std::to_string(i) + ", " + unit(q, b)
                 : std::string(kMeasured[q].heading) + " (" + std::to_string(i) + "), " + unit(q, b);
      const std::string field = "Text" + std::to_string(61 + 5 * q + i - 1);
      const std::string item = std::string(kMeasured[q].item) + "[" + std::to_string(i) + "]";
      for (const std::string& name : {field, item}) {
        columns += (columns.empty() ? "" : ",") + name;
        expected.push_back(readable + " [" + name + "]");
      }
    }
  std::vector<std::string> args = {"--sweep", "Xk=9:9:1", "--columns", columns, "Check3=0"};
  if (b.overPath) args.push_back("Option9=1");
  for (int k = 0; k < 4; ++k)
    if (b.average[k]) args.push_back("Check" + std::to_string(8 + k) + "=1");
  for (const char* a : {"start", "ticks=800"}) args.push_back(a);
  Output r = batch(args);
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = testing::readCsv(r.out, ',');
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), expected.size());
  for (size_t c = 0; c < expected.size(); ++c) {
    // readCsv gives the cells unquoted; the heading's quotes are the CSV's.
    std::string want = expected[c];
    if (want.front() == '"') want = want.substr(1, want.size() - 2);
    EXPECT_EQ(rows[0][c], want) << c;
  }
  ASSERT_EQ(rows[1].size(), expected.size());
  for (int q = 0; q < 5; ++q)
    for (int i = 1; i <= 5; ++i) {
      const size_t c = 1 + 2 * (5 * q + i - 1);
      SCOPED_TRACE(rows[0][c]);
      EXPECT_EQ(rows[1][c], rows[1][c + 1]) << "the field and the item agree";
      if (i == 3 || i == 5)
        EXPECT_EQ(rows[1][c], "") << "did not arrive";
      else
        EXPECT_NE(rows[1][c], "") << "arrived";
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, MeasuredColumns,
                         ::testing::Values(Basis{"over_time", false, {false, false, false, false}},
                                           Basis{"over_path", true, {false, false, false, false}},
                                           Basis{"averages_over_time", false, {true, true, true, true}},
                                           Basis{"some_averages_over_path", true, {true, false, true, false}}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- a study whose combinations log much ----

class LoggingStudy : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::freshTestFolder("kalvo-logging-study-"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// Each combination logs from about 4 KB to 85 KB (a record every NCf steps),
// so some fill the output's batch alone and some share one: kalvo.dat holds
// the single runs' records one after the other, in order, and each row the
// single run's values, whatever the number of jobs.
TEST_F(LoggingStudy, DataOfCombinationsLargerThanABatchStayWholeAndInOrder) {
  const char* intervals[] = {"1", "8", "15", "22"};
  const char* starts[] = {"-9", "-8"};
  fs::create_directories(dir / "single");
  std::string singleData;
  for (const char* x : starts)
    for (const char* ncf : intervals) {
      Output r = batch({"--data-dir", (dir / "single").string(), std::string("Text9=") + x,
                        std::string("Text57=") + ncf, "Check6=1", "Command1", "ticks=400"});
      ASSERT_EQ(r.status, 0) << r.err;
    }
  singleData = testing::fileBytes(dir / "single" / "kalvo.dat");
  ASSERT_GT(singleData.size(), 200000u);

  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(std::string("jobs ") + jobs);
    const fs::path study = dir / (std::string("study-") + jobs);
    fs::create_directories(study);
    Output r = batch({"--data-dir", study.string(), "--jobs", jobs, "--sweep", "Text9=-9:-8:1", "--sweep",
                      "Text57=1:22:7", "--columns", "Text61,Lmax[1]", "Check6=1", "Command1", "ticks=400"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testing::fileBytes(study / "kalvo.dat"), singleData);
    auto rows = testing::readCsv(r.out, ',');
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[1][0], "-9");
    EXPECT_EQ(rows[1][1], "1");
    EXPECT_EQ(rows[8][0], "-8");
    EXPECT_EQ(rows[8][1], "22");
  }
}

// ---- a long trace that cannot be saved whole ----

// A size limit of 300 KiB (as a disk that fills) meets a trace of over a
// megabyte after several of its pieces have gone out: the save fails as a
// whole, the run says so, the file there before stays as it was and no piece
// of the new one is left beside it.
TEST_F(LoggingStudy, TraceFailingPartWayKeepsTheOldFile) {
  fs::create_directories(dir / "out");
  const fs::path trace = dir / "out" / "trace.csv";
  {
    std::ofstream old(trace, std::ios::binary);
    old << "old trace\n";
  }
  batchtest::Result whole =
      batchtest::run({"--data-dir", dir.string(), "--trace", (dir / "whole.csv").string(), "Command1", "ticks=3000"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_GT(fs::file_size(dir / "whole.csv"), 3 * 300 * 1024u) << "the limit falls in the middle";

  batchtest::Result r =
      batchtest::run({"--data-dir", dir.string(), "--trace", trace.string(), "Command1", "ticks=3000"},
                     batchtest::RunOptions{"trap '' XFSZ; ulimit -f 300;", {}});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("--trace '" + trace.string() + "': cannot be written"), std::string::npos) << r.err;
  EXPECT_EQ(testing::fileBytes(trace), "old trace\n");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "out")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"trace.csv"});
}

// ---- a study cut short by a full disk ----

size_t countOf(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// The failure says how many combinations went out whole: as many as the
// output holds rows and kalvo.dat holds runs, whichever of the two met the
// limit.
TEST_F(LoggingStudy, FailureCountsTheCombinationsWrittenWhole) {
  std::string wide = "Text31";
  for (int k = 1; k <= 20; ++k) wide += ",Sv[" + std::to_string(k) + "]";
  const std::vector<std::vector<std::string>> studies = {
      // Each combination logs every step: kalvo.dat meets the limit first.
      {"--sweep", "Text9=-9:-6:1", "--sweep", "Text7=0:0.3:0.1", "--columns", "Text31", "Check6=1", "Text57=1",
       "Command1", "ticks=100"},
      // Wide rows and a header line each: the output meets it first.
      {"--sweep", "Text9=-9:-6:0.003", "--columns", wide, "Command1", "ticks=1"}};
  for (const auto& study : studies) {
    SCOPED_TRACE(study[1]);
    const fs::path cut = dir / "cut";
    fs::remove_all(cut);
    fs::create_directories(cut);
    std::vector<std::string> args = {"--data-dir", cut.string(), "--jobs", "3"};
    args.insert(args.end(), study.begin(), study.end());
    batchtest::Result r = batchtest::run(args, batchtest::RunOptions{"trap '' XFSZ; ulimit -f 200;", cut / "out.csv"});
    ASSERT_EQ(r.status, 1) << r.err;
    const size_t at = r.err.find("(stopped after ");
    ASSERT_NE(at, std::string::npos) << r.err;
    const size_t written = std::stoul(r.err.substr(at + 15));
    const std::string csv = testing::fileBytes(cut / "out.csv");
    const size_t rows = csv.empty() ? 0 : countOf(csv, "\n") - 1;
    EXPECT_EQ(written, rows) << r.err;
    const size_t runs = countOf(testing::fileBytes(cut / "kalvo.dat"), "m1= ");
    if (std::find(study.begin(), study.end(), "Check6=1") != study.end()) {
      EXPECT_EQ(written, runs) << r.err;
    }
    EXPECT_GT(written + runs, 0u) << "some went out before the limit";
  }
}

}  // namespace
}  // namespace kalvo
