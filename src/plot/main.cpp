// kalvo-plot: draws a study's chart into an SVG or PNG file without a window, from
// the chart data kalvo-batch --plot hands over. The drawing (Qt Charts) lives in
// this program alone, so that kalvo-batch runs where no Qt is installed.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "chart/batch_plot.h"
#include "chart/chart_language.h"
#include "core/printable.h"
#include "io/safe_file.h"
#include "study/chart_file.h"
#include "version.h"

namespace {

constexpr const char* kUsage =
    "Usage: kalvo-plot [--lang ru|en] [--] CHART.json OUT.svg|OUT.png\n"
    "\n"
    "Draws a Kalvo study's chart (the data kalvo-batch --plot hands over, a\n"
    "kalvo-chart JSON document; CHART \"-\" reads it from standard input) into\n"
    "OUT, 900 x 600 pixels, as SVG or PNG by its suffix.\n"
    "\n"
    "Options:\n"
    "  --lang ru|en   the titles', legend's and numbers' language (default:\n"
    "                 the desktop's, Russian for ru, uk, be, kk, else English)\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status: 0 drawn, 1 OUT cannot be written, 2 an unusable argument or chart.\n";

int refuse(const std::string& line) {
  std::cerr << "kalvo-plot: " << line << "\n";
  return 2;
}

// The chart's text, up to one byte beyond the most a chart may hold, so that
// the reader refuses it whole (an endless input such as /dev/zero too).
bool readAll(const std::string& name, std::string& text) {
  std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) return false;
  text.clear();
  char buffer[65536];
  for (size_t got; text.size() <= kalvo::kMaxChartBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  if (file != stdin) std::fclose(file);
  return !failed;
}

// A FIFO (or a device) as OUT: the chart is saved as a file, and opening a FIFO
// for writing waits for a reader that may never come. A folder is left to the
// save, which says it cannot be written.
bool isOddTarget(const std::string& out) {
  const auto target = kalvo::followLinks(out);
  struct stat st {};
  return !target.empty() && ::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// A file name as it goes into a message: quoted, control characters shown inert.
std::string named(const std::string& name) { return "'" + kalvo::printable(name) + "'"; }

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The two file names, or the exit status when the arguments end the program
// (help, version, an unusable one).
std::optional<int> readArguments(int argc, char** argv, std::vector<std::string>& files,
                                 std::optional<kalvo::Language>& language) {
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
    } else if (a == "--lang") {
      const std::string code = k + 1 < argc ? argv[++k] : "";
      if (code != "ru" && code != "en") return refuse("--lang takes ru or en, not " + named(code));
      language = code == "en" ? kalvo::Language::English : kalvo::Language::Russian;
    } else if (a == "--version") {
      std::cout << "kalvo-plot " << KALVO_VERSION << "\n";
      return 0;
    } else {
      return refuse("unknown option " + named(a) + " (kalvo-plot --help lists them)");
    }
  }
  if (files.size() != 2) return refuse("needs CHART.json and OUT.svg or OUT.png (kalvo-plot --help)");
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::optional<kalvo::Language> language;
  if (auto status = readArguments(argc, argv, files, language)) return *status;
  const std::string& out = files[1];
  if (!endsWith(out, ".svg") && !endsWith(out, ".png"))
    return refuse(named(out) + ": the file name must end in .png or .svg");
  if (isOddTarget(out)) {
    std::cerr << "kalvo-plot: " << named(out) << ": is not a regular file (a FIFO or a device); give a file name\n";
    return 1;
  }
  std::string text, why;
  if (!readAll(files[0], text)) return refuse(named(files[0]) + ": cannot be read");
  auto chart = kalvo::readChartJson(text, why);
  if (!chart) return refuse(named(files[0]) + ": " + why);
  if (auto refused = kalvo::PlotRefusal(*chart)) return refuse(named(files[0]) + ": " + *refused);
  if (!kalvo::WritePlotFile(*chart, out, language ? *language : kalvo::desktopLanguage())) {
    std::cerr << "kalvo-plot: " << named(out) << ": cannot be written\n";
    return 1;
  }
  return 0;
}
