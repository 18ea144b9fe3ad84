#include "io/data_file.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/printable.h"

namespace kalvo {

namespace {

// One write call for the whole group, so that a crash or a kill between calls can
// never leave half of it. A short write is not retried: the rest would meet the
// same full disk or size limit (or, with SIGXFSZ at its default, end the process
// with the half group in the file); the group is cut off instead.
bool writeOnce(int fd, std::string_view bytes) {
  for (;;) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(bytes.size());
  }
}

// The end of the last CR LF in the first size bytes, 0 when there is none;
// -1 when the file cannot be read. Read backwards in pieces: the torn part is at
// most one line group.
off_t wholeLinesEnd(int fd, off_t size) {
  char piece[4096];
  char after = '\0';  // the byte just past the piece
  for (off_t end = size; end > 0;) {
    off_t from = end > static_cast<off_t>(sizeof piece) ? end - static_cast<off_t>(sizeof piece) : 0;
    ssize_t n = ::pread(fd, piece, static_cast<size_t>(end - from), from);
    if (n != end - from) return -1;
    for (off_t k = n - 1; k >= 0; --k) {
      char next = k + 1 < n ? piece[k + 1] : after;
      if (piece[k] == '\r' && next == '\n' && from + k + 2 <= size) return from + k + 2;
    }
    after = piece[0];
    end = from;
  }
  return 0;
}

void cutBack(int fd, off_t size) {
  [[maybe_unused]] int cut = ::ftruncate(fd, size);  // as before: its result is not looked at
  (void)::lseek(fd, size, SEEK_SET);
}

}  // namespace

// A pipe or a terminal (kalvo-batch's output) returns a short count only when a
// signal interrupted the write after part of it went through; the rest follows,
// so the reader never sees half a line.
bool WriteRest(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool WriteWhole(int fd, std::string_view bytes) {
  if (bytes.empty()) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return WriteRest(fd, bytes);
  int flags = ::fcntl(fd, F_GETFL);
  off_t before = flags >= 0 && (flags & O_APPEND) ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
  if (writeOnce(fd, bytes)) return true;
  if (before >= 0) cutBack(fd, before);
  return false;
}

int OpenDataFile(const std::filesystem::path& path) {
  // Read too, for the look at its last line; a file the user may only write is
  // still written.
  constexpr int kFlags = O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags, 0666);
  return fd;
}

DataFileLock::DataFileLock(int fd) : m_fd(fd) {
  // A file system without locks (some network ones) still takes the write.
  while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

DataFileLock::~DataFileLock() { (void)::flock(m_fd, LOCK_UN); }

off_t CutTornTail(int fd, const std::filesystem::path& shown) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode) || st.st_size == 0) return st.st_size;
  off_t whole = wholeLinesEnd(fd, st.st_size);
  if (whole < 0) return st.st_size;  // opened for writing only: taken as it is
  if (whole == st.st_size) return whole;
  if (::ftruncate(fd, whole) != 0) return -1;
  std::fprintf(stderr,
               "kalvo: %s did not end in a whole line (a writer was stopped in the middle); "
               "its last %lld bytes were cut off\n",
               printable(shown.string()).c_str(), static_cast<long long>(st.st_size - whole));
  return whole;
}

bool AppendLocked(int fd, std::string_view bytes, const std::filesystem::path& shown, off_t* before) {
  DataFileLock lock(fd);
  off_t size = CutTornTail(fd, shown);
  if (before) *before = size;
  if (size < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return WriteWhole(fd, bytes);
  if (bytes.empty() || writeOnce(fd, bytes)) return true;
  cutBack(fd, size);
  return false;
}

DataAppend AppendWhole(const std::filesystem::path& path, std::string_view bytes) {
  int fd = OpenDataFile(path);
  if (fd < 0) return DataAppend::CannotOpen;
  off_t before = -1;
  bool written = AppendLocked(fd, bytes, path, &before);
  if (::close(fd) != 0 && written) {
    // A late error (network file systems report some at close): the group may be
    // only partly stored, so the file goes back to its size before — unless
    // another writer has appended since.
    int again = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (again >= 0) {
      DataFileLock lock(again);
      struct stat st {};
      if (before >= 0 && ::fstat(again, &st) == 0 && st.st_size == before + static_cast<off_t>(bytes.size()))
        cutBack(again, before);
      ::close(again);
    }
    written = false;
  }
  return written ? DataAppend::Written : DataAppend::CannotWrite;
}

DataAppendResult DataFileSink::append(std::string_view lines, DataGroup) {
  errno = 0;
  const DataAppend outcome = AppendWhole(m_file, lines);
  const int error = errno;
  if (outcome == DataAppend::Written) return {};
  return {outcome, m_file, error};
}

bool HeldDataFile::append(std::string_view groups) {
  if (m_fd < 0 && (m_fd = OpenDataFile(m_file)) < 0) return false;
  return AppendLocked(m_fd, groups, m_file);
}

bool HeldDataFile::close() {
  int fd = std::exchange(m_fd, -1);
  return fd < 0 || ::close(fd) == 0;
}

}  // namespace kalvo
