// A merge killed at any point and run again leaves exactly one copy of the
// study's data and its OUT; so does a merge of the same study run once more. A
// merge that fails cuts back only what it appended itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/csv.h"
#include "study/shard.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) { return testing::fileBytes(p); }

// The data of part k: a header and records, as a run writes them.
std::string partData(int k) {
  std::string data = "m1= " + std::to_string(k) + "    m2= 5\r\n";
  for (int line = 0; line < 200; ++line)
    data += "T= " + std::to_string(line) + "    i= 1\r\nX= " + std::to_string(k) + "    E= 88\r\n";
  return data;
}

fs::path writePart(const fs::path& dir, int k) {
  fs::path folder = dir / ("part-" + std::to_string(k));
  fs::create_directories(folder);
  const std::string data = partData(k), rows = std::to_string(k) + ",0.5\n";
  std::ofstream(folder / "kalvo.dat", std::ios::binary) << data;
  std::ofstream(folder / "rows.csv", std::ios::binary)
      << shardStartLine(Shard{k, 2}, 2, 0x77) << "Text7,Tk[1]\n"
      << rows << shardEndLine(1, fnv1a(rows), static_cast<int64_t>(data.size()), fnv1a(data));
  return folder / "rows.csv";
}

class MergeJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::freshTestFolder("kalvo-merge-journal-");
    parts = {writePart(dir, 0), writePart(dir, 1)};
    fs::create_directories(dir / "merged");
    out = dir / "merged" / "all.csv";
    data = dir / "merged" / "kalvo.dat";
    std::ofstream(data, std::ios::binary) << earlier;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The merge in a child process that dies (as by kill -9: no clean-up) at the
  // n-th time it reaches `point`, after `torn` bytes of part 1's data more.
  void killedAt(const std::string& point, int n, size_t torn = 0) {
    pid_t pid = ::fork();
    if (pid == 0) {
      int reached = 0;
      mergeFaultPoint() = [&](std::string_view at) {
        if (at != point || ++reached != n) return;
        if (torn > 0) std::ofstream(data, std::ios::binary | std::ios::app) << partData(1).substr(0, torn);
        std::_Exit(9);
      };
      (void)mergeShards(out, parts, data);
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "killed at " << point;
  }
  void expectOneCopy() {
    EXPECT_EQ(readAll(out), std::string(kUtf8Bom) + "Text7,Tk[1]\r\n0,0.5\n1,0.5\n");
    EXPECT_EQ(readAll(data), earlier + partData(0) + partData(1)) << "the study's data once, after what was there";
  }

  fs::path dir;
  std::vector<fs::path> parts;
  fs::path out, data;
  const std::string earlier = "m1= 9    m2= 9\r\nT= 1    i= 1\r\nX= 9\r\n";
};

struct Kill {
  const char* name;
  std::string point;
  int n;
  size_t torn;  // bytes of the next piece that got through before the kill
};
void PrintTo(const Kill& c, std::ostream* os) { *os << c.name; }

class MergeKilled : public MergeJournal, public ::testing::WithParamInterface<Kill> {};

TEST_P(MergeKilled, AndRunAgainLeavesOneCopyAndItsOut) {
  killedAt(GetParam().point, GetParam().n, GetParam().torn);
  MergeOutcome outcome;
  auto why = mergeShards(out, parts, data, {}, HoldWait::No, &outcome);
  ASSERT_FALSE(why) << *why;
  expectOneCopy();
  // A merge of the same study once more finds its data there.
  auto again = mergeShards(out, parts, data, {}, HoldWait::No, &outcome);
  ASSERT_FALSE(again) << *again;
  EXPECT_NE(outcome.note.find("holds this study's data already (from byte " + std::to_string(earlier.size()) + ")"),
            std::string::npos)
      << outcome.note;
  expectOneCopy();
}

INSTANTIATE_TEST_SUITE_P(Points, MergeKilled,
                         ::testing::Values(Kill{"AfterTheJournal", "journal", 1, 0},
                                           Kill{"AfterTheFirstPart", "chunk", 1, 0},
                                           Kill{"InTheMiddleOfTheSecondPart", "chunk", 1, 1000},
                                           Kill{"InTheMiddleOfALine", "chunk", 1, 23},
                                           Kill{"AfterAllTheData", "data", 1, 0}, Kill{"AfterOut", "out", 1, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MergeJournal, AStudyMergedIntoAnEmptiedFileIsAppendedAnew) {
  ASSERT_FALSE(mergeShards(out, parts, data));
  std::ofstream(data, std::ios::binary | std::ios::trunc) << earlier;  // the user empties it and logs again
  MergeOutcome outcome;
  ASSERT_FALSE(mergeShards(out, parts, data, {}, HoldWait::No, &outcome));
  EXPECT_EQ(outcome.note, "");
  expectOneCopy();
}

// OUT cannot replace the file after the data went in (a folder took its place):
// the data file goes back to exactly what it held, and the journal forgets.
TEST_F(MergeJournal, AFailedMergeCutsBackOnlyWhatItAppended) {
  mergeFaultPoint() = [&](std::string_view at) {
    if (at != "data") return;
    fs::create_directories(out / "in-the-way");
  };
  auto why = mergeShards(out, parts, data);
  mergeFaultPoint() = {};
  ASSERT_TRUE(why);
  EXPECT_EQ(*why, out.string() + ": cannot be written");
  EXPECT_EQ(readAll(data), earlier);
  fs::remove_all(out);
  ASSERT_FALSE(mergeShards(out, parts, data));
  expectOneCopy();
}

}  // namespace
}  // namespace kalvo
