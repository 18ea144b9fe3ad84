// kalvo.dat held by one run for its whole logging: a second run, study or merge
// that would write into it meanwhile is refused at its start, naming the process
// (status 2), or waits with --wait; a data file that is no regular file is
// refused without waiting. Outputs never overwrite the run's inputs, "-" is
// standard input or output, and dat2csv reads what a killed writer left.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

namespace fs = std::filesystem;

size_t lineCount(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

const std::string kHeader =
    "m1= 1    m2= 5.9742E24    q1= 0    q2= 0    Xn= -9    Yn= 4    VXn= 0    VYn= 0    Rz= 6.37E6\r\n";
const std::string kRecord =
    "T= 0.05    i= 2\r\nX= -9    Y= 3.98775    VX= 0    VY= -0.49    FX= 0    FY= -9.8    E0= 88.2    E= 88.2\r\n";

// True while a thread of the process sits in a sleep (its wait for the file).
bool sleeping(pid_t pid) {
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "syscall");
    std::string number;
    if ((in >> number) && (number == std::to_string(SYS_clock_nanosleep) || number == std::to_string(SYS_nanosleep)))
      return true;
  }
  return false;
}

class HeldDataFile : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-held-"); }
  void TearDown() override {
    if (holder > 0) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  // A long logged run that holds dir/kalvo.dat: started, and waited for until its
  // header is in (it holds the file from its start on).
  void startHolder() {
    holder = startBatch({"--data-dir", dir.string(), "Check6=1", "Command1", "ticks=100000000"}, "/dev/null",
                        dir / "holder.err");
    for (int k = 0; k < 20000 && (!fs::exists(dir / "kalvo.dat") || fs::file_size(dir / "kalvo.dat") == 0); ++k)
      ::usleep(1000);
    ASSERT_GT(fs::file_size(dir / "kalvo.dat"), 0u);
  }
  std::string busyLine() const {
    return "kalvo-batch: " + (dir / "kalvo.dat").string() + " is held by process " + std::to_string(holder) +
           " (kalvo-batch) for its run; try again when it ends, or add --wait\n";
  }
  fs::path dir;
  pid_t holder = -1;
};

struct Second {
  const char* name;
  std::vector<std::string> args;  // after --data-dir DIR
};
void PrintTo(const Second& c, std::ostream* os) { *os << c.name; }

class HeldRefuses : public HeldDataFile, public ::testing::WithParamInterface<Second> {};

// The second writer is refused with status 2 and one line naming the holder, and
// writes nothing: the file grows by the holder's records only, whole.
TEST_P(HeldRefuses, ASecondWriterAtItsStartNamingTheHolder) {
  startHolder();
  std::vector<std::string> args = {"--data-dir", dir.string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Result r = run(args);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, busyLine()) << r.err;
  EXPECT_EQ(r.out, "") << "no JSON, no CSV heading";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  holder = -1;
  const std::string text = fileText(dir / "kalvo.dat");
  EXPECT_EQ(text.find("m1= "), 0u);
  EXPECT_EQ(text.find("m1= ", 1), std::string::npos) << "one header: the holder's";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldRefuses,
    ::testing::Values(Second{"LoggedRun", {"Check6=1", "Command1", "ticks=20"}},
                      // A start's header alone would come between the holder's records.
                      Second{"UnloggedRun", {"Command1", "ticks=20"}},
                      Second{"Study", {"--sweep", "Text9=-9:-8:1", "--columns", "Text31", "Command1", "ticks=5"}}),
    [](const auto& test) { return std::string(test.param.name); });

