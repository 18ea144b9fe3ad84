#pragma once
// "kalvo.dat" on disk: plain text, only ever appended to, CR LF line ends, by
// several writers at once (the window, single runs, studies, merges), each group
// whole. A writer killed part-way leaves a torn last line, which the next one
// cuts off.
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "core/data_sink.h"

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

// Opens, appends under the lock and closes. When any part of it fails — a short
// write on a full disk or at a size limit, an I/O error, an error at close — the
// file is cut back to its size before, so it only ever holds whole line groups.
DataAppend AppendWhole(const std::filesystem::path& path, std::string_view bytes);

// kalvo.dat as a run's data sink: opened, appended to under its lock and closed
// again for every group (AppendWhole), so that the window, a single run of
// kalvo-batch and the page leave the file to other writers between groups.
class DataFileSink final : public DataSink {
 public:
  explicit DataFileSink(std::filesystem::path file) : m_file(std::move(file)) {}
  DataAppendResult append(std::string_view lines, DataGroup group) override;
  const std::filesystem::path& path() const { return m_file; }

 private:
  std::filesystem::path m_file;
};

// kalvo.dat held open for a whole study (from its first data on): each batch of
// whole line groups, those of many finished points, appended in one write under
// the file's lock and cut off again when that fails.
class HeldDataFile {
 public:
  explicit HeldDataFile(std::filesystem::path file) : m_file(std::move(file)) {}
  ~HeldDataFile() { close(); }
  HeldDataFile(const HeldDataFile&) = delete;
  HeldDataFile& operator=(const HeldDataFile&) = delete;
  bool append(std::string_view groups);
  // False when closing reported an error (a late one of a network file system).
  bool close();
  const std::filesystem::path& path() const { return m_file; }

 private:
  std::filesystem::path m_file;
  int m_fd = -1;
};

}  // namespace kalvo
