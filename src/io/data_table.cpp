#include "io/data_table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvo {

namespace {

struct Item {
  const char* label;
  const char* unit;
};
constexpr std::array<Item, 9> kHeaderItems = {{{"m1", "кг"},
                                               {"m2", "кг"},
                                               {"q1", "кл"},
                                               {"q2", "кл"},
                                               {"Xn", "м"},
                                               {"Yn", "м"},
                                               {"VXn", "м/с"},
                                               {"VYn", "м/с"},
                                               {"Rz", "м"}}};
constexpr std::array<Item, 2> kTimeItems = {{{"T", "с"}, {"i", ""}}};
constexpr std::array<Item, 8> kStateItems = {
    {{"X", "м"}, {"Y", "м"}, {"VX", "м/с"}, {"VY", "м/с"}, {"FX", "н"}, {"FY", "н"}, {"E0", "дж"}, {"E", "дж"}}};

// The values of a line "A= 1    B= 2" whose labels are exactly those given, the
// decimal separator made the table's; nothing for another line.
template <size_t N>
std::optional<std::vector<std::string>> lineValues(const std::string& line, const std::array<Item, N>& items,
                                                   char decimal) {
  std::vector<std::string> values;
  size_t at = 0;
  for (size_t k = 0; k < N; ++k) {
    // From the second item on, the four blanks belong to the label: a value ends at its first
    // blank, so the next match starts exactly there.
    const std::string label = std::string(k ? "    " : "") + items[k].label + "= ";
    // The position never exceeds the line's length, so compare() cannot throw; a line that is too
    // short simply differs.
    if (line.compare(at, label.size(), label) != 0) return std::nullopt;
    at += label.size();
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    std::string v = line.substr(at, end - at);
    if (v.empty()) return std::nullopt;
    // Values stay text, so no digits are lost: with a decimal comma 5.9742E24 becomes 5,9742E24.
    for (char& c : v)
      if (c == '.' || c == ',') c = decimal;
    values.push_back(std::move(v));
    at = end;
  }
  // Anything after the last value, even a blank, makes the line another form.
  if (at != line.size()) return std::nullopt;
  return values;
}

template <size_t N>
void addHeadings(std::vector<std::string>& head, const std::array<Item, N>& items) {
  // Without a unit both names are equal and csvHeading gives just "i"; with one, "T, с [T]".
  for (const Item& i : items)
    head.push_back(csvHeading(*i.unit ? std::string(i.label) + ", " + i.unit : std::string(i.label), i.label));
}

// The lines of a data file, read from its descriptor. A line longer than any the
// program writes (a header is about 300 bytes) is not read whole: it belongs to no
// form, and a file without line ends (a disk image, a core file) is refused at
// its first line instead of being taken into memory whole.
class LineReader {
 public:
  static constexpr size_t kMaxLine = 4096;
  explicit LineReader(int fd) : m_fd(fd) {}
  // The next line without its CR LF; false at the end or on a read error (bad()).
  // A line beyond kMaxLine sets tooLong, and the rest of it is skipped. ended()
  // tells whether it ended in a line end (a torn last line does not).
  bool next(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    m_ended = false;
    bool any = false;
    for (;;) {
      if (m_at == m_end && !fill()) break;
      any = true;
      const char* from = m_buffer.data() + m_at;
      const char* nl = static_cast<const char*>(std::memchr(from, '\n', m_end - m_at));
      const size_t n = nl ? static_cast<size_t>(nl - from) : m_end - m_at;
      if (!tooLong && line.size() + n > kMaxLine) {
        tooLong = true;
        line.clear();
      }
      if (!tooLong) line.append(from, n);
      m_at += n + (nl ? 1 : 0);
      if (nl) {
        m_ended = true;
        break;
      }
    }
    m_ended = m_ended && line.ends_with('\r');
    if (line.ends_with('\r')) line.pop_back();
    return any && !m_bad;
  }
  bool bad() const { return m_bad; }
  bool ended() const { return m_ended; }

 private:
  bool fill() {
    if (m_bad) return false;
    ssize_t got;
    do got = ::read(m_fd, m_buffer.data(), m_buffer.size());
    while (got < 0 && errno == EINTR);
    m_bad = got < 0;
    m_at = 0;
    m_end = got > 0 ? static_cast<size_t>(got) : 0;
    return got > 0;
  }

