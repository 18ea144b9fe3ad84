// A sharded study that lost a part finds its way back: a shard stopped by
// SIGTERM closes with what it holds, --resume runs it on to the whole study's
// bytes (and refuses what it cannot continue, touching nothing), the merge names
// every shard that is not whole with the command that runs just those again,
// and kalvo-batch status says per shard how far it got. --estimate measures.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "batch/run_batch.h"
#include "study/shard.h"
#include "../test_folder.h"

namespace {

namespace fs = std::filesystem;

using kalvo::batchtest::fileText;
using kalvo::batchtest::Result;
using kalvo::batchtest::RunOptions;

// 24 combinations, each writing a header and records to kalvo.dat.
const std::vector<std::string> kStudy = {
    "--sweep", "Text9=-9:-6:1", "--sweep",  "Text7=0:0.25:0.05", "--columns", "Text31,Sv[5],messages", "--answers",
    "no",      "Check6=1",      "Text57=7", "Command1",          "ticks=40"};
// Four values of Text9 (-9 to -6) times six of Text7 (0 to 0.25 by 0.05). Split four ways, each
// shard holds 6 rows, the "of 6" in the messages below; a change to either sweep changes those
// texts too.
constexpr int64_t kTotal = 24;

// Replaces the file's whole content. Binary mode keeps the \r\n of the data as it is, and the
// temporary stream is closed at the end of the statement, so a process started next reads the full
// text.
void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The lines of a part: its frame's two, its rows, its closing line.
struct PartText {
  // Each piece keeps its newlines, so the four joined in this order give the part's text back,
  // byte for byte.
  std::string start, heading, rows, closing;
};
// Needs a text with both frame lines and a closing line. The first two newlines bound the frame;
// the closing line is searched from the end, so an earlier line with the same beginning is not
// taken for it. A part whose closing line was cut off must not be passed here.
PartText split(const std::string& text) {
  PartText p;
  size_t a = text.find('\n') + 1, b = text.find('\n', a) + 1, c = text.rfind("#kalvo-batch shard ");
  p.start = text.substr(0, a);
  p.heading = text.substr(a, b - a);
  p.rows = text.substr(b, c - b);
  p.closing = text.substr(c);
  return p;
}

// The members are public because the spoil functions of the refusal table reach into the running
// test through a Recovery reference.
class Recovery : public ::testing::Test {
 public:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-recovery-"); }
  void TearDown() override { fs::remove_all(dir); }

