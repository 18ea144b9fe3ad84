#pragma once
// Saving a file so that no failure (a full disk, a size limit, an I/O error, a
// kill) leaves the old file destroyed or a half-written one in its place: the
// bytes go to a new file made beside the target under a name no one can plant
// beforehand (mkstemp), every write is checked, the new file is synced and only
// then renamed over the target. A target that is a symbolic link is written
// through to the file it points at, so the link stays; an existing file keeps
// its permissions. A target that cannot be replaced — a device, a pipe
// (/dev/stdout, a FIFO) — is written in place, and "-" is standard output; a
// folder is refused, and so is a FIFO that nobody reads (it would wait).
//
// Links are resolved here, not by the kernel, so the kernel's protected_symlinks
// rule is applied here too: in a sticky folder that anyone may write (/tmp, a
// shared class folder), a link is followed only when it is the saver's own or
// the folder owner's; another user's link is refused (EACCES), as it could point
// the save at any file of the saver's.
//
// A save killed before its end leaves its new file behind (".NAME.XXXXXX"); the
// next save of the same target removes such files when they are the saver's own,
// older than the running process and held by no save still running.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo {

class SafeFile {
 public:
  SafeFile() = default;
  ~SafeFile();  // without commit(): the new file is removed, the target untouched
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Finds the real target and creates the new file, so that a target that cannot
  // be written is found before anything is computed for it. False, with error(),
  // when it cannot.
  bool open(const std::filesystem::path& target);
  // Collected and written in large pieces; false from the first failure on.
  bool write(std::string_view bytes);
  // Empties what was written so far (a new run's trace begins the file anew).
  bool restart();
  // Writes the rest, syncs and replaces the target; false (and the target as it
  // was) on any failure.
  bool commit();
  bool isOpen() const { return m_fd >= 0; }
  // The system's error number of the first failure.
  int error() const { return m_error; }

 private:
  bool flush();
  bool fail(int error);
  void discard();

  std::filesystem::path m_target;  // the file that is replaced: links resolved
  std::filesystem::path m_temporary;
  int m_fd = -1;           // the new file's flock is held on it: the mark of a save still running
  bool m_inPlace = false;  // a device or a pipe, written directly
  bool m_failed = false;
  int m_error = 0;
  std::string m_buffer;
};

// The whole file in one go; false with errno set on failure.
bool saveFile(const std::filesystem::path& target, std::string_view bytes);

// The file a path names once symbolic links are followed (to a file that need
// not exist yet); the path itself when it is no link, or when it names a pipe,
// a socket or a device (/dev/stdout into a pipe). Empty, with errno, for a loop
// of links (ELOOP) or a link that the protected_symlinks rule refuses (EACCES).
std::filesystem::path followLinks(const std::filesystem::path& path);

// "-": standard output for a file written, standard input for one read.
inline bool isStandardStream(const std::filesystem::path& path) { return path == "-"; }

// The first of `inputs` that `output` would overwrite: the same file (device and
// inode, links followed; standard output for "-"); nothing when none is.
std::optional<std::filesystem::path> overwrittenInput(const std::filesystem::path& output,
                                                      const std::vector<std::filesystem::path>& inputs);

}  // namespace kalvo
