#include "io/safe_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/data_file.h"

namespace kalvo {

namespace {

constexpr size_t kPiece = 64 * 1024;
constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path's links

// The process's umask, read without changing it (umask() would, for a moment,
// for every thread): Linux shows it in /proc/self/status.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
  return 022;
}

// The kernel's protected_symlinks rule: a link in a sticky folder that anyone
// may write is followed only when its owner is the follower or the folder's owner.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkStat) {
  const auto parent = link.parent_path().empty() ? std::filesystem::path(".") : link.parent_path();
  struct stat folder {};
  if (::stat(parent.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

// When this process started, from its start in clock ticks after boot
// (/proc/self/stat, field 22) and the boot time (/proc/stat, btime); 0 when
// unknown, which removes nothing.
double processStart() {
  static const double start = [] {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name = text.rfind(')');
    if (name == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(name + 2));
    std::string field;
    for (int k = 3; k < 22 && (fields >> field); ++k) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return 0.0;
    std::ifstream all("/proc/stat");
    for (std::string line; std::getline(all, line);)
      if (line.starts_with("btime "))
        return std::strtod(line.c_str() + 6, nullptr) +
               static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return 0.0;
  }();
  return start;
}

bool mkstempSuffix(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes the new files of saves of `target` that were killed: ".NAME.XXXXXX"
// beside it, the saver's own, last written before this process started, and
// not held (a save still running holds its new file's flock).
void removeStaleTemporaries(const std::filesystem::path& target) {
  const double start = processStart();
  if (start <= 0) return;
  const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  const std::string prefix = "." + target.filename().string() + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (!name.starts_with(prefix) || !mkstempSuffix(name.substr(prefix.size()))) continue;
    const auto path = folder / std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    const double written = static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
    if (written >= start) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

std::filesystem::path followLinks(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {  // kMaxLinks links followed, then the file itself
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    // A link to a pipe, a socket or a device (/dev/stdout, /proc/self/fd/1 into
    // a pipe: its text "pipe:[…]" names no file) is written through as it is.
    struct stat to {};
    if (::stat(p.c_str(), &to) == 0 && !S_ISREG(to.st_mode) && !S_ISDIR(to.st_mode)) return p;
    if (!mayFollow(p, st)) {
      errno = EACCES;
      return {};
    }
    char link[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), link, sizeof link);
    if (n < 0 || n == static_cast<ssize_t>(sizeof link)) return {};
    std::filesystem::path next(std::string(link, static_cast<size_t>(n)));
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  errno = ELOOP;
  return {};
}

std::optional<std::filesystem::path> overwrittenInput(const std::filesystem::path& output,
                                                      const std::vector<std::filesystem::path>& inputs) {
  struct stat out {};
  if (isStandardStream(output) ? ::fstat(STDOUT_FILENO, &out) != 0 : ::stat(output.c_str(), &out) != 0)
    return std::nullopt;  // a new file is no input
  if (!S_ISREG(out.st_mode)) return std::nullopt;
  for (const auto& input : inputs) {
    struct stat in {};
    if (isStandardStream(input) ? ::fstat(STDIN_FILENO, &in) == 0 : ::stat(input.c_str(), &in) == 0)
      if (in.st_dev == out.st_dev && in.st_ino == out.st_ino) return input;
  }
  return std::nullopt;
}

SafeFile::~SafeFile() { discard(); }

bool SafeFile::fail(int error) {
  if (!m_failed) m_error = error;
  m_failed = true;
  return false;
}

void SafeFile::discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
}

bool SafeFile::open(const std::filesystem::path& target) {
  if (isStandardStream(target)) {
    m_inPlace = true;
    m_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    return m_fd >= 0 || fail(errno);
  }
  errno = 0;
  m_target = followLinks(target);
  if (m_target.empty()) return fail(errno != 0 ? errno : ELOOP);
  struct stat st {};
  bool exists = ::stat(m_target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return fail(errno);
  if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    // O_NONBLOCK: a FIFO nobody reads is refused (ENXIO) instead of waited for.
    m_inPlace = true;
    m_fd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) return fail(errno);
    (void)::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    return true;
  }
  removeStaleTemporaries(m_target);
  // A file the user may not write stays as it is, as it would with a save in place.
  if (exists && ::access(m_target.c_str(), W_OK) != 0) return fail(errno);
  auto folder = m_target.parent_path();
  std::string name =
      ((folder.empty() ? std::filesystem::path(".") : folder) / ("." + m_target.filename().string() + ".XXXXXX"))
          .string();
  m_fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (m_fd < 0) return fail(errno);
  m_temporary = name;
  (void)::flock(m_fd, LOCK_EX);  // a new file, ours alone: taken at once
  // mkstemp makes the file 0600; it gets the old file's mode and owner, or what a
  // newly created file would get.
  if (exists) {
    // Only root may give the file another owner; otherwise it stays the saver's.
    if (::fchown(m_fd, st.st_uid, st.st_gid) != 0) { /* not a failure of the save */
    }
    if (::fchmod(m_fd, st.st_mode & 07777) != 0) return fail(errno);
  } else if (::fchmod(m_fd, 0666 & ~currentUmask()) != 0) {
    return fail(errno);
  }
  return true;
}

bool SafeFile::flush() {
  if (m_failed || m_fd < 0) return m_failed ? false : fail(EBADF);
  errno = 0;
  bool ok = WriteRest(m_fd, m_buffer);
  const int error = errno != 0 ? errno : EIO;  // a write that took nothing
  m_buffer.clear();
  return ok || fail(error);
}

bool SafeFile::write(std::string_view bytes) {
  if (m_failed) return false;
  m_buffer.append(bytes);
  return m_buffer.size() < kPiece || flush();
}

bool SafeFile::restart() {
  if (m_failed) return false;
  if (m_inPlace) return true;  // what went into a pipe cannot be taken back
  m_buffer.clear();
  if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) return fail(errno);
  return true;
}

bool SafeFile::commit() {
  if (!flush()) {
    discard();
    return false;
  }
  bool synced = m_inPlace || ::fsync(m_fd) == 0 || errno == EINVAL;
  if (!synced) fail(errno);
  int fd = std::exchange(m_fd, -1);
  if (::close(fd) != 0 && !m_failed) fail(errno);
  if (!m_failed && !m_inPlace && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) fail(errno);
  if (!m_failed) m_temporary.clear();
  discard();
  return !m_failed;
}

bool saveFile(const std::filesystem::path& target, std::string_view bytes) {
  SafeFile file;
  bool saved = file.open(target) && file.write(bytes) && file.commit();
  if (!saved) errno = file.error();
  return saved;
}

}  // namespace kalvo
