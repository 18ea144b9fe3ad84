// A study from the window against the same sweep in kalvo-batch: the default
// experiment at 1000 end points Xк = 3 … 12.99 m, 2000 steps each (free motion
// never arrives, so "until every trajectory has arrived" runs to the limit), all
// cores. Then the main window's own experiment while the same study runs: its
// steps per second at "1 шаг / мс" (the timer caps it at 1000).
//
//   kalvo_window_study_bench [points, default 1000] [rounds, default 3]
//
// Goals: the window's study within 5 % of kalvo-batch's wall time; the main
// window at least 900 steps per second meanwhile. Run it in a real X server
// (xvfb-run -a env QT_QPA_PLATFORM=xcb ...) or with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "ui/main_window.h"

namespace {

constexpr int kSteps = 2000;

void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void waitUntil(const std::function<bool()>& done) {
  while (!done()) wait(5);
}

double batchSeconds(int points, long& rows) {
  std::ostringstream out, err;
  const std::string to = std::to_string(3 + 0.01 * (points - 1));
  QElapsedTimer clock;
  clock.start();
  kalvo::RunBatch({"--sweep", "Text19=3:" + to + ":0.01", "--columns", "Tk[1],Tk[2],Tk[3],Tk[4],Tk[5]", "Command1",
                   "ticks=" + std::to_string(kSteps)},
                  out, err);
  const double s = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  const std::string text = out.str();
  rows = static_cast<long>(std::count(text.begin(), text.end(), '\n')) - 1;
  return s;
}

kalvo::StudyWindow* openStudy(kalvo::MainWindow& window, int points) {
  window.findChild<QPushButton*>(QStringLiteral("studyButton"))->click();
  kalvo::StudyWindow* study = window.studyWindow();
  auto edit = [&](const char* name, const QString& text) {
    study->findChild<QLineEdit*>(QLatin1String(name))->setText(text);
  };
  auto* field = study->findChild<QComboBox*>(QStringLiteral("field1"));
  field->setCurrentIndex(field->findData(19));
  const QChar dot = QChar::fromLatin1(window.panel().numberFormat().decimal);
  edit("from1", QStringLiteral("3"));
  edit("to1", QString::number(3 + 0.01 * (points - 1), 'f', 2).replace('.', dot));
  study->findChild<QComboBox*>(QStringLiteral("spacing1"))->setCurrentIndex(1);
  edit("spacingValue1", QString::number(points));
  study->findChild<QRadioButton*>(QStringLiteral("untilArrived"))->setChecked(true);
  study->findChild<QSpinBox*>(QStringLiteral("stepLimit"))->setValue(kSteps);
  return study;
}

double windowSeconds(kalvo::MainWindow& window, kalvo::StudyWindow* study, long& rows) {
  QElapsedTimer clock;
  clock.start();
  study->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
  waitUntil([&] { return !study->running(); });
  const double s = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  rows = static_cast<long>(study->results()->records().size());
  (void)window;
  return s;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
  const int points = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::printf("platform %s, %d points of %d steps each, %u cores\n",
              QGuiApplication::platformName().toUtf8().constData(), points, kSteps,
              std::thread::hardware_concurrency());

  kalvo::MainWindow window;
  window.show();
  wait(300);
  kalvo::StudyWindow* study = openStudy(window, points);
  wait(100);
  // Alternating, so that a change of the machine's load falls on both; the median
  // of the rounds' ratios is the figure.
  std::vector<double> ratios;
  for (int round = 1; round <= rounds; ++round) {
    long batchRows = 0, windowRows = 0;
    const double b = batchSeconds(points, batchRows);
    const double w = windowSeconds(window, study, windowRows);
    std::printf("round %d: kalvo-batch %.2f s (%ld rows), window %.2f s (%ld rows): window/batch = %.3f\n", round, b,
                batchRows, w, windowRows, w / b);
    ratios.push_back(w / b);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("window/batch, median of %d rounds: %.3f\n", rounds, ratios[ratios.size() / 2]);

  // The main window's experiment alone, then while the study runs.
  window.panel().button(kalvo::Command::Start)->click();
  wait(200);
  auto pace = [&](const std::function<void()>& during) {
    const double t0 = window.model().T.v;
    QElapsedTimer clock;
    clock.start();
    during();
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return std::make_pair((window.model().T.v - t0) / window.model().Dt.v / elapsed, elapsed);
  };
  const auto alone = pace([] { wait(5000); });
  const auto during = pace([&] {
    study->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
    waitUntil([&] { return !study->running(); });
  });
  window.panel().setTimer(false);
  std::printf("main window at \"1 шаг / мс\": alone %.0f steps/s (%.1f s), during the study %.0f steps/s (%.1f s)\n",
              alone.first, alone.second, during.first, during.second);
  return 0;
}
