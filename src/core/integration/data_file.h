#pragma once
// "kalvo.dat": plain text, only ever appended to, CR LF line ends.
#include <string>
#include <string_view>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Opens the data file for appending (creating it when missing), writes the line
// group followed by CR LF and closes it again. A failure is a Fault of kind File;
// what the file held before stays.
void AppendDataLine(const Panel& p, std::string_view lines);

// The header line of a real start: masses, charges, start point and velocity, Rz.
std::string HeaderRecord(const Model& m, NumberFormat fmt);

}  // namespace kalvo
