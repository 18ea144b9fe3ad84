// The shards to run again as Slurm's --array takes them, and the command the
// study scripts leave for them.
#include <gtest/gtest.h>

#include <fstream>

#include "study/shard.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

// Two text helpers are checked: shardList joins ascending shard numbers with commas and shortens
// runs, and rerunCommand puts such a list into the first line of a folder's rerun file.
TEST(ShardList, RunsOfThreeOrMoreAreRanges) {
  const std::vector<std::pair<std::vector<int64_t>, std::string>> cases = {
      {{}, ""},
      {{3}, "3"},
      {{3, 17}, "3,17"},
      {{1, 2}, "1,2"},
      {{4, 5, 6, 7, 8, 9}, "4-9"},
      {{0, 1, 2, 5, 7, 8, 10, 11, 12}, "0-2,5,7,8,10-12"}};
  for (const auto& [shards, list] : cases) EXPECT_EQ(shardList(shards), list);
}

TEST(RerunCommand, TheStudyFoldersFirstLineWithTheListForEachBraces) {
  const auto dir = testing::freshTestFolder("kalvo-rerun-");
  EXPECT_EQ(rerunCommand(dir, "1,3"), std::nullopt) << "no file";
  // Both {} are replaced, while the escaped \{\} stays, its braces not being adjacent. The
  // temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "rerun") << "N=4 sbatch --array={} s.sh a\\{\\} # {}\nsecond line\n";
  EXPECT_EQ(rerunCommand(dir, "1,3"), "N=4 sbatch --array=1,3 s.sh a\\{\\} # 1,3");
  // The carriage return must not end up in the command.
  std::ofstream(dir / "rerun") << "scripts/study-parallel.sh 4 h1,h2 --sweep Xk=1:2:1\r\n";
  EXPECT_EQ(rerunCommand(dir, "2"), "scripts/study-parallel.sh 4 h1,h2 --sweep Xk=1:2:1") << "no list to put in";
  std::ofstream(dir / "rerun", std::ios::trunc);
  EXPECT_EQ(rerunCommand(dir, "2"), std::nullopt) << "an empty file";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kalvo
