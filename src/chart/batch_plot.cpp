/*
 * Judges whether a chart can be drawn and, separately, renders it to a file through a shared
 * offscreen Qt application; WritePlotFile does not repeat PlotRefusal's checks.
 */
#include "chart/batch_plot.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "chart/chart_language.h"
#include "chart/study_chart.h"

namespace kalvo {

namespace {

constexpr QSize kPlotSize(900, 600);

// Qt's notes (such as the offscreen platform's on window hints) would break the
// runner's rule of one line on stderr per error; the plot's outcome is reported
// by the runner itself.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QApplication& application() {
  // Static because QApplication keeps references to argc and argv for its whole life.
  static int argc = 3;
  static char name[] = "kalvo-batch", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    // Installed first, so that notes from the constructor are dropped too.
    qInstallMessageHandler(quiet);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

}  // namespace

std::optional<std::string> PlotRefusal(const ChartData& chart) {
  constexpr double kLargest = 1e300, kNarrowest = 1e-12;
  const std::pair<AxisExtent, const char*> axes[] = {{xExtent(chart), "the abscissas"},
                                                     {yExtent(chart), "the curves' values"}};
  for (const auto& [e, what] : axes) {
    if (std::max(std::abs(e.lo), std::abs(e.hi)) > kLargest)
      return std::string(what) + " reach beyond ±1e300 and cannot be drawn";
    // The extents are already widened: a constant 5 spans 4.75 to 5.25 and passes, a constant
    // 1e-12 spans about 1e-13 and is refused.
    if (e.hi - e.lo <= kNarrowest) return std::string(what) + " span 1e-12 or less and cannot be drawn";
  }
  // Counts the starts of pieces: 1, 2, gap, 3 gives two.
  size_t pieces = 0;
  for (const auto& c : chart.curves)
    for (size_t i = 0; i < c.y.size(); ++i)
      if (c.y[i] && (i == 0 || !c.y[i - 1])) ++pieces;
  if (pieces > kMaxPlotPieces)
    return "more than " + std::to_string(kMaxPlotPieces) + " pieces of curves to draw (a gap ends a piece)";
  return std::nullopt;
}

bool WritePlotFile(const ChartData& chart, const std::string& file, Language language) {
  application();
  // saveChart returns the reason for a failure, so an empty result means success.
  return !saveChart(chartIn(chart, language), numberLocaleOf(language), kPlotSize, QString::fromStdString(file));
}

}  // namespace kalvo
