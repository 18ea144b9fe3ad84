#pragma once
// The real main window under test, driven as a user drives it: clicks with
// QTest, typing into fields, and message boxes answered from inside their own
// event loop while the operation that opened them waits.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "ui/main_window.h"
#include "ui/qt_panel.h"
#include "ui/window_settings.h"
#include "../core/print_real.h"

namespace kalvo::testing {

// Watches for modal windows and popups while the test waits (also inside the
// nested event loop of a message box) and hands each new one to its handler,
// once. A handler may open the next one (a menu entry opening a file dialog).
class ModalWatcher : public QObject {
 public:
  std::function<void(QWidget*)> onModal;    // a message box, a file dialog
  std::function<void(QWidget*)> onPopup;    // a context menu
  std::function<void(QuestionBar*)> onBar;  // the light run's question, each time it asks

  ModalWatcher() {
    m_timer.setInterval(2);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start();
  }

 private:
  void poll() {
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible() && popup != m_lastPopup) {
      m_lastPopup = popup;
      if (onPopup) onPopup(popup);
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && modal != m_last) {
      m_last = modal;
      if (onModal) onModal(modal);
    }
    if (onBar)
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* bar = top->findChild<QuestionBar*>("lightQuestion"); bar && bar->asking() && bar->isVisible()) {
          if (bar == m_lastBar && bar->asked() == m_lastAsked) continue;
          m_lastBar = bar;
          m_lastAsked = bar->asked();
          onBar(bar);
        }
  }
  QTimer m_timer;
  QPointer<QWidget> m_last, m_lastPopup;
  QPointer<QuestionBar> m_lastBar;  // the bar last answered and its question then
  int m_lastAsked = 0;
};

// Runs the event loop until the condition holds (QTest::qWaitFor sleeps 10 ms
// between its rounds, which would hold Timer1 to a hundred ticks a second).
// The time limit only ends a wait that would never end.
inline bool waitUntil(const std::function<bool()>& condition, int ms = 10000) {
  if (condition()) return true;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (condition() || clock.elapsed() > ms) loop.quit();
  });
  poll.start();
  loop.exec();
  return condition();
}

// After a resize or a change of state: the widget at the size asked for (where
// one is asked for), then every layout pass that set off run, counted in
// rounds of the event loop, not in milliseconds, so a loaded machine waits as
// long as it needs.
inline void settle(QWidget* widget = nullptr, QSize size = {}) {
  if (widget && size.isValid()) waitUntil([&] { return widget->size() == size; }, 3000);
  for (int round = 0; round < 20; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
 public:
  EventCounter(QObject& watched, QEvent::Type type, long& count) : m_type(type), m_count(count) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == m_type) ++m_count;
    return false;
  }

 private:
  QEvent::Type m_type;
  long& m_count;
};

// Answers every message box: OK, or the next queued answer of a Yes/No box
// (Yes when the queue is empty), and records what each box showed. The light
// run's question in the window's bar is answered the same way ("Продолжить"
// for yes, "Стоп" for no), once each time the bar asks.
class BoxAnswerer {
 public:
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon;
    bool yesNo;
    bool bar = false;  // the window's question bar, not a box
  };
  std::vector<Seen> seen;
  std::deque<bool> answers;
  // Runs while the box (or the bar: null) is open, before it is answered.
  std::function<void(QMessageBox*)> whileOpen;
  // Off: the test answers the bar itself.
  bool answerBar = true;

  BoxAnswerer() {
    m_watcher.onBar = [this](QuestionBar* bar) {
      if (!answerBar) return;
      seen.push_back(
          {QString(), bar->findChild<QLabel*>("lightQuestionText")->text(), QMessageBox::NoIcon, true, true});
      if (whileOpen) whileOpen(nullptr);
      bool yes = true;
      if (!answers.empty()) {
        yes = answers.front();
        answers.pop_front();
      }
      bar->findChild<QAbstractButton*>(yes ? "questionGoOn" : "questionStop")->click();
    };
    m_watcher.onModal = [this](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return;
      const bool yesNo = box->button(QMessageBox::Yes) != nullptr;
      seen.push_back({box->windowTitle(), box->text(), box->icon(), yesNo});
      if (whileOpen) whileOpen(box);
      bool yes = true;
      if (yesNo && !answers.empty()) {
        yes = answers.front();
        answers.pop_front();
      }
      QAbstractButton* b = box->button(yesNo ? (yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok);
      if (b) b->click();
    };
  }
  QStringList texts() const {
    QStringList out;
    for (const auto& s : seen) out << s.text;
    return out;
  }
  ModalWatcher& watcher() { return m_watcher; }

 private:
  ModalWatcher m_watcher;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windowSettings().clear();
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    if (window) window->panel().setTimer(false);
    window.reset();
    QTest::qWait(1);
  }

  QtPanel& panel() { return window->panel(); }
  Model& model() { return window->model(); }

  void click(Command button) { QTest::mouseClick(panel().button(button), Qt::LeftButton); }
  // Replaces a field's text by typing, as a user does.
  void type(TextField field, const QString& text) {
    QLineEdit* edit = panel().field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // What the field shows on the screen.
  QString shown(TextField field) { return panel().field(field)->text(); }
  // The number a field holds as the program reads it.
  double number(TextField field) {
    auto v = parseNumber(panel().text(field), panel().numberFormat());
    EXPECT_TRUE(v.has_value()) << controlName(field) << " = " << panel().text(field);
    return v.value_or(0);
  }
  static bool waitFor(const std::function<bool()>& condition, int ms = 10000) { return waitUntil(condition, ms); }
  // Starts the default experiment and waits until it has made some steps.
  void startAndRun(double untilT = 0.05) {
    click(Command::Start);
    ASSERT_TRUE(panel().timerOn());
    ASSERT_TRUE(waitFor([&] { return model().T >= untilT; }))
        << "T = " << model().T.v << ", messages: " << boxes.texts().join(" | ").toStdString();
  }

  std::unique_ptr<MainWindow> window;
  BoxAnswerer boxes;
};

}  // namespace kalvo::testing
