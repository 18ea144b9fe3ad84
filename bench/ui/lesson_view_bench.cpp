// The lesson view as a class sees it: the real main window at the screen's
// size (1920×1080 under xvfb-run -s "-screen 0 1920x1080x24"), the lesson view
// shown, the default race started by its own button and run on past the
// arrival (the pause off). At "максимум" (NC графики = 100): steps per second
// with the big picture, the board and the trails painted as they come; at real
// time (the pace slider at its right end): how far T stays from the wall
// time; then the memory the replay keeps after the longest of them.
//
//   kalvo_lesson_view_bench [seconds per scenario, default 5]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdio>

#include "ui/lesson_view.h"
#include "ui/main_window.h"

namespace {

void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Figures {
  double stepsPerSecond, lag, elapsed;
  size_t kept, every;
  long paints;
};

class PaintCounter : public QObject {
 public:
  long paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

Figures run(bool maximum, int seconds) {
  kalvo::MainWindow window;
  window.show();
  window.setGeometry(window.screen()->availableGeometry());
  window.showLesson(true);
  wait(300);
  window.findChild<QCheckBox*>(QStringLiteral("pauseAtArrival"))->setChecked(false);
  auto& lesson = window.lessonView();
  auto* pace = lesson.findChild<QSlider*>(QStringLiteral("lessonPace"));
  pace->setValue(pace->maximum());
  if (maximum) {
    window.panel().field(kalvo::field::NCg)->setText(QStringLiteral("100"));
    window.findChild<QComboBox*>(QStringLiteral("Tempo"))->setCurrentIndex(3);
  }
  PaintCounter counter;
  lesson.canvas().installEventFilter(&counter);
  lesson.findChild<QToolButton*>(QStringLiteral("lessonStart"))->click();
  if (maximum) window.findChild<QComboBox*>(QStringLiteral("Tempo"))->setCurrentIndex(3);
  QElapsedTimer clock;
  clock.start();
  const double t0 = window.model().T.v;
  wait(seconds * 1000);
  const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  const double T = window.model().T.v - t0;
  window.panel().setTimer(false);
  return {T / window.model().Dt.v / elapsed, std::fabs(T - elapsed),      elapsed,
          lesson.lesson().keptSamples(),     lesson.lesson().keptEvery(), counter.paints};
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir settings;  // the benchmark's choices are not the user's
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::printf("platform %s, screen %dx%d, %d s per scenario; goals: максимум >= 50000 steps/s, real time within 1 %%\n",
              QGuiApplication::platformName().toUtf8().constData(), QGuiApplication::primaryScreen()->size().width(),
              QGuiApplication::primaryScreen()->size().height(), seconds);
  const Figures max = run(true, seconds);
  std::printf(
      "максимум, NC графики = 100: %.0f steps/s, %.0f frames/s; replay keeps %zu positions (one in %zu), "
      "%.1f MiB at most\n",
      max.stepsPerSecond, double(max.paints) / max.elapsed, max.kept, max.every,
      double(kalvo::LessonView::kMaxSamples) * (sizeof(double) + 10 * sizeof(float)) / (1 << 20));
  const Figures real = run(false, seconds);
  std::printf("реальное время: |T - wall| after %.1f s: %.4f s (%.3f %%), %.0f frames/s\n", real.elapsed, real.lag,
              100 * real.lag / real.elapsed, double(real.paints) / real.elapsed);
  return 0;
}
