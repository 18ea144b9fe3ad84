// Writes kalvo-batch's man page from its template, the table of controls put in
// place of the line ".\" CONTROLS": the same table as kalvo-batch --list-controls,
// made at build time from the program's own, in roff with every letter beyond
// ASCII as a \[uXXXX] escape (groff reads the page as it is, without a decoder).
//   controls_table TEMPLATE OUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/control_names.h"

namespace {

// roff text: hyphens as \-, a backslash as \e, a leading dot or quote kept
// literal, non-ASCII as its code point.
std::string roff(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      if (c == '-')
        out += "\\-";
      else if (c == '\\')
        out += "\\e";
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    int len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\[u%04X]", cp);
    out += hex;
    i += len;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string table() {
  std::string t;
  for (const kalvo::ControlInfo& c : kalvo::controlTable()) {
    t += ".TP\n.BR " + kalvo::numberedName(c.ref) + " \" (\" " + c.name + " )\n";
    t += "\\(lq" + roff(c.label) + "\\(rq: " + roff(c.meaning) + "\n";
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: controls_table TEMPLATE OUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream page;
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == ".\\\" CONTROLS") {
      page << table();
      placed = true;
    } else {
      page << line << "\n";
    }
  }
  if (!in.eof() || !placed) {
    std::cerr << argv[1] << ": no line .\\\" CONTROLS\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page.str();
  return out.close(), out ? 0 : 1;
}
