#pragma once
// Data sinks that are no file of their own: the groups of a study's point kept in
// memory, and the groups of logged runs only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/data_sink.h"

namespace kalvo {

// A point's groups that outgrew memory, in an unnamed file of their own (gone
// with the last copy of its handle).
class SpilledData {
 public:
  SpilledData() = default;
  SpilledData(int fd, uint64_t size);
  explicit operator bool() const { return m_file != nullptr; }
  int fd() const { return m_file ? m_file->fd : -1; }
  uint64_t size() const { return m_size; }
  void grew(uint64_t bytes) { m_size += bytes; }

 private:
  struct File {
    explicit File(int descriptor) : fd(descriptor) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();
    int fd;
  };
  std::shared_ptr<const File> m_file;
  uint64_t m_size = 0;
};

// The groups collected, byte for byte as the file would receive them: a point of
// a study, whose groups are written out later in combination order. Given a
// folder, the groups go on into an unnamed file there once they pass spillAt
// bytes, so that a run that records millions of steps holds no more than that
// in memory; without one, all stay in memory. The file's groups come first,
// then those still in memory.
class DataBuffer final : public DataSink {
 public:
  static constexpr size_t kSpillBytes = size_t{1} << 20;
  explicit DataBuffer(std::filesystem::path spillFolder = {}, size_t spillAt = kSpillBytes)
      : m_folder(std::move(spillFolder)), m_spillAt(spillAt) {}
  DataAppendResult append(std::string_view lines, DataGroup) override;
  // The groups held in memory: all of them, or those after the file's.
  std::string take() { return std::exchange(m_data, {}); }
  // The file the first groups went on into, when they did.
  SpilledData takeSpill() { return std::exchange(m_spill, {}); }

 private:
  static constexpr size_t kSpillPiece = size_t{64} << 10;
  bool flushSpill();

  std::filesystem::path m_folder;
  size_t m_spillAt;
  std::string m_data;
  SpilledData m_spill;
};

// Passes on the groups of logged runs only: the header of a start while "File"
// is off is left out, so that a run nobody asked to log leaves no data file
// (kalvo-batch without --data-dir).
class LoggedRunsOnly final : public DataSink {
 public:
  explicit LoggedRunsOnly(DataSink& to) : m_to(to) {}
  DataAppendResult append(std::string_view lines, DataGroup group) override {
    if (group == DataGroup::UnloggedStart) return {};
    return m_to.append(lines, group);
  }

 private:
  DataSink& m_to;
};

}  // namespace kalvo