  // With a path for `out`, stdout goes to that file, as a shard's rows do; without one the test
  // reads it from the result's `out`.
  Result run(std::vector<std::string> args, const fs::path& out = {}) {
    return kalvo::batchtest::run(args, RunOptions{"", out});
  }
  // Only names the folder. The part-K layout under study/ is what the status tests hand to
  // kalvo-batch as one study.
  fs::path folder(int k) { return dir / "study" / ("part-" + std::to_string(k)); }
  // Shard k of n run whole into study/part-k/ (or into `into`).
  fs::path shard(int k, int n, std::vector<std::string> study = kStudy, fs::path into = {}) {
    // The part and its kalvo.dat share one folder; resume() relies on this when it takes the data
    // folder from the part's path.
    if (into.empty()) into = folder(k);
    fs::create_directories(into);
    // The study is taken by value, so putting the shard's own options in front leaves kStudy as it
    // was.
    study.insert(study.begin(), {"--data-dir", into.string(), "--shard", std::to_string(k) + "/" + std::to_string(n)});
    // EXPECT rather than ASSERT: a fatal assertion can only be used in a function returning void.
    EXPECT_EQ(run(study, into / "rows.csv").status, 0);
    return into / "rows.csv";
  }
  // Shard k of n as SIGTERM leaves it after its first `rows` combinations: its
  // frame, the rows and data of those (from the shard of a finer split that
  // holds just them) and its stopped line.
  fs::path stopped(int k, int n, int rows) {
    // `rows` must divide both the 24 combinations and `first`, so that one shard of the finer
    // split holds just the wanted rows. For shard 1/4 stopped after 2 rows, first is 6, the finer
    // split has 24 / 2 = 12 shards, and j = 6 / 2 = 3: shard 3/12 holds combinations 6 and 7.
    const int64_t first = kalvo::shardRange(kalvo::Shard{k, n}, kTotal).first;
    const int finer = static_cast<int>(kTotal / rows);
    const int j = static_cast<int>(first / rows);
    // Catches a count that does not fit: with 4 rows of shard 1/4, j would be 1 of 6, which starts
    // at combination 4 and not at 6.
    EXPECT_EQ(kalvo::shardRange(kalvo::Shard{j, finer}, kTotal).first, first);
    // The frame has to come from a real run of shard k of n, since the finer shard's frame names
    // its own split and would not be accepted as this shard's.
    PartText frame = split(fileText(shard(k, n, kStudy, dir / "scratch-frame")));
    fs::path some = shard(j, finer, kStudy, dir / "scratch-rows");
    PartText head = split(fileText(some));
    std::string data = fileText(some.parent_path() / "kalvo.dat");
    // The scratch folders have fixed names and some tests call this twice, so the second call must
    // not find the first one's kalvo.dat there.
    fs::remove_all(dir / "scratch-frame");
    fs::remove_all(dir / "scratch-rows");
    fs::create_directories(folder(k));
    writeAll(folder(k) / "kalvo.dat", data);
    // The data size is passed twice: once as the size of this shard's data, once as the place in
    // kalvo.dat where it ends. The two are equal here because the file holds nothing before this
    // shard's data.
    writeAll(folder(k) / "rows.csv",
             frame.start + frame.heading + head.rows +
                 kalvo::shardStoppedLine(rows, kalvo::fnv1a(head.rows), static_cast<int64_t>(data.size()),
                                         kalvo::fnv1a(data), static_cast<int64_t>(data.size())));
    return folder(k) / "rows.csv";
  }
  // The reference: the same study in one run without --shard. It returns void so that it can use
  // ASSERT, which on failure leaves only this function and not its caller.
  void whole() {
    auto study = kStudy;
    fs::create_directories(dir / "whole");
    study.insert(study.begin(), {"--data-dir", (dir / "whole").string()});
    ASSERT_EQ(run(study, dir / "whole" / "out.csv").status, 0);
  }
  // The arguments that continue a stopped part: its shard, its own folder for the data, the part
  // itself, then the unchanged study. The refusal table alters single options of this list by
  // name.
  std::vector<std::string> resume(int k, int n, const fs::path& part) {
    std::vector<std::string> args = {"--shard",    std::to_string(k) + "/" + std::to_string(n),
                                     "--data-dir", part.parent_path().string(),
                                     "--resume",   part.string()};
    args.insert(args.end(), kStudy.begin(), kStudy.end());
    return args;
  }
  // Passes just the parts that exist, so a shard without a rows.csv is left for the merge itself
  // to notice. An empty rows.csv does exist and is passed on.
  Result merge(int n) {
    fs::create_directories(dir / "merged");
    std::vector<std::string> args = {"merge", (dir / "merged" / "out.csv").string()};
    for (int k = 0; k < n; ++k)
      if (fs::exists(folder(k) / "rows.csv")) args.push_back((folder(k) / "rows.csv").string());
    args.insert(args.end(), {"--data-dir", (dir / "merged").string()});
    return run(args);
  }
  // Needs all four parts whole in the study's folder. Both outputs are compared, since a resumed
  // shard could have the right rows and still leave repeated or lost records in kalvo.dat.
  void expectMergedEqualsWhole() {
    whole();
    Result r = merge(4);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fileText(dir / "merged" / "out.csv"), fileText(dir / "whole" / "out.csv"));
    EXPECT_EQ(fileText(dir / "merged" / "kalvo.dat"), fileText(dir / "whole" / "kalvo.dat"));
  }
  fs::path dir;
};

// ---- --resume ----

struct Resumed {
  const char* name;
  int rows;           // of the six of shard 1/4 done when it stopped
  std::string after;  // what a run on that was killed left after the part's data
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const Resumed& c, std::ostream* os) { *os << c.name; }

// Recovery is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in that base a second time.
class ResumeStopped : public Recovery, public ::testing::WithParamInterface<Resumed> {};

