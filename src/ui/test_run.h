#pragma once
// Scripted runs of the real program, for its end-to-end tests in an X server and
// for the screenshot of the documentation:
//
//   kalvo --test-run MS [--screenshot FILE]
//     Once the window is shown it clicks "Начать    эксперимент", lets the
//     experiment run for MS milliseconds, prints one line with the model time,
//     the number of steps and the ink of both pictures before and after, saves
//     the window as a PNG when asked, and ends the program.
//   kalvo --test-exit
//     Opens the About window, clicks "Выход", prints which windows are open,
//     then clicks "Закрыть" in the About window; the program must then end by
//     itself, its last window being closed.
//   kalvo --test-study FILE
//     Opens "Исследование…", runs the study it proposes (the travel times
//     against the end point Xк = 3 … 12 m), saves the study window as a PNG once
//     the study has ended, and ends the program.
//
// Without these options the program is untouched.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace kalvo {

class MainWindow;

class TestRun : public QObject {
  Q_OBJECT

 public:
  static std::unique_ptr<TestRun> fromArguments(const QStringList& arguments);
  static constexpr int kExitScript = -1, kStudyScript = -2;
  void begin(MainWindow& window);

 private:
  TestRun(int runMs, QString screenshot) : m_runMs(runMs), m_screenshot(std::move(screenshot)) {}
  void fillScreen(MainWindow& window);
  void start(MainWindow& window);
  void finish(MainWindow& window);
  void exitWithAboutOpen(MainWindow& window);
  void studyShot(MainWindow& window);

  int m_runMs;  // kExitScript, kStudyScript or the run's length
  QString m_screenshot;
  long m_ink1 = 0, m_ink2 = 0;
  QElapsedTimer m_clock;
};

}  // namespace kalvo
