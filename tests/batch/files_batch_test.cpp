// kalvo-batch's files: saves replace a file only when whole, through links and
// keeping permissions, and a target that cannot be written is found before the
// run; merge checks OUT before it writes, refuses pipes and devices as parts, and
// Ctrl+C or SIGTERM leave nothing half-written; a study's CSV into a slow pipe
// ends in whole rows when stopped.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/run_batch.h"
#include "study/shard.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

namespace fs = std::filesystem;

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

mode_t modeOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode;
}

size_t lineCount(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// kalvo-batch with a time limit: a run that hangs ends with status 124.
Result runTimed(const std::vector<std::string>& args, const fs::path& dir) {
  std::string cmd = "timeout 20 " + batchtest::quoted(KALVO_BATCH_EXE);
  for (const auto& a : args) cmd += " " + batchtest::quoted(a);
  cmd +=
      " >" + batchtest::quoted((dir / "timed.out").string()) + " 2>" + batchtest::quoted((dir / "timed.err").string());
  int status = std::system(("bash -c " + batchtest::quoted(cmd)).c_str());
  Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "timed.out"), fileText(dir / "timed.err")};
  fs::remove(dir / "timed.out");
  fs::remove(dir / "timed.err");
  return r;
}

class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-batch-files-"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// ---- saves ----

TEST_F(BatchFiles, UnwritableSaveTargetsAreRefusedBeforeTheRun) {
  for (const std::string option : {"--save-setup", "--trace"}) {
    for (const fs::path& target : {dir / "none" / "x", dir}) {
      Result r = run({"--data-dir", dir.string(), option, target.string(), "Check6=1", "Command1", "ticks=5"});
      EXPECT_EQ(r.status, 2) << option << " " << target;
      EXPECT_EQ(lineCount(r.err), 1u) << r.err;
      EXPECT_NE(r.err.find(option + " '"), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "") << "nothing ran";
      EXPECT_FALSE(fs::exists(dir / "kalvo.dat")) << "nothing ran";
    }
  }
}

TEST_F(BatchFiles, SavesGoThroughLinksAndKeepPermissions) {
  fs::create_directories(dir / "real");
  for (const char* name : {"trace.csv", "setup.kalvo"}) {
    writeAll(dir / "real" / name, "old\n");
    ::chmod((dir / "real" / name).c_str(), 0604);
    fs::create_symlink(fs::path("real") / name, dir / name);
  }
  Result r = run({"--data-dir", dir.string(), "--trace", (dir / "trace.csv").string(), "--save-setup",
                  (dir / "setup.kalvo").string(), "Text4=300", "Command1", "ticks=5"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"trace.csv", "setup.kalvo"}) {
    EXPECT_TRUE(S_ISLNK(modeOf(dir / name))) << name;
    EXPECT_EQ(modeOf(dir / "real" / name) & 07777, 0604u) << name;
  }
  const std::string trace = fileText(dir / "real" / "trace.csv");
  EXPECT_TRUE(trace != "old\n" && lineCount(trace) > 2) << trace;
  EXPECT_NE(fileText(dir / "real" / "setup.kalvo").find("\"Text4\": \"300\""), std::string::npos);
  EXPECT_EQ(namesIn(dir / "real"), (std::vector<std::string>{"setup.kalvo", "trace.csv"}));
}

// A size limit (as a full disk) stops the save: the old file stays whole, the
// run says so, nothing else is left in the folder.
TEST_F(BatchFiles, SaveThatCannotBeFinishedKeepsTheOldFile) {
  fs::create_directories(dir / "out");
  writeAll(dir / "out" / "trace.csv", "old trace\n");
  Result r = run({"--data-dir", dir.string(), "--trace", (dir / "out" / "trace.csv").string(), "Check13=1", "Command1",
                  "ticks=3000"},
                 RunOptions{"ulimit -f 16;", {}});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kalvo-batch: --trace '" + (dir / "out" / "trace.csv").string() + "': cannot be written\n");
  EXPECT_TRUE(r.out.starts_with("{") && r.out.find("\"messages\": [") != std::string::npos)
      << "the run's result is printed all the same: " << r.out;
  EXPECT_EQ(fileText(dir / "out" / "trace.csv"), "old trace\n");
  EXPECT_EQ(namesIn(dir / "out"), std::vector<std::string>{"trace.csv"});
}

