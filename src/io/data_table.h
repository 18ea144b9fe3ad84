#pragma once
// kalvo.dat as one table. The file holds, in CR LF lines, for every real start a
// header line
//   m1= 1    m2= 5.9742E24    q1= 0    q2= 0    Xn= -9    Yn= 4    VXn= 0    VYn= 0    Rz= 6.37E6
// and, with "File" on, for every record the two lines
//   T= 0.05    i= 2
//   X= …    Y= …    VX= …    VY= …    FX= …    FY= …    E0= …    E= …
// (labels with "= ", items four blanks apart, numbers in the general form with
// the decimal separator of the run). The table has a row per record: the number
// of its run (its header's place in the file, from 1; 0 before any header), the
// header's values, then the record's.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "io/csv.h"

namespace kalvo {

// Writes the table of the data file into out; nothing on success, else the
// one-line reason (a line that belongs to no form names its number). Only a
// regular file is read, or standard input for "-" (and "-" as out is standard
// output); out must not be the data file. cancelled (Ctrl+C) is asked between
// lines; when it says yes, out is not replaced, or, when it is a pipe, ends
// after a whole row. A file whose writer was stopped in the middle of a record
// (killed, before the next writer cut it back) ends in a torn group: the table
// holds the whole records before it, and `torn` (when given) says so.
std::optional<std::string> writeDataTable(const std::filesystem::path& data, const std::filesystem::path& out,
                                          CsvFormat fmt, const std::function<bool()>& cancelled = {},
                                          std::string* torn = nullptr);

}  // namespace kalvo
