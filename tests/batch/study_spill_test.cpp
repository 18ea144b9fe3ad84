// A study point whose records outgrow memory sends them on to disk as they come:
// its kalvo.dat is byte for byte a single run's, and a shard's checksums of it
// hold (its merge accepts it).
#include <gtest/gtest.h>

#include <fstream>

#include "batch/run_batch.h"
#include "io/data_sinks.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

namespace fs = std::filesystem;

// About 4 MB of records, beyond what a point holds in memory.
const std::vector<std::string> kLongRun = {"Check6=1", "Text57=1", "Text55=1", "Command1", "ticks=20000"};

TEST(StudySpill, APointsRecordsBeyondMemoryAreTheSingleRunsBytes) {
  const fs::path dir = kalvo::testing::freshTestFolder("kalvo-spill-");
  for (const char* sub : {"single", "study", "part", "merged"}) fs::create_directories(dir / sub);
  std::vector<std::string> single = {"--data-dir", (dir / "single").string(), "Text9=-8"};
  single.insert(single.end(), kLongRun.begin(), kLongRun.end());
  ASSERT_EQ(run(single).status, 0);
  const std::string bytes = fileText(dir / "single" / "kalvo.dat");
  ASSERT_GT(bytes.size(), 2 * DataBuffer::kSpillBytes);

  std::vector<std::string> study = {"--sweep", "Text9=-9:-8:1", "--columns", "Text31"};
  study.insert(study.end(), kLongRun.begin(), kLongRun.end());
  std::vector<std::string> whole = {"--data-dir", (dir / "study").string()};
  whole.insert(whole.end(), study.begin(), study.end());
  ASSERT_EQ(run(whole, {"", dir / "study" / "out.csv"}).status, 0);
  const std::string studied = fileText(dir / "study" / "kalvo.dat");
  EXPECT_EQ(studied.substr(studied.size() - bytes.size()), bytes) << "the second point's data as the single run's";

  std::vector<std::string> shard = {"--data-dir", (dir / "part").string(), "--shard", "0/1"};
  shard.insert(shard.end(), study.begin(), study.end());
  ASSERT_EQ(run(shard, {"", dir / "part" / "rows.csv"}).status, 0);
  Result merged = run({"merge", "--data-dir", (dir / "merged").string(), (dir / "merged" / "out.csv").string(),
                       (dir / "part" / "rows.csv").string()});
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(fileText(dir / "merged" / "kalvo.dat"), studied);
  EXPECT_EQ(fileText(dir / "merged" / "out.csv"), fileText(dir / "study" / "out.csv"));
  fs::remove_all(dir);
}

// The buffer keeps the groups in memory up to its bound, then in its file: what
// the file holds is what memory would have held.
TEST(StudySpill, TheBufferKeepsTheGroupsWholeInItsFile) {
  const fs::path dir = kalvo::testing::freshTestFolder("kalvo-spill-buffer-");
  DataBuffer small(dir, 100), memory;
  std::string all;
  for (int k = 0; k < 5000; ++k) {
    const std::string group = "T= " + std::to_string(k) + "    i= 1\r\nX= " + std::to_string(k * k) + "\r\n";
    ASSERT_EQ(small.append(group, DataGroup::StepRecord).outcome, DataAppend::Written);
    memory.append(group, DataGroup::StepRecord);
    all += group;
  }
  const std::string tail = small.take();
  EXPECT_LT(tail.size(), size_t{64} << 10) << "at most a piece in memory";
  const SpilledData spilled = small.takeSpill();
  ASSERT_TRUE(spilled);
  ASSERT_EQ(spilled.size() + tail.size(), all.size());
  std::string held(spilled.size(), '\0');
  ASSERT_EQ(::pread(spilled.fd(), held.data(), held.size(), 0), static_cast<ssize_t>(held.size()));
  EXPECT_EQ(held + tail, all);
  EXPECT_EQ(memory.take(), all);
  EXPECT_FALSE(memory.takeSpill());
  EXPECT_TRUE(fs::is_empty(dir)) << "the file has no name";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kalvo::batchtest
