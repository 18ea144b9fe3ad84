#include "core/integration/data_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/fault.h"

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

void cutBack(int fd, off_t size) {
  (void)::ftruncate(fd, size);
  (void)::lseek(fd, size, SEEK_SET);
}

}  // namespace

bool WriteWhole(int fd, std::string_view bytes) {
  if (bytes.empty()) return true;
  struct stat st {};
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  int flags = ::fcntl(fd, F_GETFL);
  off_t before = flags >= 0 && (flags & O_APPEND) ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
  if (writeOnce(fd, bytes)) return true;
  if (regular && before >= 0) cutBack(fd, before);
  return false;
}

bool AppendWholeAt(int fd, std::string_view bytes, off_t& size) {
  if (bytes.empty()) return true;
  if (writeOnce(fd, bytes)) {
    size += static_cast<off_t>(bytes.size());
    return true;
  }
  cutBack(fd, size);
  return false;
}

DataAppend AppendWhole(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return DataAppend::CannotOpen;
  struct stat st {};
  bool written = ::fstat(fd, &st) == 0 && WriteWhole(fd, bytes);
  if (::close(fd) != 0 && written) {
    // A late error (network file systems report some at close): the group may be
    // only partly stored, so the file goes back to its size before.
    int again = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (again >= 0) {
      cutBack(again, st.st_size);
      ::close(again);
    }
    written = false;
  }
  return written ? DataAppend::Written : DataAppend::CannotWrite;
}

void AppendDataLine(const Panel& p, std::string_view lines) {
  std::string text(lines);
  text += "\r\n";
  if (std::string* buffer = p.dataBuffer()) {
    *buffer += text;
    return;
  }
  const std::filesystem::path path = p.dataFilePath();
  errno = 0;
  switch (AppendWhole(path, text)) {
    case DataAppend::Written: return;
    case DataAppend::CannotOpen: throw DataFileFailure(path, errno, "data file cannot be opened");
    case DataAppend::CannotWrite: throw DataFileFailure(path, errno, "data file cannot be written");
  }
}

// The system's reason in the user's words.
std::string DataFileFailure::message() const {
  const char* reason = "ошибка записи";
  switch (m_error) {
    case EACCES:
    case EPERM: reason = "нет доступа"; break;
    case EROFS: reason = "диск только для чтения"; break;
    case ENOENT:
    case ENOTDIR: reason = "нет такой папки"; break;
    case EISDIR: reason = "на этом месте папка"; break;
    case ENOSPC:
    case EDQUOT: reason = "нет места на диске"; break;
    case EFBIG: reason = "файл слишком велик"; break;
    default: break;
  }
  return "Не удаётся записать файл данных " + m_path.string() + ": " + reason;
}

std::string HeaderRecord(const Model& m, NumberFormat fmt) {
  auto n = [&](Real v) { return formatNumber(v.v, fmt); };
  return "m1= " + n(m.m1) + "    m2= " + n(m.m2) + "    q1= " + n(m.q1) + "    q2= " + n(m.q2) +
         "    Xn= " + n(m.Xn) + "    Yn= " + n(m.Yn) + "    VXn= " + n(m.VXn) + "    VYn= " + n(m.VYn) +
         "    Rz= " + n(m.Rz);
}

}  // namespace kalvo
