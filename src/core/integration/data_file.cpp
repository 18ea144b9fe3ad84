#include "core/integration/data_file.h"

#include <cstdio>

#include "core/fault.h"

namespace kalvo {

void AppendDataLine(const Panel& p, std::string_view lines) {
  std::string path = p.dataFilePath().string();
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) throw Fault(FaultKind::File, "data file cannot be opened");
  std::string text(lines);
  text += "\r\n";
  bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  bool closed = std::fclose(f) == 0;
  if (!written || !closed) throw Fault(FaultKind::File, "data file cannot be written");
}

std::string HeaderRecord(const Model& m, NumberFormat fmt) {
  auto n = [&](double v) { return formatNumber(v, fmt); };
  return "m1= " + n(m.m1) + "    m2= " + n(m.m2) + "    q1= " + n(m.q1) + "    q2= " + n(m.q2) +
         "    Xn= " + n(m.Xn) + "    Yn= " + n(m.Yn) + "    VXn= " + n(m.VXn) + "    VYn= " + n(m.VYn) +
         "    Rz= " + n(m.Rz);
}

}  // namespace kalvo