  int m_fd;
  std::array<char, 65536> m_buffer{};
  size_t m_at = 0, m_end = 0;
  bool m_bad = false;
  bool m_ended = false;
};

// The data file opened for reading, or -1. Only a regular file is taken (notFile
// set otherwise): reading a device such as /dev/zero never ends, and opening a
// FIFO would wait for a writer. A folder keeps its old refusal.
int openForReading(const std::filesystem::path& data, bool& notFile) {
  notFile = false;
  if (isStandardStream(data)) return ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  struct stat st {};
  if (::stat(data.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    notFile = !S_ISDIR(st.st_mode);
    return -1;
  }
  // O_NONBLOCK: what is opened may have been swapped for a FIFO since; fstat tells.
  const int fd = ::open(data.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    notFile = true;
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the table goes to a file that is replaced at the end (a new or regular
// one), not to a pipe or a device that takes its rows as they come.
bool replacedAtEnd(const std::filesystem::path& out) {
  if (isStandardStream(out)) return false;
  const auto target = followLinks(out);
  struct stat st {};
  return target.empty() || ::stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// Whether a last line without its line end can be the start of a group a writer
// was stopped in: it begins as a header, a record's time line or its state line
// would. Anything else (a file that has no line ends at all) is no data file.
bool tornStart(const std::string& line, bool tooLong) {
  if (tooLong) return false;
  for (std::string_view form : {"m1= ", "T= ", "X= "})
    if (std::string_view(line).substr(0, form.size()) == form.substr(0, std::min(form.size(), line.size())))
      return true;
  return false;
}

struct FdCloser {
  int fd;
  ~FdCloser() { ::close(fd); }
};

}  // namespace

std::optional<std::string> writeDataTable(const std::filesystem::path& data, const std::filesystem::path& out,
                                          CsvFormat fmt, const std::function<bool()>& cancelled, std::string* torn) {
  if (overwrittenInput(out, {data})) return out.string() + ": is the data file read; give another file name";
  bool notFile = false;
  const int fd = openForReading(data, notFile);
  if (fd < 0) return data.string() + (notFile ? ": cannot be read (not a file)" : ": cannot be read");
  FdCloser closer{fd};
  LineReader in(fd);
  const bool toFile = replacedAtEnd(out);
  CsvFile csv;
  if (!csv.open(out)) return out.string() + ": cannot be written";
  // A refused file leaves no half table behind: the new file is not kept (CsvFile).
  std::vector<std::string> head = {csvHeading("прогон", "run")};
  addHeadings(head, kHeaderItems);
  addHeadings(head, kTimeItems);
  addHeadings(head, kStateItems);
  csv.write(csvLine(head, fmt.separator));

  const char decimal = fmt.number.decimal;
  std::vector<std::string> header(kHeaderItems.size());
  long run = 0, number = 0;
  std::string line, state;
  bool tooLong = false;
  // The torn group a stopped writer left at the end: what is read of it is left out.
  auto tornAt = [&](long from) {
    if (torn)
      *torn = data.string() + ": from line " + std::to_string(from) +
              " on a record cut off when its writer was stopped; left out";
  };
  while (in.next(line, tooLong)) {
    // The table stays unwritten, or, into a pipe, ends after a whole row.
    if (cancelled && cancelled())
      return toFile ? "interrupted; nothing was written" : "interrupted; only whole rows were written";
    ++number;
    if (!in.ended() && tornStart(line, tooLong)) {
      tornAt(number);
      break;
    }
    if (auto h = tooLong ? std::nullopt : lineValues(line, kHeaderItems, decimal)) {
      header = std::move(*h);
      ++run;
      continue;
    }
    auto time = tooLong ? std::nullopt : lineValues(line, kTimeItems, decimal);
    if (!time) return (data.string() + ": line " + std::to_string(number) + " is not a line of a data file");
    ++number;
    const bool more = in.next(state, tooLong);
    if (!in.bad() && (!more || (!in.ended() && tornStart(state, tooLong)))) {
      tornAt(number - 1);
      break;
    }
    auto values = more && !tooLong ? lineValues(state, kStateItems, decimal) : std::nullopt;
    if (!values)
      return (data.string() + ": line " + std::to_string(number) + " should hold the state of the record above it");
    std::vector<std::string> row = {std::to_string(run)};
    row.insert(row.end(), header.begin(), header.end());
    row.insert(row.end(), time->begin(), time->end());
    row.insert(row.end(), values->begin(), values->end());
    csv.write(csvLine(row, fmt.separator));
  }
  if (in.bad()) return (data.string() + ": cannot be read");
  if (!csv.close()) return out.string() + ": cannot be written";
  return std::nullopt;
}

}  // namespace kalvo
