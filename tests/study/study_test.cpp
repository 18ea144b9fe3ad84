// The study engine: each point is the single run it stands for (fields, model,
// messages, data-file bytes), in combination order and the same for any number of
// jobs; sizes refused without overflow; shard ranges tile the whole.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/program.h"
#include "core/setup/window_load.h"
#include "io/data_file.h"
#include "study/shard.h"
#include "study/study.h"

namespace kalvo {
namespace {

// Runs small studies through runStudy and compares the points handed to the callback with the same
// experiments done by hand on a Model and a MemoryPanel; further tests check the counting beneath
// them, from combinationCount and combinationTexts to shardRange. sweepOf parses the sweeps,
// loggedPlan joins two of them with three columns and loggedRun, and several tests then widen or
// cut that plan. The callbacks append to plain vectors and strings without a lock, so they count
// on being called for one point at a time, in index order.
Sweep sweepOf(const std::string& arg) {
  std::string why;
  auto s = parseSweep(arg, {'.'}, why);
  EXPECT_TRUE(s) << why;
  return s.value_or(Sweep{});
}

// A logged start and a few ticks: a header and step records in the data file.
void loggedRun(Model& m, MemoryPanel& p) {
  // The data file is ticked before Start, so that the start itself is logged; the first test looks
  // for a header at the very beginning of the file.
  p.setChecked(kDataFile, true);
  p.setText(field::NCf, "1");
  ClickButton(m, p, Command::Start);
  for (int t = 0; t < 30; ++t) TimerTick(m, p);
}

StudyPlan loggedPlan() {
  StudyPlan plan;
  // Three values (-9, -8, -7) times four (0, 0.1, 0.2, 0.3) make 12 points. The second sweep turns
  // fastest: point 5 = 1*4 + 1 is Text9 = -8 with Text7 = 0.1.
  plan.sweeps = {sweepOf("Text9=-9:-7:1"), sweepOf("Text7=0:0.3:0.1")};
  std::string why;
  // This order is the order of a point's cells: Text31 is cells[0], Sv[5] is cells[1] and the
  // messages are cells[2].
  plan.columns = *parseColumns("Text31,Sv[5],messages", why);
  plan.run = loggedRun;
  return plan;
}

// Binary mode keeps line ends as they are, since the result is compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Study, EachPointIsItsSingleRunWithTheRealDataFile) {
  StudyPlan plan = loggedPlan();
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kalvo-study-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<StudyPoint> points;
  StudyControl control;
  control.jobs = 4;
  auto end = runStudy(plan, control, [&](StudyPoint&& p) {
    points.push_back(std::move(p));
    return true;
  });
  // Asserted, not expected, because the loop below indexes points up to 11.
  ASSERT_EQ(end.delivered, 12);
  const char* xs[] = {"-9", "-8", "-7"};
  const char* vs[] = {"0", "0.1", "0.2", "0.3"};
  for (int k = 0; k < 12; ++k) {
    // The same run by hand, on a panel writing the real kalvo.dat.
    std::filesystem::remove(dir / "kalvo.dat");
    // Model, sink and panel are made anew for every k, so nothing carries over from the point
    // before. The panel holds the sink's address and is declared after it, so it is destroyed
    // first.
    Model m;
    DataFileSink data(dir / "kalvo.dat");
    MemoryPanel p({'.'}, &data);
    LoadWindow(m, p);
    p.setText(field::Xn, xs[k / 4]);
    p.setText(field::VXn, vs[k % 4]);
    loggedRun(m, p);
    const StudyPoint& point = points[k];
    EXPECT_EQ(point.index, k);
    EXPECT_EQ(point.texts, (std::vector<std::string>{xs[k / 4], vs[k % 4]}));
    ASSERT_EQ(point.cells.size(), 3u);
    EXPECT_EQ(point.cells[0], p.text(field::outX));
    EXPECT_EQ(point.cells[1], formatNumber(m.Sv[5].v, {'.'}));
    EXPECT_EQ(point.messages.size(), p.messages().size());
    // The sink is still open here, so the records must have reached the file by the end of the
    // last tick.
    std::string file = readFile(dir / "kalvo.dat");
    EXPECT_EQ(point.data, file) << "point " << k;
    // Equal bytes alone would also hold if neither run had written anything; this and the line
    // count rule that out.
    EXPECT_TRUE(file.starts_with("m1= ")) << "a header record";
    EXPECT_GT(std::count(file.begin(), file.end(), '\n'), 2) << "and step records";
  }
  std::filesystem::remove_all(dir);
}

// Enough points that the workers take them in chunks and run far ahead, and
// windows from one point at a time to all of them.
TEST(Study, AnyNumberOfJobsAndAnyWindowGiveTheSameRowsAndDataAsOne) {
  StudyPlan plan = loggedPlan();
  // From 0 to 0.3 by 0.002 is 150 steps, so 151 values, and 453 points with the three of Text9.
  plan.sweeps[1] = sweepOf("Text7=0:0.3:0.002");
  std::string why;
  const int64_t total = studySize(plan, why).value_or(0);
  ASSERT_EQ(total, 3 * 151);
  auto collect = [&](int jobs, size_t windowBytes) {
    std::string rows, data;
    StudyControl control;
    control.jobs = jobs;
    control.windowBytes = windowBytes;
    int64_t lastDone = 0;
    // Progress must rise by exactly one a call, whichever worker finishes first. lastDone is a
    // plain integer, so the calls must not overlap either.
    control.progress = [&](int64_t done, int64_t all) {
      EXPECT_EQ(done, lastDone + 1);
      EXPECT_EQ(all, total);
      lastDone = done;
    };
    runStudy(plan, control, [&](StudyPoint&& p) {
      rows += csvRow(p);
      data += p.data;
      return true;
    });
    EXPECT_EQ(lastDone, total);
    return rows + "\n" + data;
  };
  // One job with a one-byte window is the reference; the others raise both numbers, up to 16 jobs
  // and 2^30 bytes.
  std::string serial = collect(1, 1);
  EXPECT_EQ(collect(3, 1), serial);
  EXPECT_EQ(collect(4, 20000), serial);
  EXPECT_EQ(collect(8, kStudyWindowBytes), serial);
  EXPECT_EQ(collect(16, size_t{1} << 30), serial);
}

// What a point holds counts, so that a window in bytes bounds the memory.
TEST(Study, APointsBytesCountItsDataAndLongTexts) {
  StudyPoint small, large;
  small.texts = {"1"};
  small.cells = {"2"};
  large = small;
  large.data = std::string(100000, 'x');
  large.cells.push_back(std::string(1000, 'y'));
  // 100000 bytes of data and 1000 of text are the least that is added; the new cell's own string
  // object comes on top, hence "at least".
  EXPECT_GE(studyPointBytes(large), studyPointBytes(small) + 101000);
  EXPECT_LT(studyPointBytes(small), 200u) << "short texts live inside their strings";
}

TEST(Study, ARangeIsThatSliceOfTheWholeStudy) {
  StudyPlan plan = loggedPlan();
  std::vector<std::string> whole;
  runStudy(plan, {}, [&](StudyPoint&& p) {
    whole.push_back(csvRow(p) + p.data);
    return true;
  });
  plan.first = 5;
  plan.count = 4;
  std::vector<int64_t> indices;
  runStudy(plan, {}, [&](StudyPoint&& p) {
    indices.push_back(p.index);
    // A point of a range keeps its index in the whole study, not its place in the range, so it can
    // be looked up in whole directly.
    EXPECT_EQ(csvRow(p) + p.data, whole[p.index]);
    return true;
  });
  EXPECT_EQ(indices, (std::vector<int64_t>{5, 6, 7, 8}));
  std::string why;
  plan.first = 10;
  plan.count = 3;
  EXPECT_FALSE(studySize(plan, why)) << "12 combinations end before 13";
}

TEST(Study, CancelDeliversAPrefixOfFinishedPoints) {
  StudyPlan plan;
  plan.sweeps = {sweepOf("Text9=-9:-1:0.001")};
  std::string why;
  plan.columns = *parseColumns("Text31", why);
  std::atomic<bool> stop{false};
  plan.run = [&](Model& m, MemoryPanel& p) {
    // Points after the 40th start only once the cancel has come, so that the
    // workers cannot run far ahead of the consumer however the threads are
    // scheduled; every point up to the 21st delivered never waits.
    const long k = std::lround((p.number(field::Xn) + 9) / 0.001);
    // wait(false) blocks only while stop is still false, so a point started after the cancel
    // passes straight through. For example -8.959 gives k = 41 and waits, while -8.96 gives 40 and
    // runs; lround absorbs the binary rounding of the division.
    if (k > 40) stop.wait(false);
    ClickButton(m, p, Command::Start);
    for (int t = 0; t < 20 && !stop; ++t) TimerTick(m, p);
  };
  StudyControl control;
  control.jobs = 4;
  control.cancel = [&] { return stop.load(); };
  int64_t expected = 0;
  auto end = runStudy(plan, control, [&](StudyPoint&& p) {
    EXPECT_EQ(p.index, expected++);
    if (p.index == 20) {
      stop = true;
      // Without this the workers blocked in stop.wait would have nothing to wake them, and the
      // study could not end.
      stop.notify_all();
    }
    return true;
  });
  EXPECT_TRUE(end.cancelled);
  EXPECT_EQ(end.total, 8001);
  // The cancel comes while index 20, the 21st point, is being delivered, so 21 is the least; the
  // upper bound leaves room for points already finished by then.
  EXPECT_GE(end.delivered, 21);
  EXPECT_LT(end.delivered, 100);
  EXPECT_EQ(end.delivered, expected);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Size {
  const char* name;
  std::vector<std::string> sweeps;
  int64_t expected;  // −1: refused
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Size& c, std::ostream* os) { *os << c.name; }

class StudySizes : public ::testing::TestWithParam<Size> {};

TEST_P(StudySizes, ProductWithoutOverflow) {
  std::vector<Sweep> sweeps;
  for (const auto& s : GetParam().sweeps) sweeps.push_back(sweepOf(s));
  std::string why;
  auto n = combinationCount(sweeps, why);
  if (GetParam().expected < 0) {
    EXPECT_FALSE(n);
    EXPECT_NE(why.find("billion"), std::string::npos) << why;
  } else {
    ASSERT_TRUE(n) << why;
    EXPECT_EQ(*n, GetParam().expected);
  }
}

// No sweeps give 1, the empty product: a single run. The limit itself is accepted and
// 1000*1000*1001 = 1001000000 is refused. A million by a million, 10^12, fits in 64 bits, so there
// it is the limit that refuses and not a wrapped product.
INSTANTIATE_TEST_SUITE_P(
    Table, StudySizes,
    ::testing::Values(
        Size{"None", {}, 1}, Size{"One", {"Text9=1:5:1"}, 5},
        Size{"ExactlyABillion", {"Text9=1:1000:1", "Text7=1:1000:1", "Text8=1:1000:1"}, 1000000000},
        Size{"OneMore", {"Text9=1:1000:1", "Text7=1:1000:1", "Text8=1:1001:1"}, -1},
        // 65536^4 = 2^64 wraps to 0 in 64 bits.
        Size{"WrapsToZero", {"Text9=1:65536:1", "Text7=1:65536:1", "Text8=1:65536:1", "Text10=1:65536:1"}, -1},
        Size{"MillionByMillion", {"Text9=1:1000000:1", "Text7=1:1000000:1"}, -1}),
    [](const auto& test) { return std::string(test.param.name); });

// With 2 and 3 values the index splits as i / 3 and i % 3: index 5 = 1*3 + 2 takes the second text
// of Text9 and the third of Text7.
TEST(Study, CombinationsLastSweepFastestWithTextsMadeOnDemand) {
  std::vector<Sweep> sweeps = {sweepOf("Text9=1:2:1"), sweepOf("Text7=0.5:1.5:0.5")};
  EXPECT_EQ(combinationTexts(sweeps, 0), (std::vector<std::string>{"1", "0.5"}));
  EXPECT_EQ(combinationTexts(sweeps, 2), (std::vector<std::string>{"1", "1.5"}));
  EXPECT_EQ(combinationTexts(sweeps, 3), (std::vector<std::string>{"2", "0.5"}));
  EXPECT_EQ(combinationTexts(sweeps, 5), (std::vector<std::string>{"2", "1.5"}));
  // A billion texts held in memory would take gigabytes, so a text has to be worked out from its
  // index.
  Sweep big = sweepOf("Text9=0:999999999:1");
  EXPECT_EQ(big.count, 1000000000);
  EXPECT_EQ(big.text(999999999), "999999999");
}

struct Split {
  int64_t total, n;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Split& c, std::ostream* os) { *os << c.total << " in " << c.n; }

class ShardRanges : public ::testing::TestWithParam<Split> {};

TEST_P(ShardRanges, TileTheWholeInOrderAndDifferByAtMostOne) {
  auto [total, n] = GetParam();
  // least starts at the total and most at 0, so the first range replaces both.
  int64_t next = 0, least = total, most = 0;
  for (int64_t k = 0; k < n; ++k) {
    ShardRange r = shardRange({k, n}, total);
    EXPECT_EQ(r.first, next);
    next += r.count;
    least = std::min(least, r.count);
    most = std::max(most, r.count);
  }
  EXPECT_EQ(next, total);
  EXPECT_LE(most - least, 1);
}

// 3 in 10 must leave some ranges empty, with counts 0 and 1. For 1000000000 in 999983 the quotient
// is 1000 and the remainder 17000, so 17000 ranges hold 1001 and the others 1000.
INSTANTIATE_TEST_SUITE_P(Table, ShardRanges,
                         ::testing::Values(Split{1, 1}, Split{10, 3}, Split{3, 10}, Split{1000, 100},
                                           Split{1000000000, 999983}, Split{1000000000, 1000000}),
                         [](const auto& test) {
                           return std::to_string(test.param.total) + "in" + std::to_string(test.param.n);
                         });

TEST(Shard, ParsedAsKOfNFromZero) {
  std::string why;
  auto s = parseShard("3/10", why);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->k, 3);
  EXPECT_EQ(s->n, 10);
  // With ten shards k runs from 0 to 9, so "10/10" is already outside; a zero n, a third part and
  // a blank inside are refused as well.
  for (const char* bad : {"10/10", "-1/4", "1/0", "1", "a/b", "1/2/3", "0/1000001", "1/ 2"})
    EXPECT_FALSE(parseShard(bad, why)) << bad;
}

}  // namespace
}  // namespace kalvo
