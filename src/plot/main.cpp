// kalvo-plot: draws a study's chart into an SVG or PNG file without a window, from
// the chart data kalvo-batch --plot hands over. The drawing (Qt Charts) lives in
// this program alone, so that kalvo-batch runs where no Qt is installed.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart/batch_plot.h"
#include "study/chart_file.h"
#include "version.h"

namespace {

constexpr const char* kUsage =
    "Usage: kalvo-plot [--] CHART.json OUT.svg|OUT.png\n"
    "\n"
    "Draws a Kalvo study's chart (the data kalvo-batch --plot hands over, a\n"
    "kalvo-chart JSON document; CHART \"-\" reads it from standard input) into\n"
    "OUT, 900 x 600 pixels, as SVG or PNG by its suffix.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status: 0 drawn, 1 OUT cannot be written, 2 an unusable argument or chart.\n";

int refuse(const std::string& line) {
  std::cerr << "kalvo-plot: " << line << "\n";
  return 2;
}

bool readAll(const std::string& name, std::string& text) {
  std::ostringstream all;
  if (name == "-") {
    all << std::cin.rdbuf();
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    all << in.rdbuf();
  }
  text = all.str();
  return true;
}

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The two file names, or the exit status when the arguments end the program
// (help, version, an unusable one).
std::optional<int> readArguments(int argc, char** argv, std::vector<std::string>& files) {
  bool optionsEnd = false;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (optionsEnd || a == "-" || a.empty() || a[0] != '-') {
      files.push_back(a);
    } else if (a == "--") {
      optionsEnd = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "kalvo-plot " << KALVO_VERSION << "\n";
      return 0;
    } else {
      return refuse("unknown option '" + a + "' (kalvo-plot --help lists them)");
    }
  }
  if (files.size() != 2) return refuse("needs CHART.json and OUT.svg or OUT.png (kalvo-plot --help)");
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  if (auto status = readArguments(argc, argv, files)) return *status;
  const std::string& out = files[1];
  if (!endsWith(out, ".svg") && !endsWith(out, ".png"))
    return refuse("'" + out + "': the file name must end in .png or .svg");
  std::string text, why;
  if (!readAll(files[0], text)) return refuse("'" + files[0] + "': cannot be read");
  auto chart = kalvo::readChartJson(text, why);
  if (!chart) return refuse("'" + files[0] + "': " + why);
  if (!kalvo::WritePlotFile(*chart, out)) {
    std::cerr << "kalvo-plot: '" << out << "': cannot be written\n";
    return 1;
  }
  return 0;
}