// With --wait the second run waits for the holder to end (SIGTERM: it stops
// between ticks and lets the file go) and its records follow the holder's.
TEST_F(HeldDataFile, WaitTakesTheFileWhenTheHolderEnds) {
  startHolder();
  pid_t second = startBatch({"--wait", "--data-dir", dir.string(), "Check6=1", "Command1", "ticks=20"},
                            dir / "second.out", dir / "second.err");
  // It waits, looking again every tenth of a second, until the holder ends.
  for (int k = 0; k < 20000 && !sleeping(second); ++k) ::usleep(1000);
  ASSERT_TRUE(sleeping(second)) << "the second run waits for the file";
  ::kill(holder, SIGTERM);
  int status = 0;
  ::waitpid(holder, &status, 0);
  holder = -1;
  ::waitpid(second, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << fileText(dir / "second.err");
  const std::string text = fileText(dir / "kalvo.dat");
  const size_t secondHeader = text.find("m1= ", 1);
  ASSERT_NE(secondHeader, std::string::npos);
  EXPECT_EQ(text.find("m1= ", secondHeader + 1), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n"));
  EXPECT_GT(lineCount(text.substr(secondHeader)), 2u) << "the second run's records after its header";
}

// A FIFO or a device named kalvo.dat: refused at once by every writer, never
// waited on (a time limit would end a hang).
struct NotAFile {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string said;  // in stderr, or in the JSON's messages for a single run
};
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }
class DataFileNotAFile : public HeldDataFile, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(DataFileNotAFile, IsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir / "kalvo.dat").c_str(), 0600), 0);
  std::vector<std::string> args = {"-k", "5", "30", KALVO_BATCH_EXE, "--data-dir", dir.string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Result r = run(args, {"", {}, "timeout"});
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  EXPECT_NE((r.err + r.out).find(GetParam().said), std::string::npos) << r.err << r.out;
  EXPECT_EQ(fs::symlink_status(dir / "kalvo.dat").type(), fs::file_type::fifo);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFileNotAFile,
    ::testing::Values(NotAFile{"SingleRun", {"Check6=1", "Command1", "ticks=20"}, 3, "Не удаётся записать файл данных"},
                      NotAFile{"Study",
                               {"--sweep", "Text9=-9:-8:1", "--columns", "Text31", "Command1", "ticks=5"},
                               1,
                               "kalvo.dat (not a regular file)"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- outputs that are inputs ----

struct Overwrite {
  const char* name;
  std::vector<std::string> args;  // {} stands for the folder
  std::string target;             // the file that must stay as it was
  int status;
  std::string said;
};
void PrintTo(const Overwrite& c, std::ostream* os) { *os << c.name; }
class OutputIsInput : public HeldDataFile, public ::testing::WithParamInterface<Overwrite> {};

// One line, the status, and the input byte for byte as it was, nothing beside it.
TEST_P(OutputIsInput, IsRefusedAndNothingIsWritten) {
  writeAll(dir / "kalvo.dat", kHeader + kRecord);
  ASSERT_EQ(run({"--save-setup", (dir / "s.svg").string()}).status, 0);
  fs::create_symlink(dir / "kalvo.dat", dir / "link.csv");
  const std::string before = fileText(dir / GetParam().target);
  std::vector<std::string> args;
  for (const auto& a : GetParam().args) {
    std::string arg = a;
    for (size_t at; (at = arg.find("{}")) != std::string::npos;) arg.replace(at, 2, dir.string());
    args.push_back(arg);
  }
  Result r = run(args);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  EXPECT_EQ(lineCount(r.err), 1u) << r.err;
  std::string said = GetParam().said;
  for (size_t at; (at = said.find("{}")) != std::string::npos;) said.replace(at, 2, dir.string());
  EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
  EXPECT_EQ(fileText(dir / GetParam().target), before);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kalvo.dat", "link.csv", "s.svg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputIsInput,
    ::testing::Values(Overwrite{"TraceIsTheDataFile",
                                {"--data-dir", "{}", "--trace", "{}/kalvo.dat", "Command1", "ticks=3"},
                                "kalvo.dat",
                                2,
                                "--trace '{}/kalvo.dat': is the data file in use; give another file name"},
                      Overwrite{"TraceIsALinkToTheDataFile",
                                {"--data-dir", "{}", "--trace", "{}/link.csv", "Command1"},
                                "kalvo.dat",
                                2,
                                "is the data file in use"},
                      Overwrite{"TraceIsTheSetUp",
                                {"--setup", "{}/s.svg", "--trace", "{}/s.svg", "Command1"},
                                "s.svg",
                                2,
                                "is the set-up file read (--setup)"},
                      Overwrite{"SaveSetupIsTheDataFile",
                                {"--data-dir", "{}", "--save-setup", "{}/kalvo.dat"},
                                "kalvo.dat",
                                2,
                                "--save-setup '{}/kalvo.dat': is the data file in use"},
                      Overwrite{"PlotIsTheSetUp",
                                {"--setup", "{}/s.svg", "--sweep", "Text9=-9:-8:1", "--columns", "Text31", "--plot",
                                 "{}/s.svg"},
                                "s.svg",
                                2,
                                "--plot '{}/s.svg': is the set-up file read (--setup)"},
                      Overwrite{"Dat2csvIntoItsInput",
                                {"dat2csv", "{}/kalvo.dat", "{}/kalvo.dat"},
                                "kalvo.dat",
                                1,
                                "dat2csv: {}/kalvo.dat: is the data file read; give another file name"},
                      Overwrite{"Dat2csvIntoALinkToItsInput",
                                {"dat2csv", "{}/kalvo.dat", "{}/link.csv"},
                                "kalvo.dat",
                                1,
                                "is the data file read"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- "-" ----

TEST_F(HeldDataFile, DashIsStandardInputAndOutput) {
  ASSERT_EQ(run({"--save-setup", (dir / "s.kalvo").string(), "Text4=300"}).status, 0);
  // --setup - reads the set-up from standard input.
  Result fromStdin = run({"--setup", "-"}, RunOptions{"exec <" + quoted((dir / "s.kalvo").string()) + ";", {}});
  EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_NE(fromStdin.out.find("\"Text4\": \"300\""), std::string::npos);
  // --trace - puts the trace alone on standard output.
  Result traced = run({"--data-dir", dir.string(), "--trace", "-", "Command1", "ticks=3"});
  EXPECT_EQ(traced.status, 0) << traced.err;
  EXPECT_TRUE(traced.out.starts_with("\xEF\xBB\xBF\"T, с [T]\",")) << traced.out;
  EXPECT_EQ(lineCount(traced.out), 4u) << "the heading and three rows, no JSON";
  // dat2csv - - and dat2csv DATA /dev/stdout into a pipe.
  writeAll(dir / "kalvo.dat", kHeader + kRecord + kRecord);
  Result piped = run({"dat2csv", "-", "-"}, RunOptions{"exec <" + quoted((dir / "kalvo.dat").string()) + ";", {}});
  EXPECT_EQ(piped.status, 0) << piped.err;
  Result devStdout = run({"dat2csv", (dir / "kalvo.dat").string(), "/dev/stdout"});
  EXPECT_EQ(devStdout.status, 0) << devStdout.err;
  EXPECT_EQ(devStdout.out, piped.out);
  EXPECT_EQ(lineCount(piped.out), 3u) << piped.out;
}

// ---- what a killed writer leaves, read by dat2csv ----

struct Left {
  const char* name;
  std::string tail;  // after a header and one whole record
  long fromLine;     // where the left-out group begins
};
void PrintTo(const Left& c, std::ostream* os) { *os << c.name; }
class Dat2csvReadsWhatIsLeft : public HeldDataFile, public ::testing::WithParamInterface<Left> {};

TEST_P(Dat2csvReadsWhatIsLeft, TheWholeRecordsAndSaysTheRestIsLeftOut) {
  writeAll(dir / "kalvo.dat", kHeader + kRecord + GetParam().tail);
  writeAll(dir / "whole.dat", kHeader + kRecord);
  Result r = run({"dat2csv", (dir / "kalvo.dat").string(), (dir / "t.csv").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "kalvo-batch: dat2csv: " + (dir / "kalvo.dat").string() + ": from line " +
                       std::to_string(GetParam().fromLine) +
                       " on a record cut off when its writer was stopped; left out\n");
  ASSERT_EQ(run({"dat2csv", (dir / "whole.dat").string(), (dir / "w.csv").string()}).status, 0);
  EXPECT_EQ(fileText(dir / "t.csv"), fileText(dir / "w.csv"));
}

INSTANTIATE_TEST_SUITE_P(Table, Dat2csvReadsWhatIsLeft,
                         ::testing::Values(Left{"TornHeader", "m1= 1    m2= 5.97", 4},
                                           Left{"TornTimeLine", "T= 0.0", 4},
                                           Left{"TimeLineWithoutItsState", "T= 0.1    i= 2\r\n", 4},
                                           Left{"TornStateLine", "T= 0.1    i= 2\r\nX= -9    Y= 3.9", 4},
                                           Left{"EndsInCr", "T= 0.1    i= 2\r\nX= -9    Y= 3\r", 4}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo::batchtest
