// Steps per second that the desktop window sustains: the real main window, the
// default experiment started by its button, Timer1 stepping, read-outs and both
// pictures drawn on every step ("NC графики" = 1): the defaults (oscillogram
// channel X, Y only) and every oscillogram channel switched on at "1 шаг / мс";
// then every channel at "реальное время" (how far T is from the wall time) and at
// "максимум" with "NC графики" = 100, also with "Энергии и графики" open (the
// bars and a graph of three curves drawn anew at every tick).
// The bodies' dots, the legends and the numbers along the grids are drawn as
// in use; the pause at the arrival is switched off, so that every scenario
// steps for its whole time. The timer's 1 ms interval caps the figure at 1000
// steps per second.
//
//   kalvo_window_bench [seconds per scenario, default 5]
//
// Run it in a real X server (xvfb-run -a env QT_QPA_PLATFORM=xcb ...) or with
// QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include <QCheckBox>

#include "ui/energy_window.h"
#include "ui/main_window.h"

namespace {

struct Scenario {
  const char* name;
  std::initializer_list<int> channels;  // check boxes switched on before the start
  int pace = 0;                         // index in "Темп"
  const char* ncg = "1";                // "NC графики"
  bool energies = false;                // "Энергии и графики" open: the bars and a three-curve graph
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
  window.findChild<QComboBox*>(QStringLiteral("Tempo"))->setCurrentIndex(s.pace);
  window.findChild<QCheckBox*>(QStringLiteral("pauseAtArrival"))->setChecked(false);
  window.panel().field(kalvo::field::NCg)->setText(QString::fromUtf8(s.ncg));
  if (s.energies) {
    window.openEnergies();
    kalvo::EnergyWindow& e = *window.energyWindow();
    e.resize(1000, 600);
    e.trajectory(4).setChecked(false);
    e.trajectory(5).setChecked(false);
  }
  window.panel().button(kalvo::Command::Start)->click();
  QElapsedTimer clock;
  clock.start();
  const double t0 = window.model().T.v;
  wait(seconds * 1000);
  const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  const long steps = std::lround((window.model().T.v - t0) / window.model().Dt.v);
  window.panel().setTimer(false);
  if (s.pace == 1)
    std::printf("  |T - wall time| after %.1f s: %.4f s (%.3f %%)\n", elapsed,
                std::fabs(window.model().T.v - t0 - elapsed),
                100 * std::fabs(window.model().T.v - t0 - elapsed) / elapsed);
  return static_cast<double>(steps) / elapsed;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The choices the benchmark makes are not remembered for the user's window.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const Scenario scenarios[] = {
      {"defaults, NC графики = 1", {}},
      {"every oscillogram channel on", {18, 19, 20, 21, 8, 9, 10, 11}},
      {"реальное время, every channel", {18, 19, 20, 21, 8, 9, 10, 11}, 1},
      {"максимум, NC графики = 100, every channel", {18, 19, 20, 21, 8, 9, 10, 11}, 3, "100"},
      {"максимум, NC графики = 100, every channel, energy bars and a three-curve graph",
       {18, 19, 20, 21, 8, 9, 10, 11},
       3,
       "100",
       true},
  };
  std::printf(
      "platform %s, screen %dx%d, %d s per scenario; goals: 1 шаг / мс >= 990 steps/s (timer limit 1000), "
      "реальное время |T - wall| < 1 %%, максимум with NC графики = 100 >= 50000 steps/s\n",
      QGuiApplication::platformName().toUtf8().constData(), QGuiApplication::primaryScreen()->size().width(),
      QGuiApplication::primaryScreen()->size().height(), seconds);
  for (const auto& s : scenarios) std::printf("%s: %.0f steps/s\n", s.name, stepsPerSecond(s, seconds));
  return 0;
}
