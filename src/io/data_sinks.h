#pragma once
// Data sinks that are no file of their own: the groups of a study's point kept in
// memory, and the groups of logged runs only.
#include <string>
#include <string_view>
#include <utility>

#include "core/data_sink.h"

namespace kalvo {

// The groups collected in memory, byte for byte as the file would receive them:
// a point of a study, whose groups are written out later in combination order.
class DataBuffer final : public DataSink {
 public:
  DataAppendResult append(std::string_view lines, DataGroup) override {
    m_data += lines;
    return {};
  }
  std::string take() { return std::exchange(m_data, {}); }

 private:
  std::string m_data;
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
