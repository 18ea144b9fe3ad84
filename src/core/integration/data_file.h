#pragma once
// "kalvo.dat" as the core writes it: plain text, only ever appended to, CR LF
// line ends. The core forms the line groups and hands them to the panel's data
// sink (core/data_sink.h); where they go is the sink's.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/data_sink.h"
#include "core/fault.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// A data file that cannot be written: a Fault of kind File that knows the file
// and the system's reason, for a message that tells the user which file and why.
class DataFileFailure : public Fault {
 public:
  DataFileFailure(std::filesystem::path path, int error, const char* what)
      : Fault(FaultKind::File, what), m_path(std::move(path)), m_error(error) {}
  // "Не удаётся записать файл данных PATH: REASON".
  Message message() const;

 private:
  std::filesystem::path m_path;
  int m_error;
};

// Appends the line group followed by CR LF to the panel's data sink. A failure
// is a DataFileFailure; what the sink held before stays, byte for byte.
void AppendDataLine(Panel& p, std::string_view lines, DataGroup group);

// The header line of a real start: masses, charges, start point and velocity, Rz.
std::string HeaderRecord(const Model& m, NumberFormat fmt);

}  // namespace kalvo
