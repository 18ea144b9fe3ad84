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
// before. False on any failure.
bool WriteWhole(int fd, std::string_view bytes);
// The same for a writer that knows the size of the regular file it appends to
// (it opened it for appending and is its only writer): no look-up of the size
// before each write. On success size grows by the bytes written.
bool AppendWholeAt(int fd, std::string_view bytes, off_t& size);

enum class DataAppend { Written, CannotOpen, CannotWrite };

// Appends bytes to the file (creating it when missing) in one write. When any part
// of it fails — a short write on a full disk or at a size limit, an I/O error, an
// error at close — the file is cut back to its size before, so it only ever holds
// whole line groups.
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
