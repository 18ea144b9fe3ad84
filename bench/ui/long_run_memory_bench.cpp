// Memory of the desktop program over a long run: the real main window, the default
// experiment with "NC графики" = 1 (read-outs and both pictures on every step),
// resident memory after 10 000 and after 200 000 steps. What grows is bounded:
// each picture keeps the drawing calls since its last clear for drawing them
// again at a new size, at most PictureWidget::kMaxCalls of them (6 MiB), points
// outside the picture at every size not at all; nothing else grows with the
// length of a run, so the figure stays flat once the lists are full.
//
// After about 182 000 steps (910 s) the free mass, having fallen through the
// centre of the Earth, leaves the range the pictures can map, and the run stops
// with its message. The benchmark then does what a user would: it closes the
// message, makes both scales a thousand times coarser and presses "Продолжить".
//
//   kalvo_long_run_memory_bench [steps of the long run, default 200000]
//
// Run it in a real X server (xvfb-run -a env QT_QPA_PLATFORM=xcb ...) or with
// QT_QPA_PLATFORM=offscreen. At the timer's 1 ms the long run takes over 200 s.
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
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

long stepsOf(const kalvo::MainWindow& w) { return std::lround(w.model().T.v / w.model().Dt.v); }

void runUntil(kalvo::MainWindow& window, long steps) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::printf("message at step %ld: %s\n", stepsOf(window), box->text().toUtf8().constData());
      box->accept();
      return;
    }
    if (stepsOf(window) >= steps) {
      loop.quit();
    } else if (!window.panel().timerOn()) {
      window.panel().field(kalvo::field::Mx)->setText(QStringLiteral("2000"));
      window.panel().field(kalvo::field::M)->setText(QStringLiteral("2000"));
      window.panel().button(kalvo::Command::Continue)->click();
    }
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
  window.panel().button(kalvo::Command::Start)->click();

  // 180 000: just before the free mass leaves the pictures, the growth of stepping
  // alone; 185 000 and the end: after the first message box, which costs once.
  long first = 0;
  for (long checkpoint : {10000L, 180000L, 185000L, longRun}) {
    if (checkpoint > longRun) continue;
    runUntil(window, checkpoint);
    const long now = residentKiB();
    if (first == 0) first = now;
    std::printf("after %ld steps: %ld KiB resident (%+.2f %%)\n", stepsOf(window), now,
                100.0 * static_cast<double>(now - first) / static_cast<double>(first));
    std::fflush(stdout);
  }
  return 0;
}
