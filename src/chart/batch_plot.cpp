#include "chart/batch_plot.h"

#include <QApplication>

#include <memory>

#include "chart/study_chart.h"

namespace kalvo {

namespace {

constexpr QSize kPlotSize(900, 600);

// Qt's notes (such as the offscreen platform's on window hints) would break the
// runner's rule of one line on stderr per error; the plot's outcome is reported
// by the runner itself.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QApplication& application() {
  static int argc = 3;
  static char name[] = "kalvo-batch", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    qInstallMessageHandler(quiet);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

}  // namespace

bool WritePlotFile(const ChartData& chart, const std::string& file) {
  application();
  QLocale russian(QLocale::Russian, QLocale::Russia);
  return !saveChart(chart, russian, kPlotSize, QString::fromStdString(file));
}

}  // namespace kalvo
