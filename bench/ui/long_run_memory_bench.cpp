// Memory of the desktop program over a long run: the real main window, the default
// experiment with "NC графики" = 1 (read-outs and both pictures on every step),
// resident memory after 10 000 and after 200 000 steps. The second may be at most
// a few percent above the first: the pictures are backing images and nothing else
// grows with the length of a run.
//
//   kalvo_long_run_memory_bench [steps of the long run, default 200000]
//
// Run it in a real X server (xvfb-run -a env QT_QPA_PLATFORM=xcb ...) or with
// QT_QPA_PLATFORM=offscreen. At the timer's 1 ms the long run takes over 200 s.
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "ui/main_window.h"

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

long stepsOf(const kalvo::MainWindow& w) { return std::lround(w.model().T / w.model().Dt); }

void runUntil(kalvo::MainWindow& window, long steps) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (stepsOf(window) >= steps || !window.panel().timerOn()) loop.quit();
  });
  poll.start(50);
  loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const long longRun = argc > 1 ? std::max(10001L, std::atol(argv[1])) : 200000L;
  kalvo::MainWindow window;
  window.show();
  window.setGeometry(window.screen()->availableGeometry());
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();
  window.panel().button(1)->click();

  runUntil(window, 10000);
  const long first = residentKiB();
  std::printf("after %ld steps: %ld KiB resident\n", stepsOf(window), first);
  std::fflush(stdout);
  runUntil(window, longRun);
  const long second = residentKiB();
  std::printf("after %ld steps: %ld KiB resident (%+.2f %%)\n", stepsOf(window), second,
              100.0 * (second - first) / first);
  return 0;
}
