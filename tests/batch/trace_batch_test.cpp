// kalvo-batch --trace: one CSV row per display step of the last run, equal to the
// read-outs of that step.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../csv_read.h"
#include "../test_folder.h"

namespace {

using kalvo::batchtest::fileText;
using kalvo::batchtest::Result;
using kalvo::batchtest::run;

using kalvo::testing::readCsv;

// Each test gets a fresh folder that holds both the data file and the trace t.csv, and traced()
// returns the two views to compare: the read-outs after the last action and the parsed trace.
class Trace : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-trace-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Runs the actions with --trace; the read-outs after them and the trace's rows.
  std::pair<nlohmann::json, std::vector<std::vector<std::string>>> traced(std::vector<std::string> actions,
                                                                          bool comma = false) {
    std::vector<std::string> args = {"--data-dir", dir.string(), "--trace", (dir / "t.csv").string()};
    // The option changes the cell separator as well as the numbers, so the reader below must be
    // told to split at semicolons.
    if (comma) args.push_back("--decimal-comma");
    args.insert(args.end(), actions.begin(), actions.end());
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return {nlohmann::json::parse(r.out)["fields"], readCsv(fileText(dir / "t.csv"), comma ? ';' : ',')};
  }
  std::filesystem::path dir;
};

// The read-outs of trajectory s at the last display step, in the trace's order.
std::vector<std::string> readouts(const nlohmann::json& f) {
  // The order must match the five cells of a trajectory in the trace, from X to E. A name absent
  // from the JSON is not caught here, because operator[] on a const object requires the key to
  // exist.
  std::vector<std::string> v;
  for (const char* name : {"Text31", "Text41", "Text32", "Text42", "Text47"}) v.push_back(f[name]);
  return v;
}

// Pairs the option that selects the read-outs with the number of that trajectory in the trace. The
// two differ for the last one: Option7 shows trajectory 5.
struct Selected {
  const char* option;
  int trajectory;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Selected& c, std::ostream* os) { *os << c.option; }

// Adds only the parameter to Trace. TestWithParam would bring in ::testing::Test a second time, as
// Trace already derives from it.
class TraceRows : public Trace, public ::testing::WithParamInterface<Selected> {};

TEST_P(TraceRows, FirstAndLastRowsAreTheReadOutsOfTheirSteps) {
  const int s = GetParam().trajectory;
  // With one tick the last row is also the first display step; with 700 it is the end of a long
  // run.
  for (const char* ticks : {"ticks=1", "ticks=700"}) {
    auto [fields, rows] = traced({GetParam().option, "Command1", ticks});
    ASSERT_GE(rows.size(), 2u);
    const auto& row = rows.back();
    // The time and five cells for each of five trajectories: 1 + 5·5.
    ASSERT_EQ(row.size(), 26u);
    EXPECT_EQ(row[0], fields["Text60"]) << ticks;
    // Skips the time and the blocks before s. For s = 3 this takes cells 11 to 15, and the header
    // checked below is cell 11.
    std::vector<std::string> cells(row.begin() + 1 + 5 * (s - 1), row.begin() + 1 + 5 * s);
    EXPECT_EQ(cells, readouts(fields)) << ticks;
    EXPECT_EQ(rows.front()[1 + 5 * (s - 1)], "X" + std::to_string(s) + ", м [X" + std::to_string(s) + "]");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TraceRows,
                         ::testing::Values(Selected{"Option1=1", 1}, Selected{"Option2=1", 2}, Selected{"Option3=1", 3},
                                           Selected{"Option4=1", 4}, Selected{"Option7=1", 5}),
                         [](const auto& test) { return "Trajectory" + std::to_string(test.param.trajectory); });

TEST_F(Trace, OneRowPerDisplayStepWithTheTrajectoriesOnAtTheStart) {
  // The free body, which needs no guide of the start to go on when switched on
  // (a guide the start did not build holds nothing, and that run stops).
  auto [fields, rows] = traced({"Text55=3", "Check5=0", "Command1", "ticks=30", "Check5=1", "ticks=3"});
  ASSERT_EQ(rows.size(), 1u + 11u) << "display steps 3, 6, ..., 33";
  EXPECT_EQ(rows[0].size(), 21u) << "T and four trajectories";
  EXPECT_EQ(rows[0][16], "X4, м [X4]");
  EXPECT_EQ(rows[0].back(), "E4, дж [E4]");
  EXPECT_EQ(rows[1][0], "0.015");
  EXPECT_EQ(rows.back()[0], "0.165");
}

TEST_F(Trace, DecimalCommaWithSemicolons) {
  auto [fields, rows] = traced({"Command1", "ticks=3"}, true);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "T, с [T]");
  EXPECT_EQ(rows[0][5], "E1, дж [E1]");
  EXPECT_EQ(rows[1][0], "0,005");
  EXPECT_EQ(rows[3][1], fields["Text31"]);
}

TEST_F(Trace, AnotherStartBeginsTheFileAnewAndStepsBeforeAnyStartLeaveItEmpty) {
  // Not even a header row is written, since the reader would return it as a row.
  auto [f1, none] = traced({"Command10", "Command10"});
  EXPECT_TRUE(none.empty());
  auto [f2, rows] = traced({"Command1", "ticks=10", "Command1", "ticks=4"});
  // The header and the four steps of the second start; the ten steps of the first are gone and the
  // time begins again at 0.005.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1][0], "0.005");
}

TEST_F(Trace, UnwritableTraceIsRefusedBeforeAnyAction) {
  // The folder "missing" is never created, so the trace cannot be opened. The absent kalvo.dat
  // shows that Command1 recorded nothing.
  Result r = run({"--data-dir", dir.string(), "--trace", (dir / "missing" / "t.csv").string(), "Command1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "kalvo.dat"));
}

}  // namespace
