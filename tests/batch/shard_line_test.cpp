// A part's shard line with numbers no shard of ours holds (a count of shards or
// combinations beyond the bounds, K not below N) is refused as a line that does
// not add up, before any arithmetic on it: merge says so, status names the part
// unusable and reports the others, in bounded time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace {

namespace fs = std::filesystem;

using kalvo::batchtest::Result;
using kalvo::batchtest::RunOptions;

// kalvo-batch under timeout: a status that went through 10^18 shards would
// never end, and the test fails with status 124 instead of hanging.
Result runBounded(std::vector<std::string> args) {
  args.insert(args.begin(), {"600", KALVO_BATCH_EXE});
  return kalvo::batchtest::run(args, RunOptions{"", {}, "timeout"});
}

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct Frame {
  const char* name;
  std::string line;  // the shard line, after "#kalvo-batch shard "
};
void PrintTo(const Frame& c, std::ostream* os) { *os << c.name; }

class ShardLine : public ::testing::TestWithParam<Frame> {
 public:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-shard-line-"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(ShardLine, OutOfBoundsIsRefusedAsNotAddingUp) {
  // Part 1 of a real study of two shards, and in part-0 one with the odd line.
  for (const char* part : {"part-0", "part-1"}) fs::create_directories(dir / "study" / part);
  const fs::path good = dir / "study" / "part-1" / "rows.csv", odd = dir / "study" / "part-0" / "rows.csv";
  Result made = kalvo::batchtest::run({"--data-dir", (dir / "study" / "part-1").string(), "--shard", "1/2", "--sweep",
                                       "Xk=4:8:1", "--columns", "T1", "start"},
                                      RunOptions{"", good});
  ASSERT_EQ(made.status, 0) << made.err;
  writeAll(odd, "#kalvo-batch shard " + GetParam().line + ", plan 0000000000000000\r\nT1\r\n1\r\n" +
                    "#kalvo-batch shard end: 1 rows, csv 0000000000000000, kalvo.dat 0 bytes 0000000000000000\r\n");

  Result merged =
      runBounded({"merge", "--data-dir", dir.string(), (dir / "all.csv").string(), odd.string(), good.string()});
  EXPECT_EQ(merged.status, 1);
  EXPECT_EQ(merged.err, "kalvo-batch: merge: " + odd.string() + ": its shard line does not add up\n");
  EXPECT_FALSE(fs::exists(dir / "all.csv"));

  Result status = runBounded({"status", (dir / "study").string()});
  EXPECT_EQ(status.status, 1) << status.err;
  EXPECT_EQ(status.out.find("shard 0/2: cannot be used: " + odd.string() +
                            ": its shard line does not add up; must be run again\nshard 1/2: whole, 3 rows\n"),
            0u)
      << status.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShardLine,
    ::testing::Values(Frame{"HugeShardCount", "1/9223372036854775807: 1 combinations from 0 of 9223372036854775807"},
                      Frame{"ShardCountBeyondTheBound", "0/1000001: 1 combinations from 0 of 5"},
                      Frame{"CombinationsBeyondInt64", "0/2: 1 combinations from 0 of 18446744073709551615"},
                      Frame{"CombinationsBeyondTheBound", "0/2: 1 combinations from 0 of 1000000001"},
                      Frame{"ShardNotBelowTheCount", "2/2: 1 combinations from 0 of 5"},
                      Frame{"NegativeShard", "-1/2: 1 combinations from 0 of 5"},
                      Frame{"NoShards", "0/0: 1 combinations from 0 of 5"},
                      Frame{"FirstPastTheTotal", "0/2: 1 combinations from 6 of 5"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
