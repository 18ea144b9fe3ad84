// A merge stopped (Ctrl+C, SIGTERM) at any point leaves nothing half-written: no
// CSV, kalvo.dat as it was, no temporary; past the last point it completes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "io/csv.h"
#include "study/shard.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) { return testing::fileBytes(p); }

// Part k of 2 of a two-combination study, with a kalvo.dat of a few pieces of
// the merge's reading.
fs::path writePart(const fs::path& dir, int k) {
  fs::path folder = dir / ("part" + std::to_string(k));
  fs::create_directories(folder);
  std::string data;
  for (int line = 0; data.size() < 2500000; ++line)
    data += "T= " + std::to_string(k) + "." + std::to_string(line) + "\r\n";
  const std::string rows = std::to_string(k) + ",0.5\n";
  std::ofstream(folder / "kalvo.dat", std::ios::binary) << data;
  std::ofstream(folder / "rows.csv", std::ios::binary)
      << shardStartLine(Shard{k, 2}, 2, 0x1234) << "Text7,Tk[1]\n"
      << rows << shardEndLine(1, fnv1a(rows), static_cast<int64_t>(data.size()), fnv1a(data));
  return folder / "rows.csv";
}

TEST(MergeStopped, AtAnyPointWritesNothingOrEverything) {
  const fs::path dir = testing::freshTestFolder("kalvo-merge-stop-");
  const std::vector<fs::path> parts = {writePart(dir, 1), writePart(dir, 0)};
  fs::create_directories(dir / "merged");
  const fs::path out = dir / "merged" / "all.csv", data = dir / "merged" / "kalvo.dat";
  const std::string earlier = "earlier\r\n";
  int stoppedAt = 0;
  for (int stopAfter = 0;; ++stopAfter) {
    std::ofstream(data, std::ios::binary) << earlier;
    int asked = 0;
    auto why = mergeShards(out, parts, data, [&] { return ++asked > stopAfter; });
    if (!why) break;
    ++stoppedAt;
    EXPECT_EQ(*why, "interrupted; nothing was written") << "stopped after " << stopAfter;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(readAll(data), earlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "merged"), fs::directory_iterator()), 1)
        << "no temporary left";
    ASSERT_LT(stopAfter, 1000);
  }
  EXPECT_GT(stoppedAt, 10) << "the merge asks between pieces all along";
  EXPECT_EQ(readAll(out), std::string(kUtf8Bom) + "Text7,Tk[1]\r\n0,0.5\n1,0.5\n")
      << "the mark and the heading, then the rows as the parts hold them";
  EXPECT_EQ(readAll(data), earlier + readAll(dir / "part0" / "kalvo.dat") + readAll(dir / "part1" / "kalvo.dat"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kalvo
