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
// which costs more than the steps. Until then text() answers with the text
// written, so the model always reads what it wrote; a user's edit of a field
// drops the text still waiting for it.
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/panel.h"

class QCheckBox;
class QLineEdit;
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
  bool checked(CheckBox c) const override;
  void setChecked(CheckBox c, bool on) override;
  bool selected(OptionButton o) const override;
  void select(OptionButton o) override;

  void message(std::string_view text) override;
  bool ask(std::string_view text) override;

  bool timerOn() const override;
  void setTimer(bool on) override;

  Surface& picture1() override;
  Surface& picture2() override;

  NumberFormat numberFormat() const override { return m_numberFormat; }
  std::filesystem::path dataFilePath() const override;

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

  QLineEdit* field(int n) const { return m_texts.at(n); }
  QCheckBox* checkBox(int n) const { return m_checks.at(n); }
  QRadioButton* option(int n) const { return m_options.at(n); }
  QPushButton* button(int n) const { return m_buttons.at(n); }
  PictureWidget* pictureWidget1() const { return m_picture1; }
  PictureWidget* pictureWidget2() const { return m_picture2; }

  // A message as the box shows it: the model joins lines with CR LF.
  static QString displayText(std::string_view text);

  // Writes the texts still waiting into their widgets now.
  void flushTexts();
  static constexpr int kFlushMs = 100;

 private:
  int showBox(std::string_view text, int buttons);

  QWidget* m_window;
  QTimer* m_timer1;
  WindowActions m_actions;
  std::map<int, QLineEdit*> m_texts;
  std::map<int, QCheckBox*> m_checks;
  std::map<int, QRadioButton*> m_options;
  std::map<int, QPushButton*> m_buttons;
  PictureWidget* m_picture1 = nullptr;
  PictureWidget* m_picture2 = nullptr;
  NumberFormat m_numberFormat;  // the user's locale when the window opened
  QString m_dataFolder;         // of kalvo.dat, chosen when the window opened
  std::vector<std::optional<std::string>> m_pending;  // by field number
  std::vector<int> m_pendingFields;
  QTimer m_flushTimer;
  mutable int m_badField = 0;
};

}  // namespace kalvo
