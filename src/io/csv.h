#pragma once
// The one form of every table the programs write as CSV (studies, traces, the
// window's saved data and study table, kalvo-batch dat2csv):
//
// - cells as RFC 4180 has them: quoted when they hold the separator, a quote or a
//   line end, a quote doubled inside;
// - "," between cells and "." in numbers, or, with the decimal comma (a Russian
//   window, --decimal-comma), ";" and ",", as the spreadsheet of that locale expects;
// - CR LF after every line;
// - UTF-8 starting with a byte order mark: Excel reads the headings' Cyrillic as
//   UTF-8 only with it; LibreOffice, pandas and Python's "utf-8-sig" take it too;
// - a heading a person reads with the name a script uses in brackets
//   ("T2, с [Tk[2]]"); an empty cell for a value that was not measured.
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/numtext.h"
#include "io/safe_file.h"

namespace kalvo {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kCsvLineEnd = "\r\n";

struct CsvFormat {
  NumberFormat number;
  char separator = ',';
};
// ";" with the decimal comma, "," with the point.
CsvFormat csvFormatFor(NumberFormat fmt);

// The cell as it stands in a line separated by `separator`.
std::string csvCell(std::string_view text, char separator);
// The cells joined by the separator, quoted where needed, then CR LF.
std::string csvLine(const std::vector<std::string>& cells, char separator);
// "T2, с [Tk[2]]": the readable heading and the machine name; the name alone when
// both are the same ("R2"). The readable part in the headings' language; with
// Names the machine name alone ("Tk[2]", "Xk"), no comma and no unit, as gnuplot's
// columnheader and a notebook's column names want them.
std::string csvHeading(std::string_view readable, std::string_view machine);
// The headings of every CSV the program writes from now on: Russian (as the
// core words them), English (kalvo-batch --lang en, the English window) or Names
// (kalvo-batch --headings names).
enum class CsvHeadings { Russian, English, Names };
void setCsvHeadings(CsvHeadings headings);
CsvHeadings csvHeadings();

// A CSV file written from its start: the byte order mark before the first text
// written (a file that gets none stays empty), then the lines given. Every file
// the programs write as CSV goes through here.
class CsvFile {
 public:
  // Finds the target and makes the new file beside it (SafeFile), so that a target
  // that cannot be written is found before anything is computed for it.
  bool open(const std::filesystem::path& path);
  void write(std::string_view text);
  // The stream to write the lines into, after the mark.
  std::ostream& body();
  // Begins the file anew: a new run's trace.
  void restart();
  // Replaces the target with what was written; false (and the target as it was)
  // when anything could not be written.
  bool close();

 private:
  void pass();  // what the stream holds, to the file

  SafeFile m_file;
  std::ostringstream m_text;
  bool m_failed = false;
  bool m_marked = false;
};

}  // namespace kalvo
