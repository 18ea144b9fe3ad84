#pragma once
// "kalvo.dat" on disk: plain text, only ever appended to, CR LF line ends, by
// several writers (the window, single runs, studies, merges), each group whole
// and each run's groups together: a run that logs holds the file for itself
// (DataFileHold) until its logging ends. A writer killed part-way leaves a torn
// last record, which the next one cuts off.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "core/data_sink.h"

namespace kalvo {

class SpilledData;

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
// as a link to any file of the writer's. Only a regular file is taken, and the
// open never waits: a FIFO planted as kalvo.dat would wait for a reader for ever,
// a device would take the records nowhere (errno kNotADataFile). -1 with errno
// when it cannot.
int OpenDataFile(const std::filesystem::path& path);

// errno of a data file that is no regular file (a FIFO, a device, a socket).
inline constexpr int kNotADataFile = ENODEV;

// Whether the path names something other than a regular file (lstat: a link is
// not followed), so that a reader refuses it before opening it.
bool NotARegularFile(const std::filesystem::path& path);

// The exclusive lock (flock) of an open data file for as long as it lives, so
// that several writers append whole groups one after another and a failing one
// cuts back only its own.
class DataFileLock {
 public:
  explicit DataFileLock(int fd);
  ~DataFileLock();
  DataFileLock(const DataFileLock&) = delete;
  DataFileLock& operator=(const DataFileLock&) = delete;

 private:
  int m_fd;
};

// Under the lock: a regular file that does not end in a whole group (a writer was
// killed in the middle of its write) is cut back to the end of its last whole
// group, once, and that is said on stderr. A group is a header line or a two-line
// step record, so a last line that opens a record ("T= …    i= 1") without the
// state line that completes it goes too. The file's size afterwards, -1 when it
// cannot be read.
off_t CutTornTail(int fd, const std::filesystem::path& shown);

// Appends bytes to the data file open at fd under its lock, after cutting a torn
// tail, in one write, cut back to the size before when it fails. A device or a
// pipe is written as it is. before (when given) gets the size before the write.
bool AppendLocked(int fd, std::string_view bytes, const std::filesystem::path& shown, off_t* before = nullptr);

// Opens, appends under the lock and closes. When any part of it fails — a short
// write on a full disk or at a size limit, an I/O error, an error at close — the
// file is cut back to its size before, so it only ever holds whole line groups.
DataAppend AppendWhole(const std::filesystem::path& path, std::string_view bytes);

// The process that holds a data file for its run, as /proc shows its lock; pid 0
// where it is not known (another user's process).
struct DataFileHolder {
  pid_t pid = 0;
  std::string program;  // its name (/proc/PID/comm), empty when not known
};
// "process 4711 (kalvo-batch)", or "another process".
std::string describeHolder(const DataFileHolder& holder);

// Whether a run that finds its data file held waits for it (kalvo-batch --wait).
enum class HoldWait { No, Yes };

// kalvo.dat held by one run for the whole of its logging, so that its records
// stay together: opened once, and the run's lock of the file (an OFD lock, which
// the groups' flock does not see) taken for as long as it is held. A run takes
// it exclusively; a writer of one group (a start's header while "File" is off)
// shares it for that group only, so that it is refused only while a run holds
// the file, never by another single group. Each group goes in under the group
// lock (DataFileLock) after the torn tail is cut, and is cut back when it fails.
class DataFileHold {
 public:
  explicit DataFileHold(std::filesystem::path file) : m_file(std::move(file)) {}
  ~DataFileHold() { release(); }
  DataFileHold(const DataFileHold&) = delete;
  DataFileHold& operator=(const DataFileHold&) = delete;

