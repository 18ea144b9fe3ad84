#include "io/data_file.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "core/printable.h"
#include "io/data_sinks.h"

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

// The start of the line that ends at `end` (just past its CR LF): the end of
// the CR LF before it, 0 when there is none; -1 when the file cannot be read.
off_t lineStart(int fd, off_t end) { return end >= 2 ? wholeLinesEnd(fd, end - 2) : 0; }

// The end of the last whole group in the first size bytes: after the last CR LF,
// and before a last line that opens a step record without its state line.
off_t wholeGroupsEnd(int fd, off_t size) {
  const off_t whole = wholeLinesEnd(fd, size);
  if (whole <= 0) return whole;
  const off_t start = lineStart(fd, whole);
  if (start < 0) return -1;
  char head[3] = {};
  if (whole - start < 3) return whole;
  if (::pread(fd, head, sizeof head, start) != static_cast<ssize_t>(sizeof head)) return -1;
  return std::string_view(head, sizeof head) == "T= " ? start : whole;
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

bool NotARegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
}

int OpenDataFile(const std::filesystem::path& path) {
  if (NotARegularFile(path)) {
    errno = kNotADataFile;
    return -1;
  }
  // Read too, for the look at its last line; a file the user may only write is
  // still written. O_NONBLOCK: what is opened may have been swapped for a FIFO
  // since the look; fstat tells.
  constexpr int kFlags = O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags, 0666);
  if (fd < 0) return fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = kNotADataFile;
    return -1;
  }
  (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// The run's lock: an OFD lock of the whole file, so that it is the open file's
// (a process may hold the file twice) and independent of the groups' flock.
// Exclusive for a run, shared for a writer of one group. True when taken; else
// `conflict` says whether the lock in the way is a run's (exclusive).
bool runLock(int fd, bool exclusive, bool& conflict) {
  conflict = false;
#if defined(F_OFD_SETLK)
  struct flock l {};
  l.l_type = exclusive ? F_WRLCK : F_RDLCK;
  l.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return true;  // a file system without locks still takes the writes
    struct flock in {};
    in.l_type = F_WRLCK;
    in.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &in) != 0) return true;
    if (in.l_type == F_UNLCK) continue;  // let go meanwhile
    conflict = in.l_type == F_WRLCK;
    return false;
  }
#else
  (void)fd;
  (void)exclusive;
  return true;
#endif
}

// The process holding the file for its run: one whose open file of it shows an
// exclusive OFD lock in /proc/PID/fdinfo ("lock:\t1: OFDLCK ADVISORY  WRITE …").
DataFileHolder runHolder(int fd) {
  DataFileHolder holder;
  struct stat file {};
  if (::fstat(fd, &file) != 0) return holder;
  std::error_code ec;
  for (const auto& process : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string pid = process.path().filename().string();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code fdError;
    for (const auto& open : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
      struct stat st {};
      if (::stat(open.path().c_str(), &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino) continue;
      std::ifstream info(process.path() / "fdinfo" / open.path().filename());
      for (std::string line; std::getline(info, line);) {
        if (line.find("OFDLCK") == std::string::npos || line.find("WRITE") == std::string::npos) continue;
        holder.pid = static_cast<pid_t>(std::atol(pid.c_str()));
        std::ifstream comm(process.path() / "comm");
        std::getline(comm, holder.program);
        return holder;
      }
    }
  }
  return holder;
}

}  // namespace

DataFileLock::DataFileLock(int fd) : m_fd(fd) {
  // A file system without locks (some network ones) still takes the write.
  while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

DataFileLock::~DataFileLock() { (void)::flock(m_fd, LOCK_UN); }

std::string describeHolder(const DataFileHolder& holder) {
  if (holder.pid <= 0) return "another process";
  return "process " + std::to_string(holder.pid) + (holder.program.empty() ? "" : " (" + holder.program + ")");
}

bool DataFileHold::take(bool exclusive, HoldWait wait, const std::function<bool()>& cancelled) {
  m_busy = false;
  m_holder = {};
  m_exclusive = exclusive;
  if (m_fd < 0 && (m_fd = OpenDataFile(m_file)) < 0) return false;
  // A writer of one group shares the lock: only a run that holds the file for
  // itself keeps it out. A run finds at most writers of one group, which let go
  // at once: it tries again until they have, or a run holds the file.
  for (;;) {
    bool run = false;
    if (runLock(m_fd, exclusive, run)) return true;
    if (!run) {
      sched_yield();
      continue;
    }
    if (wait == HoldWait::No || (cancelled && cancelled())) {
      m_busy = true;
      m_holder = runHolder(m_fd);
      release();
      return false;
    }
    // Waiting for the other run to end: a look every tenth of a second.
    timespec tenth{0, 100000000};
    ::nanosleep(&tenth, nullptr);
  }
}

bool DataFileHold::append(std::string_view groups, off_t* before) {
  if (m_fd < 0) return false;
  struct stat named {
  }, held{};
  const bool same = ::lstat(m_file.c_str(), &named) == 0 && ::fstat(m_fd, &held) == 0 && named.st_dev == held.st_dev &&
                    named.st_ino == held.st_ino;
  if (!same) {
    release();
    if (!take(m_exclusive)) return false;
  }
  return AppendLocked(m_fd, groups, m_file, before);
}

bool DataFileHold::release() {
  const int fd = std::exchange(m_fd, -1);
  return fd < 0 || ::close(fd) == 0;  // the run's lock goes with the descriptor
}

off_t CutTornTail(int fd, const std::filesystem::path& shown) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode) || st.st_size == 0) return st.st_size;
  off_t whole = wholeGroupsEnd(fd, st.st_size);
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

