#include "io/safe_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include <fcntl.h>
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

}  // namespace

std::filesystem::path followLinks(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char link[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), link, sizeof link);
    if (n < 0 || n == static_cast<ssize_t>(sizeof link)) return {};
    std::filesystem::path to(std::string(link, static_cast<size_t>(n)));
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return {};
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
  m_target = followLinks(target);
  if (m_target.empty()) return fail(ELOOP);
  struct stat st {};
  bool exists = ::stat(m_target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return fail(errno);
  if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    m_inPlace = true;
    m_fd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return m_fd >= 0 || fail(errno);
  }
  // A file the user may not write stays as it is, as it would with a save in place.
  if (exists && ::access(m_target.c_str(), W_OK) != 0) return fail(errno);
  auto folder = m_target.parent_path();
  std::string name =
      ((folder.empty() ? std::filesystem::path(".") : folder) / ("." + m_target.filename().string() + ".XXXXXX"))
          .string();
  m_fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (m_fd < 0) return fail(errno);
  m_temporary = name;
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
