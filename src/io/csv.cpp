/*
 * Builds CSV lines and headings as text and writes them to a file through a memory buffer. CsvFile
 * collects text in m_text, and pass() moves it on to m_file. A failed write stays noted in
 * m_failed until the next open(), so close() still returns false.
 */
#include "io/csv.h"

#include <atomic>

#include "io/english_texts.h"

namespace kalvo {

CsvFormat csvFormatFor(NumberFormat fmt) { return {fmt, fmt.decimal == ',' ? ';' : ','}; }

std::string csvCell(std::string_view text, char separator) {
  // The closing '\0' only ends the set for find_first_of; it is not searched for.
  const char special[] = {'"', '\r', '\n', separator, '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string q = "\"";
  // For example, a"b becomes "a""b".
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

namespace {
std::atomic<CsvHeadings> headingsInUse{CsvHeadings::Russian};
}  // namespace

void setCsvHeadings(CsvHeadings headings) { headingsInUse = headings; }
CsvHeadings csvHeadings() { return headingsInUse; }

std::string csvHeading(std::string_view readable, std::string_view machine) {
  const CsvHeadings headings = headingsInUse;
  if (headings == CsvHeadings::Names || readable == machine) return std::string(machine);
  const std::string shown = headings == CsvHeadings::English ? englishText(readable) : std::string(readable);
  // The translation can equal the machine name even where the Russian wording did not.
  if (shown == machine) return std::string(machine);
  return shown + " [" + std::string(machine) + "]";
}

bool CsvFile::open(const std::filesystem::path& path) {
  m_text.str({});
  m_marked = false;
  m_failed = !m_file.open(path);
  return !m_failed;
}

std::ostream& CsvFile::body() {
  if (!m_marked) {
    m_marked = true;
    m_text << kUtf8Bom;
  }
  return m_text;
}

// A long trace goes to the file in pieces of about 64 KB, not held whole.
void CsvFile::write(std::string_view text) {
  body() << text;
  // Emptying m_text resets tellp(), so this measures only what is still waiting.
  if (m_text.tellp() >= (1 << 16)) pass();
}

void CsvFile::pass() {
  // The write stands first so that it is tried even after an earlier failure, which is kept.
  m_failed = !m_file.write(m_text.str()) || m_failed;
  m_text.str({});
}

void CsvFile::restart() {
  m_text.str({});
  m_marked = false;
  m_failed = !m_file.restart() || m_failed;
}

bool CsvFile::close() {
  pass();
  return m_file.commit() && !m_failed;
}

}  // namespace kalvo
