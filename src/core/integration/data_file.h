#pragma once
// "kalvo.dat": plain text, only ever appended to, CR LF line ends.
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "core/fault.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Writes bytes at the descriptor's position (its end when opened for appending) in
// one write; when that fails part-way, a regular file is cut back to its size
// before. A pipe or a terminal takes the rest after a part that a signal
// interrupted, so a reader gets whole lines. False on any failure.
bool WriteWhole(int fd, std::string_view bytes);

// Writes every byte, again after a write that a signal cut short, until one
// fails (errno set, or 0 for a write that took nothing). False then.
bool WriteRest(int fd, std::string_view bytes);

// Opens the data file for appending, creating it when missing. A symbolic link is
// not followed: in a shared folder another user could otherwise plant kalvo.dat
// as a link to any file of the writer's. -1 with errno when it cannot.
int OpenDataFile(const std::filesystem::path& path);

// The exclusive lock (flock) of an open data file for as long as it lives, so
// that several writers (two studies, the window and a study) append whole groups
// one after another and a failing one cuts back only its own.
class DataFileLock {
 public:
  explicit DataFileLock(int fd);
  ~DataFileLock();
  DataFileLock(const DataFileLock&) = delete;
  DataFileLock& operator=(const DataFileLock&) = delete;

 private:
  int m_fd;
};

// Under the lock: a regular file that does not end in CR LF (a writer was killed
// in the middle of its write) is cut back to its last whole line, once, and that
// is said on stderr. The file's size afterwards, -1 when it cannot be read.
off_t CutTornTail(int fd, const std::filesystem::path& shown);

// Appends bytes to the data file open at fd under its lock, after cutting a torn
// tail, in one write, cut back to the size before when it fails. A device or a
// pipe is written as it is. before (when given) gets the size before the write.
bool AppendLocked(int fd, std::string_view bytes, const std::filesystem::path& shown, off_t* before = nullptr);

enum class DataAppend { Written, CannotOpen, CannotWrite };

// Opens, appends under the lock and closes. When any part of it fails — a short
// write on a full disk or at a size limit, an I/O error, an error at close — the
// file is cut back to its size before, so it only ever holds whole line groups.
DataAppend AppendWhole(const std::filesystem::path& path, std::string_view bytes);

// A data file that cannot be written: a Fault of kind File that knows the file
// and the system's reason, for a message that tells the user which file and why.
class DataFileFailure : public Fault {
 public:
  DataFileFailure(std::filesystem::path path, int error, const char* what)
      : Fault(FaultKind::File, what), m_path(std::move(path)), m_error(error) {}
  // "Не удаётся записать файл данных PATH: REASON".
  std::string message() const;

 private:
  std::filesystem::path m_path;
  int m_error;
};

// Appends the line group followed by CR LF to the data file, or to the panel's
// buffer when it collects them in memory. A failure is a DataFileFailure; what
// the file held before stays, byte for byte.
void AppendDataLine(const Panel& p, std::string_view lines);

// The header line of a real start: masses, charges, start point and velocity, Rz.
std::string HeaderRecord(const Model& m, NumberFormat fmt);

}  // namespace kalvo
