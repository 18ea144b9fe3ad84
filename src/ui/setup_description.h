#pragma once
// A set-up's title and its task for the class in the window: "Описание опыта…"
// beside "Новый опыт" opens a small dialog to type them; a panel above the
// oscillogram shows them while the set-up has either (an example's in the
// window's language); a small menu button over "Открыть опыт…" lists the
// set-ups used last.
#include <QDialog>
#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextBrowser;
class QToolButton;

namespace kalvo {

class ExperimentFiles;

// A one-line title and a task over lines. OK keeps the dialog open, with a
// message, while either holds a character a set-up file cannot keep.
class SetupDescriptionDialog : public QDialog {
  Q_OBJECT

 public:
  SetupDescriptionDialog(const QString& title, const QString& task, QWidget* parent = nullptr);
  QString title() const;
  // Lines end in LF, whatever the box holds them as.
  QString task() const;
  void accept() override;

 private:
  QLineEdit* m_title;
  QPlainTextEdit* m_task;
};

// The title, then the task, three lines high; longer tasks scroll in it.
// Hidden while the set-up has neither.
class SetupDescriptionPanel : public QFrame {
  Q_OBJECT

 public:
  explicit SetupDescriptionPanel(const ExperimentFiles& files, QWidget* parent = nullptr);
  void showDescription();
  // As it reads: the title, " — ", the task.
  QString text() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  const ExperimentFiles& m_files;
  QTextBrowser* m_text;
};

// Puts the button, the panel and the recent set-ups' menu into the main window's
// form (found by their objects' names), wired to `files`.
void addSetupDescription(QWidget& window, ExperimentFiles& files);

}  // namespace kalvo
