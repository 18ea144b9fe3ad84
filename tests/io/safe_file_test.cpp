// Saves replace a file only when the new one is whole: a size limit or a full
// disk leaves the old one as it was and no temporary behind; links are written
// through; permissions stay; nothing another user planted is followed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/safe_file.h"
#include "io/setup_file.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) { return testing::fileBytes(p); }

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode;
}

class SafeFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::freshTestFolder("kalvo-safe-"); }
  void TearDown() override {
    if (mounted) ::umount(dir.c_str());
    fs::remove_all(dir);
  }
  fs::path dir;
  bool mounted = false;
};

TEST_F(SafeFiles, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
  writeAll(dir / "a.csv", "old\n");
  ::chmod((dir / "a.csv").c_str(), 0640);
  ASSERT_TRUE(saveFile(dir / "a.csv", "new\n"));
  EXPECT_EQ(readAll(dir / "a.csv"), "new\n");
  EXPECT_EQ(modeOf(dir / "a.csv") & 07777, 0640u);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"a.csv"});
  // A new file gets what the umask gives, not mkstemp's 0600.
  mode_t mask = ::umask(022);
  ASSERT_TRUE(saveFile(dir / "b.csv", "x"));
  ::umask(mask);
  EXPECT_EQ(modeOf(dir / "b.csv") & 07777, 0644u);
}

// Large pieces, a restart (a new run's trace) and the whole file at the end.
TEST_F(SafeFiles, StreamedSaveWithARestartHoldsOnlyWhatFollowedIt) {
  writeAll(dir / "t.csv", "old\n");
  SafeFile f;
  ASSERT_TRUE(f.open(dir / "t.csv"));
  const std::string row(1000, 'r');
  for (int k = 0; k < 300; ++k) ASSERT_TRUE(f.write(row));
  EXPECT_EQ(readAll(dir / "t.csv"), "old\n") << "the old file stays until the save is whole";
  ASSERT_TRUE(f.restart());
  ASSERT_TRUE(f.write("second run\n"));
  ASSERT_TRUE(f.commit());
  EXPECT_EQ(readAll(dir / "t.csv"), "second run\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"t.csv"});
}

TEST_F(SafeFiles, ALinkIsWrittenThroughAndStaysALink) {
  fs::create_directories(dir / "real");
  writeAll(dir / "real" / "data.csv", "old\n");
  fs::create_symlink("real/data.csv", dir / "link.csv");
  fs::create_symlink("link.csv", dir / "link2.csv");
  ASSERT_TRUE(saveFile(dir / "link2.csv", "new\n"));
  EXPECT_TRUE(S_ISLNK(modeOf(dir / "link.csv")));
  EXPECT_TRUE(S_ISLNK(modeOf(dir / "link2.csv")));
  EXPECT_EQ(readAll(dir / "real" / "data.csv"), "new\n");
  // A dangling link gets its file made; a loop of links is refused and stays.
  fs::create_symlink("real/made.csv", dir / "dangling.csv");
  ASSERT_TRUE(saveFile(dir / "dangling.csv", "made\n"));
  EXPECT_EQ(readAll(dir / "real" / "made.csv"), "made\n");
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  EXPECT_FALSE(saveFile(dir / "loop1", "x"));
  EXPECT_TRUE(S_ISLNK(modeOf(dir / "loop1")));
}

TEST_F(SafeFiles, FolderOrMissingFolderIsRefusedWhenOpened) {
  SafeFile a, b;
  EXPECT_FALSE(a.open(dir));
  EXPECT_EQ(a.error(), EISDIR);
  EXPECT_FALSE(b.open(dir / "none" / "x.csv"));
  EXPECT_EQ(b.error(), ENOENT);
  fs::create_directories(dir / "sub");
  fs::create_symlink("sub", dir / "to-folder");
  EXPECT_FALSE(saveFile(dir / "to-folder", "x"));
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
}

// A pipe cannot be replaced: it is written in place and stays a pipe. One that
// nobody reads is refused at once (ENXIO) instead of waited for.
TEST_F(SafeFiles, AFifoIsWrittenInPlaceAndOneNobodyReadsIsRefused) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  errno = 0;
  EXPECT_FALSE(saveFile(dir / "fifo", "nobody reads\n"));
  EXPECT_EQ(errno, ENXIO);
  const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(saveFile(dir / "fifo", "through the pipe\n"));
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 17);
  ::close(reader);
  EXPECT_EQ(std::string(got), "through the pipe\n");
  EXPECT_TRUE(S_ISFIFO(modeOf(dir / "fifo")));
}

// The old save wrote FILE.part-PID: another user of the folder could plant it as
// a link to any file of the saver's. The temporary is now made anew, never opened.
TEST_F(SafeFiles, PlantedTemporaryNamesAreNotFollowed) {
  writeAll(dir / "victim", "mine\n");
  fs::create_symlink(dir / "victim", dir / ("s.kalvo.part-" + std::to_string(::getpid())));
  fs::create_symlink(dir / "victim", dir / "s.kalvo.part");
  ASSERT_FALSE(writeSetupFile(dir / "s.kalvo", SetupFile{}));
  EXPECT_EQ(readAll(dir / "victim"), "mine\n");
  EXPECT_TRUE(std::holds_alternative<SetupFile>(readSetupFile(dir / "s.kalvo")));
}