  // Opens the file (creating it) and takes it: for a run (`exclusive`) or for one
  // group. False when it cannot be opened (errno) or another run holds it
  // (busy(), holder()); with HoldWait::Yes it waits for that run to end instead,
  // until `cancelled` says stop.
  bool take(bool exclusive, HoldWait wait = HoldWait::No, const std::function<bool()>& cancelled = {});
  // Appends whole groups in one write; false, and the file as before, when it
  // fails. before (when given) gets the size before the write. When the path no
  // longer names the file held (it was removed, moved or replaced during the
  // run), the file the path names now is taken in its place.
  bool append(std::string_view groups, off_t* before = nullptr);
  // Appends a point's groups that went on into a file of their own, in pieces
  // (each given to `each`), cut back as a whole when any fails.
  bool appendFile(const SpilledData& from, const std::function<void(std::string_view)>& each = {});
  // Closes the file: false when closing reported an error (a late one of a
  // network file system).
  bool release();
  bool held() const { return m_fd >= 0; }
  int fd() const { return m_fd; }
  bool busy() const { return m_busy; }
  const DataFileHolder& holder() const { return m_holder; }
  const std::filesystem::path& path() const { return m_file; }

 private:
  std::filesystem::path m_file;
  int m_fd = -1;
  bool m_exclusive = false;
  bool m_busy = false;
  DataFileHolder m_holder;
};

// kalvo.dat as a run's data sink. A start's header opens the run: a run that logs
// its steps ("File" on) holds the file from its header to the next start (or
// the sink's end); a run that logs none writes its header and lets the file go.
// When another run holds the file, the start is refused with "cannot write"
// (errno EWOULDBLOCK) and refusedBy() names that run — or, with onBusy set (the
// window), onBusy is told and this run goes unlogged.
class DataFileSink final : public DataSink {
 public:
  explicit DataFileSink(std::filesystem::path file, HoldWait wait = HoldWait::No)
      : m_hold(std::move(file)), m_wait(wait) {}
  DataAppendResult append(std::string_view lines, DataGroup group) override;
  const std::filesystem::path& path() const { return m_hold.path(); }
  // Called when a run finds the file held by another; that run then logs nothing.
  void onBusy(std::function<void(const DataFileHolder&)> told) { m_onBusy = std::move(told); }
  // The run that held the file when a start here was refused for it.
  const std::optional<DataFileHolder>& refusedBy() const { return m_refusedBy; }
  std::function<bool()> cancelled;  // asked while waiting for the file (HoldWait::Yes)

 private:
  DataAppendResult appendOnce(std::string_view lines);

  DataFileHold m_hold;
  HoldWait m_wait;
  bool m_unlogged = false;  // this run found the file held and logs nothing
  std::function<void(const DataFileHolder&)> m_onBusy;
  std::optional<DataFileHolder> m_refusedBy;
};

// kalvo.dat held for a whole study (DataFileHold, exclusive, from its first data
// on or from take()): each batch of whole line groups, those of many finished
// points, appended in one write and cut off again when that fails.
class HeldDataFile {
 public:
  explicit HeldDataFile(std::filesystem::path file) : m_hold(std::move(file)) {}
  HeldDataFile(const HeldDataFile&) = delete;
  HeldDataFile& operator=(const HeldDataFile&) = delete;
  // Takes the file for the study now, before its first data.
  bool take(HoldWait wait = HoldWait::No, const std::function<bool()>& cancelled = {}) {
    return m_hold.held() || m_hold.take(true, wait, cancelled);
  }
  bool append(std::string_view groups);
  bool appendFile(const SpilledData& from, const std::function<void(std::string_view)>& each) {
    return (m_hold.held() || m_hold.take(true)) && m_hold.appendFile(from, each);
  }
  // False when closing reported an error (a late one of a network file system).
  bool close() { return m_hold.release(); }
  bool busy() const { return m_hold.busy(); }
  const DataFileHolder& holder() const { return m_hold.holder(); }
  const std::filesystem::path& path() const { return m_hold.path(); }

 private:
  DataFileHold m_hold;
};

}  // namespace kalvo
