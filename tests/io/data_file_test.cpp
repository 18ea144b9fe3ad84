// kalvo.dat holds only whole line groups, whatever stops a write part-way: a file
// size limit (with SIGXFSZ ignored or at its default) or a full file system. The
// run that meets it shows "Ошибка записи в файл" and stops; the next run appends
// cleanly after the last whole record.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/scenario.h"
#include "io/data_sinks.h"

namespace kalvo {
namespace {

using testing::Scenario;
const std::string kFileError = "Ошибка записи в файл";

// Every line ends in CR LF, every step record has both its lines (T=…, X=…), and
// nothing else is there but header lines.
std::string wholeGroupsFault(const std::string& file) {
  if (!file.empty() && !file.ends_with("\r\n")) return "the file ends inside a line";
  std::vector<std::string> lines;
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find("\r\n", at);
    std::string line = file.substr(at, end - at);
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) return "a torn line: " + line;
    lines.push_back(line);
    at = end + 2;
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].starts_with("m1= ") && lines[k].find("    Rz= ") != std::string::npos) continue;
    if (lines[k].starts_with("T= ") && k + 1 < lines.size() && lines[k + 1].starts_with("X= ") &&
        lines[k + 1].find("    E= ") != std::string::npos) {
      ++k;
      continue;
    }
    return "line " + std::to_string(k + 1) + " is not part of a whole group: " + lines[k];
  }
  return "";
}

size_t countOf(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

enum class Limit { FileSizeSignalIgnored, FileSizeSignalDefault, FullFileSystem };

struct Case {
  const char* name;
  Limit limit;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A logged run with a record every step, in a child process (so that the size
// limit binds only there). Its exit status tells whether it ended as it should:
// one message, the file error, stepping off.
int loggedRunInChild(const std::filesystem::path& dir, Limit limit) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (limit != Limit::FullFileSystem) {
      if (limit == Limit::FileSizeSignalIgnored) std::signal(SIGXFSZ, SIG_IGN);
      rlimit lim{5000, 5000};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    {
      Scenario s(false, dir);
      s.set(field::NCf, "1").check(kDataFile, true);
      s.start();
      s.tick(2000);
      bool ok = s.messages() == std::vector<std::string>{kFileError} && !s.p.timerOn();
      std::_Exit(ok ? 0 : 3);  // the scenario's folder stays for the parent
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DataFileLimits : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir = testing::freshDataDir();
    if (GetParam().limit == Limit::FullFileSystem) {
      if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
      if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (no CAP_SYS_ADMIN in this container?)";
      mounted = true;
    }
  }
  void TearDown() override {
    if (mounted) ::umount(dir.c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  bool mounted = false;
};

TEST_P(DataFileLimits, OnlyWholeGroupsAndTheNextRunAppendsCleanly) {
  ASSERT_EQ(loggedRunInChild(dir, GetParam().limit), 0) << "the run ends with the file error, not killed";
  std::string cut = testing::readFile(dir / "kalvo.dat");
  EXPECT_EQ(wholeGroupsFault(cut), "");
  EXPECT_EQ(countOf(cut, "m1= "), 1u);
  EXPECT_GT(countOf(cut, "T= "), 5u) << "records were written up to the limit";
  EXPECT_LE(cut.size(), 8192u);

  if (mounted) {
    ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT, "size=1m"), 0);
  }
  // The same short run into the cut file and into an empty folder.
  Scenario next(false, dir), fresh(false);
  for (Scenario* s : {&next, &fresh}) {
    s->set(field::NCf, "1").check(kDataFile, true);
    s->start();
    s->tick(3);
  }
  std::string file = testing::readFile(dir / "kalvo.dat");
  ASSERT_TRUE(file.starts_with(cut));
  EXPECT_EQ(file.substr(cut.size()), fresh.dataFileText());
  EXPECT_EQ(wholeGroupsFault(file), "");
  EXPECT_TRUE(next.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DataFileLimits,
                         ::testing::Values(Case{"FileSizeLimitSignalIgnored", Limit::FileSizeSignalIgnored},
                                           Case{"FileSizeLimitSignalAtDefault", Limit::FileSizeSignalDefault},
                                           Case{"FullFileSystem", Limit::FullFileSystem}),
                         [](const auto& test) { return std::string(test.param.name); });

// The very first write, the start's header, meets the limit part-way: the empty
// file goes back to empty (not to the bytes that got through), the start is
// refused with one message, and a start without the limit then writes a clean file.
TEST(DataFileLimits, AFailedFirstWriteLeavesTheEmptyFileEmpty) {
  const std::filesystem::path dir = testing::freshDataDir();
  pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{40, 40};  // the header line is about 100 bytes
    ::setrlimit(RLIMIT_FSIZE, &lim);
    Scenario s(false, dir);
    s.check(kDataFile, true);
    s.start();
    s.tick(5);
    std::_Exit(s.messages().size() == 1 && !s.p.timerOn() ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "one message, no stepping";
  EXPECT_EQ(testing::readFile(dir / "kalvo.dat"), "") << "nothing of the header stays";

  Scenario next(false, dir), fresh(false);
  for (Scenario* s : {&next, &fresh}) {
    s->check(kDataFile, true);
    s->start();
    s->tick(3);
  }
  EXPECT_EQ(testing::readFile(dir / "kalvo.dat"), fresh.dataFileText());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// A folder that collects the data file in memory writes nothing to disk and
// keeps exactly what the file would have received.
TEST(DataFileBuffer, CollectsTheGroupsTheFileWouldHold) {
  Scenario onDisk(false);
  Scenario inMemory(false);
  DataBuffer buffer;
  inMemory.p.setDataSink(&buffer);
  for (Scenario* s : {&onDisk, &inMemory}) {
    s->set(field::NCf, "2").check(kDataFile, true);
    s->start();
    s->tick(9);
  }
  std::string file = onDisk.dataFileText();
  EXPECT_EQ(countOf(file, "T= "), 4u);
  EXPECT_EQ(buffer.take(), file);
  EXPECT_FALSE(std::filesystem::exists(inMemory.dataFile()));
}

}  // namespace
}  // namespace kalvo
