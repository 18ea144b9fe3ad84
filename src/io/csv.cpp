#include "io/csv.h"

namespace kalvo {

CsvFormat csvFormatFor(NumberFormat fmt) { return {fmt, fmt.decimal == ',' ? ';' : ','}; }

std::string csvCell(std::string_view text, char separator) {
  const char special[] = {'"', '\r', '\n', separator, '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string q = "\"";
  for (char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::string csvLine(const std::vector<std::string>& cells, char separator) {
  std::string line;
  for (size_t k = 0; k < cells.size(); ++k) {
    if (k) line += separator;
    line += csvCell(cells[k], separator);
  }
  line += kCsvLineEnd;
  return line;
}

std::string csvHeading(std::string_view readable, std::string_view machine) {
  if (readable == machine) return std::string(machine);
  return std::string(readable) + " [" + std::string(machine) + "]";
}

bool CsvFile::open(const std::filesystem::path& path) {
  m_out.open(path, std::ios::binary | std::ios::trunc);
  m_failed = !m_out;
  m_marked = false;
  return !m_failed;
}

std::ostream& CsvFile::body() {
  if (!m_marked) {
    m_marked = true;
    m_out << kUtf8Bom;
  }
  return m_out;
}

void CsvFile::write(std::string_view text) { body() << text; }

bool CsvFile::close() {
  m_out.close();
  return !m_failed && !m_out.fail();
}

}  // namespace kalvo
