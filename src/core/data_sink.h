#pragma once
// Where the data file's line groups go. The core forms the groups (a start's
// header, a step's record) and hands each to the panel's sink; what becomes of
// them — a file opened, locked and closed again, a file held open, a study's
// point collecting them in memory — is the sink's (src/io).
#include <filesystem>
#include <string_view>

namespace kalvo {

// What a group is to the run that writes it, so that a sink can keep a run's
// groups together or leave out a run that nobody asked to log.
enum class DataGroup {
  LoggedStart,    // the header of a start whose run records its steps ("File" on)
  UnloggedStart,  // the header of a start that records none ("File" off)
  StepRecord,     // the record of a step, written only while "File" is on
};

enum class DataAppend { Written, CannotOpen, CannotWrite };

// How an append went, with what the message about a failure names.
struct DataAppendResult {
  DataAppend outcome = DataAppend::Written;
  std::filesystem::path file;  // the file that could not be written
  int error = 0;               // the system's reason (an errno value), 0 when none is known
};

class DataSink {
 public:
  virtual ~DataSink() = default;
  // Appends one group of whole CR LF lines: all of it or, when it fails, nothing
  // of it, so that what the sink held before stays byte for byte.
  virtual DataAppendResult append(std::string_view lines, DataGroup group) = 0;
};

}  // namespace kalvo
