/*
 * Picks a script from the command line and plays it on the main window by clicking its real
 * buttons, then prints one result line to stdout. One integer carries the choice from the parser
 * to the branch after start-up: zero or more is a run length in milliseconds, the negative
 * constants name the other scripts. Each later stage is a single-shot timer bound to this object,
 * so the event loop must run and the object must live until the script ends; the window is
 * captured by reference and must outlive it too.
 */
#include "ui/test_run.h"

#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/picture_widget.h"

namespace kalvo {

namespace {
constexpr int kSettleMs = 500;  // time for the window to be mapped and laid out
}

std::unique_ptr<TestRun> TestRun::fromArguments(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--test-exit")))
    return std::unique_ptr<TestRun>(new TestRun(kExitScript, QString()));
  // A missing file name does not end the search here: the arguments are then still checked for a
  // plain run.
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--test-study")); at >= 0 && at + 1 < arguments.size())
    return std::unique_ptr<TestRun>(new TestRun(kStudyScript, arguments.at(at + 1)));
  const qsizetype at = arguments.indexOf(QStringLiteral("--test-run"));
  if (at < 0 || at + 1 >= arguments.size()) return nullptr;
  bool ok = false;
  const int ms = arguments.at(at + 1).toInt(&ok);
  // Refusing negatives also keeps a typed -1 or -2 from selecting one of the other scripts; 0 is a
  // valid length.
  if (!ok || ms < 0) return nullptr;
  QString shot;
  const qsizetype s = arguments.indexOf(QStringLiteral("--screenshot"));
  if (s >= 0 && s + 1 < arguments.size()) shot = arguments.at(s + 1);
  return std::unique_ptr<TestRun>(new TestRun(ms, shot));
}

// Two waits: the frame's size is known only once the window is mapped, and the resize must be laid
// out before a script clicks or measures.
void TestRun::begin(MainWindow& window) {
  QTimer::singleShot(kSettleMs, this, [this, &window] {
    fillScreen(window);
    QTimer::singleShot(kSettleMs, this, [this, &window] {
      if (m_runMs == kExitScript)
        exitWithAboutOpen(window);
      else if (m_runMs == kStudyScript)
        studyShot(window);
      else
        start(window);
    });
  });
}

// Without a window manager (a bare X server) nothing maximises the window; with
// one, its frame already covers the available area and is left alone.
void TestRun::fillScreen(MainWindow& window) {
  QScreen* screen = window.screen();
  if (!screen || window.frameGeometry().size() == screen->availableGeometry().size()) return;
  // setGeometry takes the area inside the frame, so the frame's thickness is taken off first. With
  // margins 4, 30, 4, 4 an available 1920 x 1080 gives 1912 x 1046.
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  const QMargins decoration(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
  window.setGeometry(screen->availableGeometry().marginsRemoved(decoration));
}

void TestRun::exitWithAboutOpen(MainWindow& window) {
  window.panel().button(Command::About)->click();
  // Becomes null if the window is destroyed, which both the line printed below and the delayed
  // click check for.
  QPointer<AboutWindow> about = window.aboutWindow();
  window.panel().button(Command::Exit)->click();
  std::printf("kalvo-test-exit main_visible=%d about_visible=%d\n", window.isVisible() ? 1 : 0,
              about && about->isVisible() ? 1 : 0);
  std::fflush(stdout);
  QTimer::singleShot(kSettleMs, this, [about] {
    if (auto* close = about ? about->findChild<QPushButton*>(QStringLiteral("Command1")) : nullptr) close->click();
  });
}

void TestRun::studyShot(MainWindow& window) {
  window.findChild<QPushButton*>(QStringLiteral("studyButton"))->click();
  StudyWindow* study = window.studyWindow();
  // Connected before the start button is clicked, so an end signalled during the click is not
  // missed.
  connect(study, &StudyWindow::studyEnded, this, [this, study] {
    QTimer::singleShot(kSettleMs, this, [this, study] {
      std::printf("kalvo-test-study points=%zu\n", study->results()->records().size());
      std::fflush(stdout);
      if (!study->grab().save(m_screenshot, "PNG"))
        std::fprintf(stderr, "kalvo: cannot write %s\n", m_screenshot.toUtf8().constData());
      QApplication::closeAllWindows();
      QApplication::quit();
    });
  });
  study->findChild<QPushButton*>(QStringLiteral("startButton"))->click();
}

void TestRun::start(MainWindow& window) {
  window.panel().button(Command::Start)->click();
  // The starting ink is counted after the click, so it includes whatever the click itself drew.
  m_ink1 = window.picture1().inkPixels();
  m_ink2 = window.picture2().inkPixels();
  m_clock.start();
  QTimer::singleShot(m_runMs, this, [this, &window] { finish(window); });
}

void TestRun::finish(MainWindow& window) {
  // The measured time, since the timer may fire later than asked.
  const double seconds = static_cast<double>(m_clock.elapsed()) / 1000.0;
  const Model& m = window.model();
  // Rounded, not truncated: 0.3 / 0.1 is slightly below 3 in doubles and would count as 2. A zero
  // step gives 0.
  const long steps = m.Dt > 0 ? std::lround(m.T.v / m.Dt.v) : 0;
  window.panel().flushTexts();
  std::printf(
      "kalvo-test-run T=%.9g Text60=%s steps=%ld seconds=%.3f steps_per_second=%.0f timer=%d "
      "picture1_ink_start=%ld picture1_ink=%ld picture2_ink_start=%ld picture2_ink=%ld\n",
      m.T.v, window.panel().field(field::T)->text().toUtf8().constData(), steps, seconds,
      seconds > 0 ? static_cast<double>(steps) / seconds : 0.0, window.panel().timerOn() ? 1 : 0, m_ink1,
      window.picture1().inkPixels(), m_ink2, window.picture2().inkPixels());
  std::fflush(stdout);
  if (!m_screenshot.isEmpty() && !window.grab().save(m_screenshot, "PNG"))
    std::fprintf(stderr, "kalvo: cannot write %s\n", m_screenshot.toUtf8().constData());
  // Stopped only now, so that the printed line tells whether it was still on.
  window.panel().setTimer(false);
  QApplication::closeAllWindows();
  QApplication::quit();
}

}  // namespace kalvo
