// kalvo.dat shared by several writers and left behind by a killed one: each
// append holds the file's lock, so a failing writer cuts back only its own group;
// a torn last line is cut back before the next group; a planted link is not
// followed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/scenario.h"
#include "io/data_file.h"

namespace kalvo {
namespace {

using testing::Scenario;
namespace fs = std::filesystem;

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

size_t countOf(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

struct TornCase {
  const char* name;
  std::string before;
  std::string kept;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const TornCase& c, std::ostream* os) { *os << c.name; }

class TornTail : public ::testing::TestWithParam<TornCase> {};

// The next start appends its header right after the last whole group (a header
// line or a record's two lines), and says once on stderr that it cut the rest.
TEST_P(TornTail, IsCutBackToTheLastWholeGroupOnce) {
  const auto& c = GetParam();
  Scenario s(false), fresh(false);
  writeAll(s.dataFile(), c.before);
  ::testing::internal::CaptureStderr();
  s.start();
  s.start();
  const std::string said = ::testing::internal::GetCapturedStderr();
  fresh.start();
  fresh.start();
  EXPECT_EQ(s.dataFileText(), c.kept + fresh.dataFileText());
  EXPECT_TRUE(s.messages().empty());
  const bool torn = c.kept != c.before;
  EXPECT_EQ(countOf(said, "\n"), torn ? 1u : 0u) << said;
  if (torn) {
    EXPECT_NE(said.find(s.dataFile().string()), std::string::npos) << said;
    EXPECT_NE(said.find("last " + std::to_string(c.before.size() - c.kept.size()) + " bytes were cut"),
              std::string::npos)
        << said;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TornTail,
    ::testing::Values(
        TornCase{"Whole", "m1= 1\r\nT= 0.005    i= 1\r\nX= 1\r\n", "m1= 1\r\nT= 0.005    i= 1\r\nX= 1\r\n"},
        TornCase{"HeaderOnly", "m1= 1\r\n", "m1= 1\r\n"},
        TornCase{"TornRecord", "m1= 1\r\nT= 0.005    X= -8.9", "m1= 1\r\n"},
        // A kill between the two lines of a record's write: the time
        // line without its state goes too.
        TornCase{"RecordWithoutItsStateLine", "m1= 1\r\nT= 0.005    i= 1\r\n", "m1= 1\r\n"},
        TornCase{"RecordTornInItsStateLine", "m1= 1\r\nT= 0.005    i= 1\r\nX= -8.9", "m1= 1\r\n"},
        TornCase{"SecondRecordTorn",
                 "m1= 1\r\nT= 1    i= 1\r\nX= 1\r\nT= 2    i= 1\r\nX=", "m1= 1\r\nT= 1    i= 1\r\nX= 1\r\n"},
        TornCase{"ALongTimeLineWithoutItsState", "m1= 1\r\nT= " + std::string(5000, '1') + "\r\n", "m1= 1\r\n"},
        TornCase{"NoWholeLineAtAll", "m1= 1    m2= ", ""}, TornCase{"EndsInCr", "m1= 1\r\nT= 1\r", "m1= 1\r\n"},
        TornCase{"EndsInBareLf", "m1= 1\r\nT= 1\n", "m1= 1\r\n"},
        TornCase{"TornPartLongerThanAPiece", "m1= 1\r\n" + std::string(10000, 'x'), "m1= 1\r\n"},
        // The CR LF straddles two pieces of the backward reading.
        TornCase{"CrLfAcrossPieces", "m1= 1\r\n" + std::string(4095, 'x'), "m1= 1\r\n"},
        TornCase{"CrLfAcrossPiecesWithCrBefore", std::string(9, 'p') + "\r\n" + std::string(4095, 'z'),
                 std::string(9, 'p') + "\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- two writers ----

enum class Writer { OpenEachTime, HeldOpen };
// gtest prints the case by this, in test listings and failures.
void PrintTo(Writer w, std::ostream* os) { *os << (w == Writer::HeldOpen ? "HeldOpen" : "OpenEachTime"); }

// Appends `groups` groups of two lines "W k 1", "W k 2" and leaves the number that
// succeeded in count.txt beside the file; after its first group it writes a
// byte into `firstDone` (where given). The held-open writer keeps one
// descriptor for all, as a study does.
void appendGroups(const fs::path& file, char who, int groups, Writer kind, int firstDone) {
  int fd = kind == Writer::HeldOpen ? OpenDataFile(file) : -1;
  int written = 0;
  for (int k = 0; k < groups; ++k) {
    std::string g;
    for (int line = 1; line <= 2; ++line)
      g += std::string(1, who) + " " + std::to_string(k) + " " + std::to_string(line) + std::string(60, '.') + "\r\n";
    bool ok = kind == Writer::HeldOpen ? AppendLocked(fd, g, file) : AppendWhole(file, g) == DataAppend::Written;
    written += ok ? 1 : 0;
    if (k == 0 && firstDone >= 0) {
      [[maybe_unused]] ssize_t put = ::write(firstDone, "1", 1);
      ::close(firstDone);
    }
  }
  std::ofstream(file.parent_path() / (std::string(1, who) + ".count")) << written;
}

// A writer starts when a byte or the end comes through `start` (-1: at once)
// and says through `firstDone` (-1: to no one) that its first group is in.
// Every other pipe end it inherits it closes, so that a writer that ends early
// still ends the other's wait.
pid_t writerChild(const fs::path& file, char who, int groups, Writer kind, long limit, int start, int firstDone,
                  const std::vector<int>& others) {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (int fd : others)
      if (fd != start && fd != firstDone) ::close(fd);
    char c;
    if (start >= 0) {
      [[maybe_unused]] ssize_t got = ::read(start, &c, 1);
    }
    if (limit > 0) {
      // Room beyond what is there when this writer begins.
      std::error_code ec;
      const auto there = fs::exists(file, ec) ? static_cast<long>(fs::file_size(file, ec)) : 0L;
      limit += there;
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit lim{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    appendGroups(file, who, groups, kind, firstDone);
    std::_Exit(0);
  }
  return pid;
}

class TwoWriters : public ::testing::TestWithParam<Writer> {};

// Writer B meets its size limit (as a full disk would stop it) while A goes on
// appending: every group A was told is written is there, whole, and nothing else
// but B's whole groups and no NUL byte.
TEST_P(TwoWriters, AFailingWriterCutsBackOnlyItsOwnGroup) {
  const fs::path dir = testing::freshDataDir(), file = dir / "kalvo.dat";
  // B goes first and A starts once B's first group is in, so that B has written
  // some groups before its limit however the two are scheduled; B's own groups
  // alone outgrow its limit.
  int bFirst[2];
  ASSERT_EQ(::pipe(bFirst), 0);
  const std::vector<int> ends = {bFirst[0], bFirst[1]};
  pid_t b = writerChild(file, 'B', 3000, GetParam(), 100000, -1, bFirst[1], ends);
  pid_t a = writerChild(file, 'A', 3000, GetParam(), 0, bFirst[0], -1, ends);
  ::close(bFirst[0]);
  ::close(bFirst[1]);
  for (pid_t pid : {a, b}) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = testing::readFile(file);
  int aWritten = 0, bWritten = 0;
  std::ifstream(dir / "A.count") >> aWritten;
  std::ifstream(dir / "B.count") >> bWritten;
  EXPECT_EQ(aWritten, 3000);
  EXPECT_GT(bWritten, 0);
  EXPECT_LT(bWritten, 3000) << "B met its limit";
  EXPECT_EQ(text.find('\0'), std::string::npos);
  std::map<char, int> groups;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a torn line at " << at;
    size_t second = text.find("\r\n", end + 2);
    ASSERT_NE(second, std::string::npos);
    std::string first = text.substr(at, end - at), next = text.substr(end + 2, second - end - 2);
    ASSERT_TRUE(first.size() > 4 && first.ends_with(std::string(60, '.'))) << first;
    const std::string head = first.substr(0, first.find(' ', 2));
    ASSERT_EQ(next.substr(0, next.find(' ', 2)), head) << "the group's two lines together";
    EXPECT_EQ(first.substr(head.size(), 3), " 1.");
    ++groups[first[0]];
    at = second + 2;
  }
  EXPECT_EQ(groups['A'], aWritten);
  EXPECT_EQ(groups['B'], bWritten);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoWriters, ::testing::Values(Writer::OpenEachTime, Writer::HeldOpen),
                         [](const auto& test) {
                           return std::string(test.param == Writer::HeldOpen ? "HeldOpen" : "OpenEachTime");
                         });

// Another user of a shared folder planted kalvo.dat as a link to a file of the
// writer's: the link is not followed, the start says why it cannot write.
TEST(PlantedDataFile, ALinkIsNotFollowed) {
  Scenario s(false);
  const fs::path victim = s.dataFile().parent_path() / "victim";
  writeAll(victim, "mine\n");
  fs::create_symlink(victim, s.dataFile());
  s.check(kDataFile, true);
  s.start();
  EXPECT_EQ(testing::readFile(victim), "mine\n");
  ASSERT_EQ(s.messages().size(), 1u);
  EXPECT_NE(s.messages()[0].find("это символическая ссылка"), std::string::npos) << s.messages()[0];
}

}  // namespace
}  // namespace kalvo
