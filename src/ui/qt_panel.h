#pragma once
// The Qt main window as the model sees it. Every control is found once, by the
// objectName that equals its control name (Text29, Check17, Option5, Command1,
// Picture1); a control that the window lacks, or one of the wrong kind, makes the
// constructor throw, so a misspelt name fails at start-up and not at some later
// click.
//
// Texts that the model writes reach their widgets every kFlushMs, ten times a
// second, as often as a reader can follow changing digits: at a thousand steps a
// second the read-outs would otherwise be repainted a thousand times a second,
// which costs more than the steps. A number waits as a number and becomes text
// only when it is flushed or read, so a read-out overwritten in between costs
// no formatting. Until the flush text() answers with what was written, so the
// model always reads what it wrote; a user's edit of a field drops what is
// still waiting for it.
#include <QFrame>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/panel.h"
#include "io/data_file.h"
#include "session/run_drawing.h"

class QCheckBox;
class QEventLoop;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QShortcut;
class QToolButton;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kalvo {

class PictureWidget;

// The controls that the window lacks, by name.
class MissingControls : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QtPanel : public Panel {
 public:
  struct WindowActions {
    std::function<void()> openAbout;
    std::function<void()> closeWindow;
    std::function<void()> runStarted = {};       // a real start switched stepping on
    std::function<void()> readoutsWritten = {};  // a display step is complete
  };

  // Finds the controls among the children of `window`; `timer1` is Timer1.
  QtPanel(QWidget* window, QTimer* timer1, WindowActions actions);

  std::string text(TextField t) const override;
  void setText(TextField t, std::string_view text) override;
  void setNumber(TextField t, double v) override;
  void setYReadout(double v) override;
  std::string endAngleText() const override;
  bool checked(CheckBox c) const override;
  void setChecked(CheckBox c, bool on) override;
  bool selected(OptionButton o) const override;
  void select(OptionButton o) override;

  // Shown in the window's language (translatedMessage).
  void message(const Message& m) override;
  bool ask(const Message& m) override;
  // A front end's own way to ask (the light run's question in the window's
  // QuestionBar); nothing where the box asks.
  std::function<std::optional<bool>(const Message&)> askInstead;

  bool timerOn() const override;
  void setTimer(bool on) override;

  Surface& picture1() override;
  Surface& picture2() override;

  NumberFormat numberFormat() const override { return m_numberFormat; }
  // The window's language changed its numbers' form: every field that holds a
  // number is written with the new separator.
  void setNumberFormat(NumberFormat fmt);
  std::filesystem::path dataFilePath() const;
  DataSink& dataSink() override { return m_data; }

  void fieldDidNotConvert(TextField t) const override { m_badField = t.n; }
  // The field of the current operation that did not convert (0: none), and
  // forgetting it when an operation begins.
  int badField() const { return m_badField; }
  void forgetBadField() { m_badField = 0; }

  void openAbout() override { m_actions.openAbout(); }
  void closeWindow() override { m_actions.closeWindow(); }
  void runStarted() override {
    if (m_actions.runStarted) m_actions.runStarted();
  }
  void readoutsWritten() override {
    if (m_actions.readoutsWritten) m_actions.readoutsWritten();
  }

  // The widgets by control number; a number the window lacks throws
  // std::out_of_range.
  QLineEdit* field(int n) const;
  QCheckBox* checkBox(int n) const;
  QRadioButton* option(int n) const;
  QPushButton* button(int n) const;
  QLineEdit* field(TextField t) const { return field(t.n); }
  QCheckBox* checkBox(CheckBox c) const { return checkBox(c.n); }
  QRadioButton* option(OptionButton o) const { return option(o.n); }
  QPushButton* button(Command c) const { return button(static_cast<int>(c)); }
  PictureWidget* pictureWidget1() const { return m_picture1; }
  PictureWidget* pictureWidget2() const { return m_picture2; }
  // The pictures as the model draws into them, keeping the current run.
  RunDrawing& runDrawing1() { return *m_run1; }
  RunDrawing& runDrawing2() { return *m_run2; }

  // A field that the user edits while a run reads it reads as its last finished
  // text until the edit is finished (LiveFields); a text written into the field
  // ends the hold.
  void holdText(int n, std::string text);
  void releaseText(int n) { m_held.at(n).reset(); }
  bool held(int n) const { return m_held.at(n).has_value(); }

  // Writes the texts still waiting into their widgets now.
  void flushTexts();
  static constexpr int kFlushMs = 100;

 private:
  int showBox(const QString& text, int buttons);
  // What the model wrote into a field and the window does not show yet.
  struct Pending {
    enum Kind { None, Text, Number } kind = None;
    std::string text;
    double number = 0;
  };
  // The waiting text, formed now from a waiting number.
  const std::string& pendingText(Pending& w) const;
  Pending& pending(TextField t);

  QWidget* m_window;
  QTimer* m_timer1;
  WindowActions m_actions;
  // By control number; null where the window has no control of that number.
  std::vector<QLineEdit*> m_texts;
  std::vector<QCheckBox*> m_checks;
  std::vector<QRadioButton*> m_options;
  std::vector<QPushButton*> m_buttons;
  PictureWidget* m_picture1 = nullptr;
  PictureWidget* m_picture2 = nullptr;
  std::unique_ptr<RunDrawing> m_run1, m_run2;
  NumberFormat m_numberFormat;             // the interface language's, QLocale() when the window opened
  QString m_dataFolder;                    // of kalvo.dat, chosen when the window opened
  DataFileSink m_data;                     // kalvo.dat in m_dataFolder
  mutable std::vector<Pending> m_pending;  // by field number
  std::vector<int> m_pendingFields;
  QTimer m_flushTimer;
  mutable int m_badField = 0;
  // The end angle's text while Text41 shows (or waits to show) a Y read-out.
  std::optional<std::string> m_endAngle;
  std::vector<std::optional<std::string>> m_held;  // by field number
};

// The light run's question between its layers ("ПРОДОЛЖИТЬ ДВИЖЕНИЕ") as a
// bar of the window rather than a box over it: the rays so far and the
// controls stay in sight. "Продолжить" answers yes, "Авто" ticks AutoPn and
// answers yes (the run then goes on without asking), "Стоп" answers no, as the
// box's "Нет" did; Esc is "Стоп". The run waits in an event loop of the bar's
// own, as it waited in the box's; a click elsewhere meanwhile is the window's
// to hold back (it runs one operation at a time).
class QuestionBar : public QFrame {
 public:
  QuestionBar(QtPanel& panel, QWidget* parent);
  bool ask(const Message& m);
  // How many questions it has asked (each shown anew).
  int asked() const { return m_asked; }
  bool asking() const { return m_waiting; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void retranslate();
  void answerWith(bool yes);

  QtPanel& m_panel;
  QLabel* m_text = nullptr;
  QToolButton *m_goOn = nullptr, *m_auto = nullptr, *m_stop = nullptr;
  QShortcut* m_escape = nullptr;
  QEventLoop* m_loop = nullptr;
  std::optional<bool> m_answer;
  int m_asked = 0;
  bool m_waiting = false;
};

}  // namespace kalvo
