// Steps per second that the desktop window sustains: the real main window, the
// default experiment started by its button, Timer1 stepping, read-outs and both
// pictures drawn on every step ("NC графики" = 1). Two scenarios: the defaults
// (oscillogram channel X, Y only) and every oscillogram channel switched on.
// The timer's 1 ms interval caps the figure at 1000 steps per second.
//
//   kalvo_window_bench [seconds per scenario, default 5]
//
// Run it in a real X server (xvfb-run -a env QT_QPA_PLATFORM=xcb ...) or with
// QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "ui/main_window.h"

namespace {

struct Scenario {
  const char* name;
  std::initializer_list<int> channels;  // check boxes switched on before the start
};

void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double stepsPerSecond(const Scenario& s, int seconds) {
  kalvo::MainWindow window;
  window.show();
  window.setGeometry(window.screen()->availableGeometry());
  wait(300);
  for (int c : s.channels) window.panel().checkBox(c)->setChecked(true);
  window.panel().button(1)->click();
  QElapsedTimer clock;
  clock.start();
  const double t0 = window.model().T;
  wait(seconds * 1000);
  const double elapsed = clock.nsecsElapsed() / 1e9;
  const long steps = std::lround((window.model().T - t0) / window.model().Dt);
  window.panel().setTimer(false);
  return steps / elapsed;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const Scenario scenarios[] = {
      {"defaults, NC графики = 1", {}},
      {"every oscillogram channel on", {18, 19, 20, 21, 8, 9, 10, 11}},
  };
  std::printf("platform %s, %d s per scenario, goal 900 steps/s (timer limit 1000)\n",
              QGuiApplication::platformName().toUtf8().constData(), seconds);
  for (const auto& s : scenarios) std::printf("%s: %.0f steps/s\n", s.name, stepsPerSecond(s, seconds));
  return 0;
}
