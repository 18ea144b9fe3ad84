// kalvo-batch studies as processes: write failures leave whole rows and whole
// line groups, Ctrl+C keeps what was finished, and shards run apart merge into
// exactly the bytes of the whole study.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace {

namespace fs = std::filesystem;

using kalvo::batchtest::fileText;
using kalvo::batchtest::Result;
using kalvo::batchtest::RunOptions;

// Runs kalvo-batch through bash with `prefix` (ulimit, trap) before it, stdout
// into `out`.
Result batch(const std::vector<std::string>& args, const fs::path& out, const std::string& prefix = "") {
  return kalvo::batchtest::run(args, RunOptions{prefix, out});
}

size_t countOf(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

size_t lineCount(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

class StudyRun : public ::testing::Test {
 public:
  void SetUp() override {
    dir = kalvo::testing::freshTestFolder("kalvo-study-run-");
    fs::create_directories(dir / "whole");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// ---- write failures ----

struct WriteFailure {
  const char* name;
  std::vector<std::string> args;
  int limitKb;  // ulimit -f of the run that fails
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

class StudyWriteFailure : public StudyRun, public ::testing::WithParamInterface<WriteFailure> {};

// The failed run's CSV is a prefix of the whole one ending at a row, its data a
// prefix ending at a combination (one header each), and no row is there whose
// combination's data is missing.
TEST_P(StudyWriteFailure, StopsWithStatusOneLeavingWholeRowsAndGroups) {
  std::vector<std::string> args = GetParam().args;
  args[1] = (dir / "whole").string();  // the case's "--data-dir" is the folder's own
  ASSERT_EQ(batch(args, dir / "whole" / "out.csv").status, 0);
  const std::string wholeCsv = fileText(dir / "whole" / "out.csv");
  const std::string wholeData = fileText(dir / "whole" / "kalvo.dat");

  fs::create_directories(dir / "cut");
  args[1] = (dir / "cut").string();
  Result r =
      batch(args, dir / "cut" / "out.csv", "trap '' XFSZ; ulimit -f " + std::to_string(GetParam().limitKb) + ";");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  std::string csv = fileText(dir / "cut" / "out.csv");
  std::string data = fileText(dir / "cut" / "kalvo.dat");
  EXPECT_LT(csv.size() + data.size(), wholeCsv.size() + wholeData.size()) << "the limit was met";
  EXPECT_TRUE(wholeCsv.starts_with(csv));
  EXPECT_TRUE(csv.empty() || csv.ends_with("\n"));
  EXPECT_TRUE(wholeData.starts_with(data));
  size_t headers = countOf(data, "m1= ");
  EXPECT_TRUE(data.size() == wholeData.size() || wholeData.compare(data.size(), 4, "m1= ") == 0)
      << "the data ends where a combination ends";
  if (!csv.empty()) {
    EXPECT_LE(lineCount(csv) - 1, headers) << "a row only after its data";
  }
}

std::vector<std::string> manyColumns() {
  std::string cols = "Text31";
  for (int k = 1; k <= 20; ++k) cols += ",Sv[" + std::to_string(k) + "]";
  return {"--columns", cols};
}

INSTANTIATE_TEST_SUITE_P(
    Table, StudyWriteFailure,
    ::testing::Values(
        // Records every step: kalvo.dat meets the limit first, part-way through a combination's group.
        WriteFailure{"DataFile",
                     {"--data-dir", "", "--jobs", "4", "--sweep", "Text9=-9:-6:1", "--sweep", "Text7=0:0.3:0.1",
                      "--columns", "Text31", "Check6=1", "Text57=1", "Command1", "ticks=100"},
                     64},
        // Wide rows, little data: the CSV meets it first, at its second flush.
        WriteFailure{"CsvOutput",
                     [] {
                       std::vector<std::string> a = {"--data-dir", "", "--jobs", "4", "--sweep", "Text9=-9:-6:0.003"};
                       for (auto& c : manyColumns()) a.push_back(c);
                       a.insert(a.end(), {"Command1", "ticks=1"});
                       return a;
                     }(),
                     100}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- Ctrl+C ----

struct Interrupt {
  const char* name;
  std::vector<std::string> args;
  int signal;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Interrupt& c, std::ostream* os) { *os << c.name; }

class StudyInterrupt : public StudyRun, public ::testing::WithParamInterface<Interrupt> {};

TEST_P(StudyInterrupt, ExitsWith130KeepingWhatWasFinished) {
  fs::path out = dir / "out", err = dir / "err";
  std::vector<std::string> args = {"--data-dir", dir.string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  pid_t pid = kalvo::batchtest::startBatch(args, out, err);
  // Interrupted once the run is well under way (kalvo.dat has grown) and takes
  // the signal, however long a loaded machine needs to get there.
  auto underWay = [&] {
    std::error_code ec;
    return fs::file_size(dir / "kalvo.dat", ec) >= 20000 && !ec && kalvo::batchtest::catches(pid, GetParam().signal);
  };
  while (!underWay()) {
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "kalvo-batch ended before the signal: " << fileText(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, GetParam().signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), 130);
  std::string text = fileText(out), data = fileText(dir / "kalvo.dat");
  EXPECT_TRUE(data.ends_with("\r\n"));
  EXPECT_EQ(lineCount(data), countOf(data, "\r\n")) << "only CR LF line ends";
  if (GetParam().args.front() == "--sweep") {
    EXPECT_EQ(lineCount(fileText(err)), 1u);
    // Rows in combination order, each with its data: one header per combination.
    std::stringstream rows(text);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "\xEF\xBB\xBF\"VX, м/с [Text7]\",X [Text31]\r");
    int n = 0;
    for (; std::getline(rows, line); ++n) EXPECT_TRUE(line.starts_with(std::to_string(n) + ",")) << line;
    EXPECT_TRUE(text.ends_with("\r\n"));
    EXPECT_GT(n, 0);
    EXPECT_EQ(countOf(data, "m1= "), static_cast<size_t>(n));
  } else {
    auto j = nlohmann::json::parse(text);
    EXPECT_EQ(j["interrupted"], true);
    EXPECT_GT(j["steps"].get<long>(), 0);
    EXPECT_EQ(j["stepping"], true);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StudyInterrupt,
    ::testing::Values(Interrupt{"LongRunSigint", {"Check6=1", "Command1", "ticks=2000000000"}, SIGINT},
                      Interrupt{"LongRunSigterm", {"Check6=1", "Command1", "ticks=2000000000"}, SIGTERM},
                      Interrupt{"SweepSigint",
                                // Every start speed VX runs and records (an Xн beyond the end
                                // point would refuse the start and leave no data to count).
                                {"--sweep", "Text7=0:1000000:1", "--columns", "Text31", "--jobs", "4", "Check6=1",
                                 "Command1", "ticks=200"},
                                SIGINT}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- shards ----

const std::vector<std::string> kStudy = {
    "--sweep", "Text9=-9:-6:1", "--sweep",  "Text7=0:0.25:0.05", "--columns", "Text31,Sv[5],messages", "--answers",
    "no",      "Check6=1",      "Text57=7", "Command1",          "ticks=40"};

class Shards : public StudyRun, public ::testing::WithParamInterface<int> {
 public:
  // Runs shard k of n into dir/part-k/ (its CSV and kalvo.dat), returns the CSV path.
  fs::path shard(int k, int n, std::vector<std::string> study = kStudy) {
    fs::path part = dir / ("part-" + std::to_string(k));
    fs::create_directories(part);
    study.insert(study.begin(), {"--data-dir", part.string(), "--shard", std::to_string(k) + "/" + std::to_string(n)});
    EXPECT_EQ(batch(study, part / "rows.csv").status, 0);
    return part / "rows.csv";
  }
  void whole() {
    auto study = kStudy;
    study.insert(study.begin(), {"--data-dir", (dir / "whole").string()});
    ASSERT_EQ(batch(study, dir / "whole" / "out.csv").status, 0);
  }
  Result merge(const std::vector<fs::path>& parts) {
    fs::create_directories(dir / "merged");
    std::vector<std::string> args = {"merge", (dir / "merged" / "out.csv").string()};
    for (const auto& p : parts) args.push_back(p.string());
    args.insert(args.end(), {"--data-dir", (dir / "merged").string()});
    return batch(args, dir / "merged" / "stdout");
  }
};

TEST_P(Shards, MergedInAnyOrderEqualTheWholeStudyByteForByte) {
  whole();
  int n = GetParam();
  std::vector<fs::path> parts;
  for (int k = n; k-- > 0;) parts.push_back(shard(k, n));  // given last first
  Result r = merge(parts);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fileText(dir / "merged" / "out.csv"), fileText(dir / "whole" / "out.csv"));
  EXPECT_EQ(fileText(dir / "merged" / "kalvo.dat"), fileText(dir / "whole" / "kalvo.dat"));
  EXPECT_EQ(lineCount(fileText(dir / "whole" / "out.csv")), 1u + 4 * 6);
}

// 24 combinations: one shard, uneven parts, and more shards than combinations.
INSTANTIATE_TEST_SUITE_P(Table, Shards, ::testing::Values(1, 5, 24, 30));

struct BadMerge {
  const char* name;
  std::string expected;  // in the one line on stderr
  // Builds the parts in the fixture's folder (4 shards of kStudy), spoiling them.
  std::function<std::vector<fs::path>(Shards&)> parts;
};

class MergeRefused : public Shards {};

std::vector<BadMerge> badMerges() {
  auto four = [](Shards& s) {
    std::vector<fs::path> p;
    for (int k = 0; k < 4; ++k) p.push_back(s.shard(k, 4));
    return p;
  };
  auto spoil = [](const fs::path& p, const std::function<void(std::string&)>& f) {
    std::string text = fileText(p);
    f(text);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  };
  return {
      {"Missing", "shard 2/4 is missing",
       [=](Shards& s) {
         auto p = four(s);
         p.erase(p.begin() + 2);
         return p;
       }},
      {"Doubled", "shard 1/4 is given twice",
       [=](Shards& s) {
         auto p = four(s);
         p[2] = p[1];
         return p;
       }},
      {"AnotherStudy", "belongs to another study",
       [=](Shards& s) {
         auto p = four(s);
         auto other = kStudy;
         other[5] = "Text31,Sv[6],messages";
         fs::path odd = s.shard(3, 4, other);
         p[3] = odd;
         return p;
       }},
      {"SplitDifferently", "belongs to another study",
       [=](Shards& s) {
         auto p = four(s);
         p[3] = s.shard(3, 5);
         return p;
       }},
      {"Incomplete", "incomplete",
       [=](Shards& s) {
         auto p = four(s);
         spoil(p[1], [](std::string& t) { t.resize(t.rfind("#kalvo-batch shard end")); });
         return p;
       }},
      {"RowChanged", "rows were changed",
       [=](Shards& s) {
         auto p = four(s);
         spoil(p[1], [](std::string& t) { t[t.find("\n-8,") + 2] = '7'; });  // shard 1: Text9 = -8
         return p;
       }},
      {"DataFileChanged", "does not end in the data",
       [=](Shards& s) {
         auto p = four(s);
         spoil(p[0].parent_path() / "kalvo.dat", [](std::string& t) { t[t.size() - 5] ^= 1; });
         return p;
       }},
      {"NotAPart", "not a part",
       [=](Shards& s) {
         auto p = four(s);
         p[0] = s.dir / "whole" / "out.csv";
         s.whole();
         return p;
       }},
  };
}

TEST_P(MergeRefused, OneLineStatusOneAndNothingWritten) {
  const BadMerge c = badMerges()[GetParam()];
  Result r = merge(c.parts(*this));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "merged" / "out.csv"));
  EXPECT_FALSE(fs::exists(dir / "merged" / "kalvo.dat"));
  EXPECT_FALSE(fs::exists(dir / "merged" / "out.csv.part"));
}

INSTANTIATE_TEST_SUITE_P(Table, MergeRefused, ::testing::Range(0, static_cast<int>(badMerges().size())),
                         [](const auto& test) { return std::string(badMerges()[test.param].name); });

}  // namespace