// One group of a run that holds the file, or of one that only writes its header:
// appended, and for the latter closed again at once, with the late error of a
// close taken back as AppendWhole does.
DataAppendResult DataFileSink::appendOnce(std::string_view lines) {
  errno = 0;
  off_t before = -1;
  bool written = m_hold.append(lines, &before);
  int error = errno;
  if (written && !m_hold.release()) {
    error = errno;
    int again = ::open(path().c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (again >= 0) {
      DataFileLock lock(again);
      struct stat st {};
      if (before >= 0 && ::fstat(again, &st) == 0 && S_ISREG(st.st_mode) &&
          st.st_size == before + static_cast<off_t>(lines.size()))
        cutBack(again, before);
      ::close(again);
    }
    written = false;
  }
  m_hold.release();
  if (written) return {};
  return {DataAppend::CannotWrite, path(), error};
}

DataAppendResult DataFileSink::append(std::string_view lines, DataGroup group) {
  if (group != DataGroup::StepRecord) {
    // A start ends the run before: its hold is let go.
    m_hold.release();
    m_unlogged = false;
  }
  if (m_unlogged) return {};
  const bool forTheRun = group != DataGroup::UnloggedStart;
  if (!m_hold.held()) {
    errno = 0;
    if (!m_hold.take(forTheRun, m_wait, cancelled)) {
      if (!m_hold.busy()) return {DataAppend::CannotOpen, path(), errno};
      if (m_onBusy) {
        m_unlogged = true;
        m_onBusy(m_hold.holder());
        return {};
      }
      m_refusedBy = m_hold.holder();
      return {DataAppend::CannotWrite, path(), EWOULDBLOCK};
    }
  }
  if (!forTheRun) return appendOnce(lines);
  errno = 0;
  if (m_hold.append(lines)) return {};
  return {DataAppend::CannotWrite, path(), errno};
}

bool HeldDataFile::append(std::string_view groups) {
  if (!m_hold.held() && !m_hold.take(true)) return false;
  return m_hold.append(groups);
}

SpilledData::SpilledData(int fd, uint64_t size) : m_file(std::make_shared<const File>(fd)), m_size(size) {}

SpilledData::File::~File() { ::close(fd); }

namespace {

// An unnamed file in the folder (O_TMPFILE; where the file system has none, one
// made and unlinked at once); -1 with errno when it cannot be made.
int unnamedFile(const std::filesystem::path& folder) {
#if defined(O_TMPFILE)
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string name = (folder / ".kalvo-point.XXXXXX").string();
  int made = ::mkostemp(name.data(), O_CLOEXEC);
  if (made >= 0) ::unlink(name.c_str());
  return made;
}

}  // namespace

DataAppendResult DataBuffer::append(std::string_view lines, DataGroup) {
  if (!m_spill && !m_folder.empty() && m_data.size() + lines.size() > m_spillAt) {
    const int fd = unnamedFile(m_folder);
    if (fd < 0) return {DataAppend::CannotOpen, m_folder, errno};
    SpilledData spill(fd, 0);
    if (!WriteRest(fd, m_data)) return {DataAppend::CannotWrite, m_folder, errno};
    spill.grew(m_data.size());
    m_spill = std::move(spill);
    m_data.clear();
    m_data.shrink_to_fit();
  }
  // Into the file in pieces of about 64 KiB, before the group that would pass
  // that; a piece that cannot be written is cut off again and stays in memory,
  // and the group is refused: what the buffer held before stays as it was.
  if (m_spill && m_data.size() + lines.size() > kSpillPiece && !flushSpill())
    return {DataAppend::CannotWrite, m_folder, errno};
  m_data += lines;
  return {};
}

bool DataBuffer::flushSpill() {
  if (m_data.empty()) return true;
  if (!WriteWhole(m_spill.fd(), m_data)) return false;
  m_spill.grew(m_data.size());
  m_data.clear();
  return true;
}

bool DataFileHold::appendFile(const SpilledData& from, const std::function<void(std::string_view)>& each) {
  if (from.size() == 0) return true;
  if (m_fd < 0) return false;
  DataFileLock lock(m_fd);
  const off_t size = CutTornTail(m_fd, m_file);
  if (size < 0) return false;
  std::string piece(size_t{1} << 20, '\0');
  bool ok = true;
  for (uint64_t at = 0; ok && at < from.size();) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), from.size() - at));
    ok = ::pread(from.fd(), piece.data(), n, static_cast<off_t>(at)) == static_cast<ssize_t>(n) &&
         writeOnce(m_fd, std::string_view(piece.data(), n));
    if (ok && each) each(std::string_view(piece.data(), n));
    at += n;
  }
  if (!ok) cutBack(m_fd, size);
  return ok;
}

}  // namespace kalvo