TEST_P(ResumeStopped, RunsThePartOnToTheWholeStudysBytes) {
  for (int k : {0, 2, 3}) shard(k, 4);
  fs::path part = stopped(1, 4, GetParam().rows);
  // Goes after the end that the stopped line records. The run on must not keep these bytes: the
  // merged kalvo.dat is compared with the whole study's below and would differ.
  std::ofstream(folder(1) / "kalvo.dat", std::ios::binary | std::ios::app) << GetParam().after;
  const std::string before = split(fileText(part)).rows;
  Result r = run(resume(1, 4, part));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "kalvo-batch: --resume " + part.string() + ": running on after row " +
                       std::to_string(GetParam().rows) + " of 6\n");
  // The finished part is checked on its own before the merge, so a failure shows whether the
  // resumed shard or the merge is at fault.
  EXPECT_TRUE(split(fileText(part)).rows.starts_with(before)) << "the rows so far kept";
  EXPECT_TRUE(split(fileText(part)).closing.starts_with("#kalvo-batch shard end: 6 rows, "));
  expectMergedEqualsWhole();
}

// Two and three rows are counts that stopped() can build for shard 1/4, whose first combination is
// 6. A new case needs a count that divides both 6 and 24.
INSTANTIATE_TEST_SUITE_P(Table, ResumeStopped,
                         ::testing::Values(Resumed{"AfterTwoRows", 2, ""}, Resumed{"AfterThreeRows", 3, ""},
                                           // A run on killed between its data and its rows.
                                           Resumed{"AfterARunOnKilled", 2, "m1= 1    m2= 5\r\nT= 0.01    i= 1\r\n"},
                                           Resumed{"AfterATornLine", 3, "m1= 1    m2"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Resuming a part that needs nothing succeeds with status 0, so a script may resume a shard
// without first asking whether it is whole.
TEST_F(Recovery, ResumeLeavesAWholePartAsItIs) {
  fs::path part = shard(1, 4);
  const std::string rows = fileText(part), data = fileText(folder(1) / "kalvo.dat");
  Result r = run(resume(1, 4, part));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "kalvo-batch: --resume " + part.string() + ": whole already; nothing to run\n");
  EXPECT_EQ(fileText(part), rows);
  EXPECT_EQ(fileText(folder(1) / "kalvo.dat"), data);
}

struct Unresumable {
  const char* name;
  int status;
  std::string expected;  // in the one line on stderr
  // Spoils the stopped part 1/4 or the arguments of its run on.
  std::function<void(Recovery&, std::vector<std::string>&)> spoil;
};

// The parameter of the test is an index into this table, so a row added here becomes a test
// without further change. Status 1 stands for a part or data that does not fit the arguments, 2
// for arguments that are themselves incomplete or name another data folder.
std::vector<Unresumable> unresumables() {
  auto edit = [](const fs::path& p, const std::function<void(std::string&)>& f) {
    std::string text = fileText(p);
    f(text);
    writeAll(p, text);
  };
  // Finds the option itself; its value is the next element, hence the + 1 to change it and the + 2
  // to erase both. The option must be present. The table's functions capture this helper by copy,
  // as they outlive the call that builds them.
  auto arg = [](std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option);
  };
  return {
      {"AnotherStudy", 1, "holds another study or shard than these arguments",
       [=](Recovery&, std::vector<std::string>& a) { *(arg(a, "--columns") + 1) = "Text31,Sv[6],messages"; }},
      {"AnotherShard", 1, "holds another study or shard than these arguments (shard 1/4)",
       [=](Recovery&, std::vector<std::string>& a) { *(arg(a, "--shard") + 1) = "2/4"; }},
      {"NoClosingLine", 1, "2 of 6 rows and no end line (killed or cut): its shard must be run again from its start",
       [=](Recovery& s, std::vector<std::string>&) {
         // Cuts at the last frame line and keeps the rows, so the "2 of 6" in the message has to
         // come from counting them.
         edit(s.folder(1) / "rows.csv", [](std::string& t) { t.resize(t.rfind("#kalvo-batch")); });
       }},
      {"RowChanged", 1, "changed since it stopped: its shard must be run again from its start",
       [=](Recovery& s, std::vector<std::string>&) {
         // Turns the first row's -8 into -7: from the newline, + 1 is the minus sign and + 2 the
         // digit. Length and row count stay the same, which leaves the checksum to tell.
         edit(s.folder(1) / "rows.csv", [](std::string& t) { t[t.find("\n-8,") + 2] = '7'; });
       }},
      {"DataChanged", 1, "changed since it stopped",
       [=](Recovery& s, std::vector<std::string>&) {
         // Flips one bit in the middle, so the size still agrees and only the data's checksum
         // differs.
         edit(s.folder(1) / "kalvo.dat", [](std::string& t) { t[t.size() / 2] ^= 1; });
       }},
      {"DataCutShort", 1, "changed since it stopped",
       [=](Recovery& s, std::vector<std::string>&) {
         // Leaves the file ten bytes shorter than the size in the stopped line.
         edit(s.folder(1) / "kalvo.dat", [](std::string& t) { t.resize(t.size() - 10); });
       }},
      {"NoShard", 2, "needs --shard K/N",
       [=](Recovery&, std::vector<std::string>& a) { a.erase(arg(a, "--shard"), arg(a, "--shard") + 2); }},
      {"NoDataDir", 2, "needs --data-dir",
       [=](Recovery&, std::vector<std::string>& a) { a.erase(arg(a, "--data-dir"), arg(a, "--data-dir") + 2); }},
      {"DataDirElsewhere", 2, "needs --data-dir",
       [=](Recovery& s, std::vector<std::string>& a) { *(arg(a, "--data-dir") + 1) = s.dir.string(); }},
  };
}

// Takes an index rather than the case itself; the case is looked up when the test runs.
class ResumeRefused : public Recovery, public ::testing::WithParamInterface<int> {};

TEST_P(ResumeRefused, OneLineAndThePartAndItsDataUntouched) {
  const Unresumable c = unresumables()[static_cast<size_t>(GetParam())];
  fs::path part = stopped(1, 4, 2);
  auto args = resume(1, 4, part);
  // Must come before the two files are read below: "untouched" means equal to their spoiled state,
  // not to the part as it stopped.
  c.spoil(*this, args);
  const std::string rows = fileText(part), data = fileText(folder(1) / "kalvo.dat");
  Result r = run(args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(r.err.starts_with("kalvo-batch: --resume ")) << r.err;
  EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  EXPECT_EQ(fileText(part), rows);
  EXPECT_EQ(fileText(folder(1) / "kalvo.dat"), data);
}

INSTANTIATE_TEST_SUITE_P(Table, ResumeRefused, ::testing::Range(0, static_cast<int>(unresumables().size())),
                         [](const auto& test) {
                           return std::string(unresumables()[static_cast<size_t>(test.param)].name);
                         });

// ---- a shard stopped by SIGTERM ----

// Stopped between two combinations, a shard closes with what it holds: its rows
// so far, their checksum, its data's size and checksum and where that ends in
// kalvo.dat; status then offers it to be resumed.
TEST_F(Recovery, AShardStoppedBySigtermClosesWithWhatItHolds) {
  // Over a million combinations keep the shard busy until the signal. It lies in study/part-0, so
  // that the status command can be asked about it afterwards.
  fs::path part = folder(0);
  fs::create_directories(part);
  pid_t pid =
      kalvo::batchtest::startBatch({"--data-dir", part.string(), "--shard", "0/1", "--sweep", "Text7=0:1000000:1",
                                    "--columns", "Text31", "--jobs", "4", "Check6=1", "Command1", "ticks=200"},
                                   part / "rows.csv", dir / "err");
  // Once rows have been written and the signal is caught, however long a loaded
  // machine takes to get there.
  auto underWay = [&] {
    std::error_code ec;
    // On failure file_size returns the largest value of its type, which would pass the size test,
    // so the error code is checked as well. The signal must be caught by then: its default action
    // would end the process without a closing line.
    return fs::file_size(part / "rows.csv", ec) >= 2000 && !ec && kalvo::batchtest::catches(pid, SIGTERM);
  };
  while (!underWay()) {
    // With WNOHANG, waitpid gives 0 while the child still runs. Any other result means it ended
    // early, and the test stops here rather than polling for ever.
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "kalvo-batch ended before the signal: " << fileText(dir / "err");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Tells an exit of its own from death by the signal, for which the exit status below would have
  // no meaning.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  PartText text = split(fileText(part / "rows.csv"));
  const std::string data = fileText(part / "kalvo.dat");
  // Each row ends in a newline, so the count of newlines is the count of rows. How many there are
  // depends on timing, so the expected closing line is computed from the bytes found.
  int64_t rows = std::count(text.rows.begin(), text.rows.end(), '\n');
  ASSERT_GT(rows, 0);
  EXPECT_EQ(text.closing, kalvo::shardStoppedLine(rows, kalvo::fnv1a(text.rows), static_cast<int64_t>(data.size()),
                                                  kalvo::fnv1a(data), static_cast<int64_t>(data.size())));
  Result r = run({"status", (dir / "study").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with("shard 0/1: partial, " + std::to_string(rows) +
                                " of 1000001 rows, stopped: can be resumed (" + (part / "rows.csv").string() + ")\n"))
      << r.out;
}

// ---- the merge's refusal and status ----

TEST_F(Recovery, TheMergeNamesEveryShardNotWholeAndTheCommandThatRunsThemAgain) {
  // Sets up one shard of each kind: 0 whole, 1 stopped, 2 cut off without a closing line, 3 empty.
  shard(0, 4);
  fs::path p1 = stopped(1, 4, 2), p2 = stopped(2, 4, 3);
  std::string cut = fileText(p2);
  writeAll(p2, cut.substr(0, cut.rfind("#kalvo-batch")));  // killed: no closing line
  fs::create_directories(folder(3));
  writeAll(folder(3) / "rows.csv", "");  // a shard that wrote nothing yet counts as missing
  const std::string named = "kalvo-batch: merge: 3 of 4 shards are not whole: shard 1/4 is incomplete (" + p1.string() +
                            ": stopped after 2 of 6 rows, can be resumed), shard 2/4 is incomplete (" + p2.string() +
                            ": 3 of 6 rows, no end line: to be run again from its start), shard 3/4 is missing";
  Result r = merge(4);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, named +
                       "; run them again (kalvo-batch --shard K/N with the study's arguments, --resume PART for one "
                       "that stopped), then merge again\n");
  // The refusal comes before any output, so no partial result can be taken for the merged study.
  EXPECT_FALSE(fs::exists(dir / "merged" / "out.csv"));
  EXPECT_FALSE(fs::exists(dir / "merged" / "kalvo.dat"));
  // The scripts leave the command for the study's folder, {} for the shards.
  writeAll(dir / "study" / "rerun", "KALVO_SHARDS=4 sbatch --array={} study-slurm.sh --sweep Text9=-9:-6:1\n");
  // The same merge again: with the rerun file in place its command, {} filled in, takes the place
  // of the general advice.
  r = merge(4);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, named +
                       "; run them again, then merge again: KALVO_SHARDS=4 sbatch --array=1-3 study-slurm.sh "
                       "--sweep Text9=-9:-6:1\n");
  fs::remove(folder(3) / "rows.csv");
  shard(3, 4);
  r = merge(4);
  // Shard 3 is whole now and drops out of the list. Three shards in a row were written 1-3; two
  // neighbours are written 1,2.
  EXPECT_EQ(r.err, "kalvo-batch: merge: 2 of 4 shards are not whole: shard 1/4 is incomplete (" + p1.string() +
                       ": stopped after 2 of 6 rows, can be resumed), shard 2/4 is incomplete (" + p2.string() +
                       ": 3 of 6 rows, no end line: to be run again from its start); run them again, then merge "
                       "again: KALVO_SHARDS=4 sbatch --array=1,2 study-slurm.sh --sweep Text9=-9:-6:1\n");
}

TEST_F(Recovery, StatusSaysPerShardHowFarItGotAndHowToFinish) {
  const fs::path study = dir / "study";
  shard(0, 4);
  fs::path p1 = stopped(1, 4, 2), p2 = stopped(2, 4, 3);
  std::string cut = fileText(p2);
  writeAll(p2, cut.substr(0, cut.rfind("#kalvo-batch")));
  auto other = kStudy;
  // Element 5 is the value of --columns, so shard 3 runs whole but for another study. Status
  // measures it against part-0 and counts it as one to run again.
  other[5] = "Text31,Sv[6],messages";
  fs::path p3 = shard(3, 4, other);
  fs::create_directories(study / "part-5");  // made, its shard not started: no part
  Result r = run({"status", study.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  const std::string s = study.string();
  EXPECT_EQ(r.out,
            "shard 0/4: whole, 6 rows\n"
            "shard 1/4: partial, 2 of 6 rows, stopped: can be resumed (" +
                p1.string() +
                ")\n"
                "shard 2/4: partial, 3 of 6 rows, no end line: must be run again (" +
                p2.string() +
                ")\n"
                "shard 3/4: cannot be used: " +
                p3.string() + ": belongs to another study than " + (folder(0) / "rows.csv").string() +
                "; must be run again\n"
                "1 of 4 shards whole; to finish, run the other 3 again (1 of them resumed), then merge:\n"
                "  (shards 1-3) kalvo-batch --shard K/N --data-dir " +
                s + "/part-K STUDY-ARGUMENTS >" + s +
                "/part-K/rows.csv, or one that can be resumed: kalvo-batch --shard K/N --data-dir " + s +
                "/part-K --resume " + s +
                "/part-K/rows.csv STUDY-ARGUMENTS\n"
                "  kalvo-batch merge OUT.csv " +
                s + "/part-*/rows.csv\n");
  // Now the rerun command replaces the two-line advice, and shard 3, its folder gone, changes from
  // unusable to missing. The total of four is still known from the other parts.
  writeAll(study / "rerun", "sbatch --array={} study-slurm.sh\n");
  fs::remove_all(folder(3));
  r = run({"status", study.string()});
  EXPECT_NE(r.out.find("shard 3/4: missing\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  sbatch --array=1-3 study-slurm.sh\n  kalvo-batch merge"), std::string::npos) << r.out;

  // Finishes the study as status advised: shard 1 stopped properly and is resumed, while shard 2
  // has no closing line and starts over in a new folder, without the kalvo.dat of its earlier run.
  ASSERT_EQ(run(resume(1, 4, p1)).status, 0);
  fs::remove_all(folder(2));
  shard(2, 4);
  shard(3, 4);
  r = run({"status", study.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "shard 0/4: whole, 6 rows\nshard 1/4: whole, 6 rows\nshard 2/4: whole, 6 rows\n"
            "shard 3/4: whole, 6 rows\n4 of 4 shards whole; to finish: kalvo-batch merge OUT.csv " +
                s + "/part-*/rows.csv\n");
  expectMergedEqualsWhole();
}

TEST_F(Recovery, StatusOfAFolderWithoutPartsIsOneLineAndStatusOne) {
  fs::create_directories(dir / "empty" / "part-0");
  // One folder has a part-0 without a rows.csv, the other does not exist; both get a single line
  // that names the folder.
  for (const fs::path& d : {dir / "empty", dir / "none"}) {
    Result r = run({"status", d.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.err.starts_with("kalvo-batch: status: " + d.string() + ": ")) << r.err;
  }
}

// ---- --estimate ----

TEST_F(Recovery, EstimatePrintsThePointsPerSecondAndRunsNothingWhole) {
  // Run with and without --shard, because the estimate then counts the shard's 6 combinations and
  // not all 24.
  for (bool sharded : {false, true}) {
    std::vector<std::string> args = {"--estimate", "--jobs", "2", "--data-dir", dir.string()};
    if (sharded) args.insert(args.end(), {"--shard", "1/4"});
    args.insert(args.end(), kStudy.begin(), kStudy.end());
    Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::stringstream lines(r.out);
    std::string combinations, measured, rate, time;
    std::getline(lines, combinations);
    std::getline(lines, measured);
    std::getline(lines, rate);
    std::getline(lines, time);
    EXPECT_EQ(combinations, sharded ? "combinations: 6 (shard 1/4 of 24)" : "combinations: 24");
    int n = 0;
    char unit[8] = {};
    // The %*g reads the time without storing or counting it, so two conversions are expected. The
    // %7s leaves room for the terminating null in the eight bytes of `unit`.
    ASSERT_EQ(std::sscanf(measured.c_str(), "measured: %d in %*g %7s with 2 jobs", &n, unit), 2) << measured;
    // How many combinations are measured depends on the machine, so only the bounds are checked:
    // at least two, at most what the run would cover.
    EXPECT_GE(n, 2);
    EXPECT_LE(n, sharded ? 6 : 24);
    double perSecond = 0;
    ASSERT_EQ(std::sscanf(rate.c_str(), "points per second: %lg", &perSecond), 1) << rate;
    EXPECT_GT(perSecond, 0);
    EXPECT_TRUE(time.starts_with("time: ") && time.ends_with(" with 2 jobs")) << time;
    // After four getline calls nothing may be left, so a fifth line of output would fail here.
    EXPECT_FALSE(lines.rdbuf()->in_avail()) << r.out;
    EXPECT_FALSE(fs::exists(dir / "kalvo.dat")) << "nothing of the study written";
  }
  // Arguments that do not go together are refused with status 2 and one fixed line: first an
  // estimate without a sweep, then one combined with --plot.
  Result r = run({"--estimate", "Command1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kalvo-batch: --estimate and --resume need --sweep\n");
  auto plotted = kStudy;
  plotted.insert(plotted.begin(), {"--estimate", "--plot", (dir / "t.svg").string()});
  r = run(plotted);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kalvo-batch: --estimate runs no study and does not go with --plot or --resume\n");
}

}  // namespace