// The kernel's protected_symlinks rule, applied by the save (it follows links
// itself): in a sticky folder anyone may write, another user's link is not
// followed; the saver's own and the folder owner's are, and anywhere else any.
struct LinkCase {
  const char* name;
  bool shared;       // the folder sticky and world-writable
  uid_t folderUser;  // owner of the folder
  uid_t linkUser;    // owner of the link (0: the saver, root here)
  bool followed;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
class PlantedLink : public SafeFiles, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PlantedLink, IsFollowedOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make";
  const auto& c = GetParam();
  fs::create_directories(dir / "shared");
  writeAll(dir / "victim.csv", "mine\n");
  ASSERT_EQ(::symlink((dir / "victim.csv").c_str(), (dir / "shared" / "run.csv").c_str()), 0);
  ASSERT_EQ(::lchown((dir / "shared" / "run.csv").c_str(), c.linkUser, c.linkUser), 0);
  ASSERT_EQ(::chown((dir / "shared").c_str(), c.folderUser, c.folderUser), 0);
  ASSERT_EQ(::chmod((dir / "shared").c_str(), c.shared ? 01777 : 0755), 0);
  errno = 0;
  EXPECT_EQ(saveFile(dir / "shared" / "run.csv", "trace\n"), c.followed);
  EXPECT_EQ(readAll(dir / "victim.csv"), c.followed ? "trace\n" : "mine\n");
  if (!c.followed) {
    EXPECT_EQ(errno, EACCES);
  }
  EXPECT_TRUE(S_ISLNK(modeOf(dir / "shared" / "run.csv"))) << "the link stays";
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedLink,
                         ::testing::Values(LinkCase{"AnotherUsersInASharedFolder", true, 65533, 65534, false},
                                           LinkCase{"TheSaversOwnInASharedFolder", true, 65533, 0, true},
                                           LinkCase{"TheFolderOwnersInASharedFolder", true, 65534, 65534, true},
                                           LinkCase{"AnotherUsersInAPlainFolder", false, 65533, 65534, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// What saves killed before their end left beside the target: the next save of
// the same target removes the saver's own ones written before this process
// started, and leaves a running save's (it holds its file's lock), a newer one,
// another user's and names of another form.
TEST_F(SafeFiles, StaleTemporariesOfTheTargetAreRemovedByItsNextSave) {
  const timespec longAgo[2] = {{1000, 0}, {1000, 0}};
  auto leftBehind = [&](const std::string& name, bool old) {
    writeAll(dir / name, "half\n");
    if (old) ::utimensat(AT_FDCWD, (dir / name).c_str(), longAgo, 0);
  };
  leftBehind(".t.csv.Ab12Cd", true);
  leftBehind(".t.csv.zzzzzz", true);
  leftBehind(".t.csv.held00", true);
  leftBehind(".t.csv.newer0", false);
  leftBehind(".t.csv.longer7", true);
  leftBehind(".u.csv.Ab12Cd", true);
  const int held = ::open((dir / ".t.csv.held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::vector<std::string> kept = {".t.csv.held00", ".t.csv.longer7", ".t.csv.newer0", ".u.csv.Ab12Cd", "t.csv"};
  if (::geteuid() == 0) {
    leftBehind(".t.csv.other0", true);
    ASSERT_EQ(::chown((dir / ".t.csv.other0").c_str(), 65534, 65534), 0);
    kept.push_back(".t.csv.other0");
  }
  std::sort(kept.begin(), kept.end());
  ASSERT_TRUE(saveFile(dir / "t.csv", "new\n"));
  ::close(held);
  EXPECT_EQ(namesIn(dir), kept);
}

// A size limit (in a child, where it binds alone) or a full tmpfs (as root) stops
// the save part-way: the old file stays whole and no temporary is left.
TEST_F(SafeFiles, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  writeAll(dir / "keep.csv", "old content\n");
  const std::string big(300000, 'x');
  pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{100000, 100000};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    bool saved = saveFile(dir / "keep.csv", big);
    std::_Exit(!saved && errno == EFBIG ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports the size limit";
  EXPECT_EQ(readAll(dir / "keep.csv"), "old content\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"keep.csv"});

  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  fs::create_directories(dir / "full");
  if (::mount("tmpfs", (dir / "full").c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs";
  writeAll(dir / "full" / "keep.csv", "old content\n");
  EXPECT_FALSE(saveFile(dir / "full" / "keep.csv", big));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(readAll(dir / "full" / "keep.csv"), "old content\n");
  EXPECT_EQ(namesIn(dir / "full"), std::vector<std::string>{"keep.csv"});
  ::umount((dir / "full").c_str());
}

}  // namespace
}  // namespace kalvo
