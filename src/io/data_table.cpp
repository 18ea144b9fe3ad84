/*
 * Turns the data file into CSV in one pass, holding only the current header and record. Each line
 * is matched against tables of labels: a header line replaces the values carried into the
 * following rows and raises the run number, while a time line must be followed by its state line
 * to make a row. Headings and rows take their columns from the same tables in the same order. A
 * refusal returns before close(), so the output is never committed.
 */
#include "io/data_table.h"

#include <array>
#include <fstream>
#include <vector>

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

bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (line.ends_with('\r')) line.pop_back();
  return true;
}

}  // namespace

std::optional<std::string> writeDataTable(const std::filesystem::path& data, const std::filesystem::path& out,
                                          CsvFormat fmt) {
  std::ifstream in(data, std::ios::binary);
  std::error_code ec;
  // Opening a directory as a stream can succeed on Linux, so it is asked about separately.
  if (!in || std::filesystem::is_directory(data, ec)) return data.string() + ": cannot be read";
  CsvFile csv;
  if (!csv.open(out)) return out.string() + ": cannot be written";
  // A refused file leaves no half table behind: the new file is not kept (CsvFile).
  std::vector<std::string> head = {csvHeading("прогон", "run")};
  addHeadings(head, kHeaderItems);
  addHeadings(head, kTimeItems);
  addHeadings(head, kStateItems);
  csv.write(csvLine(head, fmt.separator));

  const char decimal = fmt.number.decimal;
  // Nine empty cells keep the columns aligned for records before any header.
  std::vector<std::string> header(kHeaderItems.size());
  long run = 0, number = 0;
  std::string line, state;
  while (readLine(in, line)) {
    ++number;
    if (auto h = lineValues(line, kHeaderItems, decimal)) {
      header = std::move(*h);
      ++run;
      continue;
    }
    auto time = lineValues(line, kTimeItems, decimal);
    if (!time) return (data.string() + ": line " + std::to_string(number) + " is not a line of a data file");
    ++number;
    auto values = readLine(in, state) ? lineValues(state, kStateItems, decimal) : std::nullopt;
    if (!values)
      return (data.string() + ": line " + std::to_string(number) + " should hold the state of the record above it");
    std::vector<std::string> row = {std::to_string(run)};
    row.insert(row.end(), header.begin(), header.end());
    row.insert(row.end(), time->begin(), time->end());
    row.insert(row.end(), values->begin(), values->end());
    csv.write(csvLine(row, fmt.separator));
  }
  // The loop ends alike on end of file and on a read error; bad() separates them.
  if (in.bad()) return (data.string() + ": cannot be read");
  if (!csv.close()) return out.string() + ": cannot be written";
  return std::nullopt;
}

}  // namespace kalvo