TEST_F(BatchFiles, FileNamesReachStderrEscapedOnOneLine) {
  const std::string name = (dir / "a\nb\x1b[2J.kalvo").string();
  Result r = run({"--setup", name});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_NE(r.err.find("a\\nb\\x1b[2J.kalvo"), std::string::npos) << r.err;
}

// ---- merge ----

// Two shards of a small study in dir/a and dir/b.
std::vector<fs::path> twoShards(const fs::path& dir) {
  std::vector<fs::path> parts;
  for (int k = 0; k < 2; ++k) {
    fs::path part = dir / (k == 0 ? "a" : "b");
    fs::create_directories(part);
    Result r = run({"--data-dir", part.string(), "--shard", std::to_string(k) + "/2", "--sweep", "Text7=0:3:1",
                    "--columns", "Text31", "Check6=1", "Command1", "ticks=20"},
                   RunOptions{"", part / "rows.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    parts.push_back(part / "rows.csv");
  }
  return parts;
}

struct BadOut {
  const char* name;
  // 0 a folder, 1 one of the parts, 2 a FIFO, 3 a device node (root only), 4 a link to a part, 5 the data file
  // appended to, 6 a part's own kalvo.dat
  int kind;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadOut& c, std::ostream* os) { *os << c.name; }

class MergeOut : public BatchFiles, public ::testing::WithParamInterface<BadOut> {};

TEST_P(MergeOut, IsCheckedBeforeAnythingIsWritten) {
  auto parts = twoShards(dir);
  fs::create_directories(dir / "merged");
  const std::string data = "earlier\r\n";
  writeAll(dir / "merged" / "kalvo.dat", data);
  fs::path out = dir / "merged" / "out";
  switch (GetParam().kind) {
    case 0:
      fs::create_directories(out);
      break;
    case 1:
      out = parts[1];
      break;
    case 2:
      ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
      break;
    case 3:
      if (::geteuid() != 0 || ::mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root";
      break;
    case 4:
      fs::create_symlink(parts[0], out);
      break;
    case 5:
      out = dir / "merged" / "kalvo.dat";
      break;
    case 6:
      out = parts[0].parent_path() / "kalvo.dat";
      break;
  }
  const std::string partData = fileText(parts[0].parent_path() / "kalvo.dat");
  const std::string before = fileText(parts[1]);
  const mode_t type = modeOf(out) & S_IFMT;
  Result r = runTimed(
      {"merge", "--data-dir", (dir / "merged").string(), out.string(), parts[0].string(), parts[1].string()}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find(out.string() + ": "), std::string::npos) << r.err;
  EXPECT_EQ(fileText(dir / "merged" / "kalvo.dat"), data) << "no data appended";
  EXPECT_EQ(modeOf(out) & S_IFMT, type) << "OUT stays what it was";
  EXPECT_EQ(fileText(parts[1]), before);
  EXPECT_EQ(fileText(parts[0].parent_path() / "kalvo.dat"), partData);
  EXPECT_LE(namesIn(dir / "merged").size(), 2u) << "no temporary left";
}

INSTANTIATE_TEST_SUITE_P(Table, MergeOut,
                         ::testing::Values(BadOut{"Folder", 0}, BadOut{"OneOfTheParts", 1}, BadOut{"Fifo", 2},
                                           BadOut{"DeviceNode", 3}, BadOut{"LinkToAPart", 4}, BadOut{"TheDataFile", 5},
                                           BadOut{"APartsData", 6}),
                         [](const auto& test) { return std::string(test.param.name); });

// A FIFO among the parts would hang the merge once opened (no writer comes); it is
// refused before. So is a device.
TEST_F(BatchFiles, MergeRefusesPipesAndDevicesAsPartsUnopened) {
  auto parts = twoShards(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
  for (const fs::path& odd : {dir / "fifo.csv", fs::path("/dev/zero")}) {
    Result r = runTimed(
        {"merge", "--data-dir", dir.string(), (dir / "out.csv").string(), parts[0].string(), odd.string()}, dir);
    EXPECT_EQ(r.status, 1) << odd << " (124: it hung)";
    EXPECT_EQ(r.err, "kalvo-batch: merge: " + odd.string() + ": cannot be read (not a file)\n");
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
  }
}

TEST_F(BatchFiles, MergeThroughALinkWritesTheLinkedFile) {
  auto parts = twoShards(dir);
  writeAll(dir / "old.csv", "old\n");
  fs::create_symlink("old.csv", dir / "out.csv");
  Result r =
      run({"merge", "--data-dir", dir.string(), (dir / "out.csv").string(), parts[1].string(), parts[0].string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(S_ISLNK(modeOf(dir / "out.csv")));
  EXPECT_EQ(lineCount(fileText(dir / "old.csv")), 1u + 4) << "the heading and the four rows";
}

// "-" puts the merged CSV on standard output; the data goes to kalvo.dat as ever.
// A run that holds that kalvo.dat refuses the merge (status 2, its process named)
// until it ends.
TEST_F(BatchFiles, MergeToStandardOutputAndWhileARunHoldsTheData) {
  auto parts = twoShards(dir);
  fs::create_directories(dir / "merged");
  fs::create_directories(dir / "file");
  ASSERT_EQ(run({"merge", "--data-dir", (dir / "file").string(), (dir / "file" / "out.csv").string(), parts[0].string(),
                 parts[1].string()})
                .status,
            0);
  pid_t holder =
      startBatch({"--data-dir", (dir / "merged").string(), "Check6=1", "Command1", "ticks=100000000"}, "/dev/null", "");
  for (int k = 0;
       k < 20000 && (!fs::exists(dir / "merged" / "kalvo.dat") || fs::file_size(dir / "merged" / "kalvo.dat") == 0);
       ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::vector<std::string> merge = {"merge", "--data-dir",      (dir / "merged").string(),
                                          "-",     parts[1].string(), parts[0].string()};
  Result busy = run(merge);
  EXPECT_EQ(busy.status, 2);
  EXPECT_EQ(busy.err, "kalvo-batch: merge: " + (dir / "merged" / "kalvo.dat").string() + " is held by process " +
                          std::to_string(holder) +
                          " (kalvo-batch) for its run; try again when it ends, or add --wait\n");
  EXPECT_EQ(busy.out, "");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  fs::remove(dir / "merged" / "kalvo.dat");
  Result r = run(merge);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, fileText(dir / "file" / "out.csv"));
  EXPECT_EQ(fileText(dir / "merged" / "kalvo.dat"), fileText(dir / "file" / "kalvo.dat"));
}

// ---- signals ----

// Part k of 2 with a kalvo.dat of `bytes`, made directly in the shard format.
fs::path bigPart(const fs::path& dir, int k, size_t bytes) {
  fs::path folder = dir / ("big" + std::to_string(k));
  fs::create_directories(folder);
  std::string data;
  for (int line = 0; data.size() < bytes; ++line) data += "T= " + std::to_string(line) + "\r\n";
  const std::string rows = std::to_string(k) + ",1\n";
  writeAll(folder / "kalvo.dat", data);
  writeAll(folder / "rows.csv", shardStartLine(Shard{k, 2}, 2, 7) + "Text7,Tk[1]\n" + rows +
                                    shardEndLine(1, fnv1a(rows), static_cast<int64_t>(data.size()), fnv1a(data)));
  return folder / "rows.csv";
}

// Whether the process has its own handler for sig (SigCgt in /proc/PID/status).

// kill -9 in the middle of a study's large write can leave part of it; the next
// writer cuts that back to the last whole group (and says so) before its own.
TEST_F(BatchFiles, AfterKillNineTheNextWriterAppendsAfterTheLastWholeGroup) {
  int torn = 0;
  for (int round = 0; round < 8; ++round) {
    fs::remove(dir / "kalvo.dat");
    pid_t pid = startBatch({"--data-dir", dir.string(), "--sweep", "Text7=0:100000:1", "--columns", "Text31", "--jobs",
                            "4", "Check6=1", "Command1", "ticks=300"},
                           "/dev/null", "");
    const uintmax_t grown = 200000 + 150000 * static_cast<uintmax_t>(round);
    for (int k = 0; k < 3000 && (!fs::exists(dir / "kalvo.dat") || fs::file_size(dir / "kalvo.dat") < grown); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::string killed = fileText(dir / "kalvo.dat");
    torn += killed.ends_with("\r\n") ? 0 : 1;
    // Where the kill fell between two writes, the tail is torn as a kill in the
    // middle of one would leave it.
    if (killed.ends_with("\r\n")) fs::resize_file(dir / "kalvo.dat", killed.size() - 7);
    killed = fileText(dir / "kalvo.dat");
    // The next writer is a single run or, every other round, a study.
    Result next = round % 2
                      ? run({"--data-dir", dir.string(), "--sweep", "Text7=0:1:1", "--columns", "Text31", "Command1"})
                      : run({"--data-dir", dir.string(), "Command1"});
    ASSERT_EQ(next.status, 0) << next.err;
    const std::string after = fileText(dir / "kalvo.dat");
    // The last whole group: after the last CR LF, and before a record's time line
    // left without its state line.
    size_t whole = killed.rfind("\r\n") + 2;
    const size_t lastLine = killed.rfind("\r\n", whole - 3) + 2;
    if (killed.compare(lastLine, 3, "T= ") == 0) whole = lastLine;
    EXPECT_EQ(after.substr(0, whole), killed.substr(0, whole)) << "whole groups are kept";
    EXPECT_TRUE(after.substr(whole).starts_with("m1= ")) << "the header follows the last whole line";
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), static_cast<long>(lineCount(after)));
    EXPECT_NE(next.err.find("its last " + std::to_string(killed.size() - whole) + " bytes were cut off"),
              std::string::npos)
        << next.err;
    EXPECT_EQ(lineCount(next.err), 1u) << "said once";
  }
  std::cout << "torn tails left by kill -9: " << torn << " of 8\n";
}

class MergeSignal : public BatchFiles, public ::testing::WithParamInterface<int> {};

// The signal comes as soon as kalvo-batch can take it, while it reads the parts:
// status 130, one line, no CSV, kalvo.dat as it was.
TEST_P(MergeSignal, StopsWith130AndNothingWritten) {
  const std::vector<fs::path> parts = {bigPart(dir, 0, 20000000), bigPart(dir, 1, 20000000)};
  fs::create_directories(dir / "merged");
  writeAll(dir / "merged" / "kalvo.dat", "earlier\r\n");
  const fs::path out = dir / "merged" / "all.csv", err = dir / "err";
  pid_t pid = startBatch(
      {"merge", "--data-dir", (dir / "merged").string(), out.string(), parts[1].string(), parts[0].string()}, "", err);
  while (!catches(pid, GetParam())) std::this_thread::sleep_for(std::chrono::microseconds(100));
  ::kill(pid, GetParam());
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(fileText(err), "kalvo-batch: merge: interrupted; nothing was written\n");
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(fileText(dir / "merged" / "kalvo.dat"), "earlier\r\n");
  EXPECT_EQ(namesIn(dir / "merged"), std::vector<std::string>{"kalvo.dat"});
}

INSTANTIATE_TEST_SUITE_P(Table, MergeSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& test) { return std::string(test.param == SIGINT ? "Sigint" : "Sigterm"); });

// A study of many quick combinations into a pipe whose reader waits: kalvo-batch
// blocks in a write when SIGTERM comes. The reader gets whole rows, in order, and
// the status is 130.
TEST_F(BatchFiles, SigtermWhileTheCsvGoesToASlowPipeEndsInWholeRows) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);  // kalvo-batch keeps only its standard output
  const fs::path err = dir / "err";
  pid_t pid =
      startBatch({"--data-dir", dir.string(), "--sweep", "Text7=0:200000:1", "--columns", "Text31", "--jobs", "2"}, "",
                 err, pipeEnds[1]);
  ::close(pipeEnds[1]);
  // The signal comes once kalvo-batch takes it and is held up writing into the
  // pipe, unread so far.
  ASSERT_GT(::fcntl(pipeEnds[0], F_GETPIPE_SZ), 0);
  for (;;) {
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "kalvo-batch ended before the signal: " << fileText(err);
    if (catches(pid, SIGTERM) && blockedOnAFullPipe(pid, pipeEnds[0], STDOUT_FILENO)) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(pid, SIGTERM);
  const std::string text = readToEnd(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself; " << fileText(err);
  EXPECT_EQ(WEXITSTATUS(status), 130) << fileText(err);
  ASSERT_TRUE(text.ends_with("\r\n"));
  std::stringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "\xEF\xBB\xBF\"VX, м/с [Text7]\",X [Text31]\r");
  int n = 0;
  for (; std::getline(in, line); ++n)
    ASSERT_EQ(line, std::to_string(n) + ",\r") << "row " << n << " whole and in order";
  EXPECT_GT(n, 1000) << "the pipe was full when the signal came";
  EXPECT_LT(n, 200001) << "stopped before the end";
  EXPECT_NE(fileText(err).find("interrupted after"), std::string::npos) << fileText(err);
}

}  // namespace
}  // namespace kalvo::batchtest
