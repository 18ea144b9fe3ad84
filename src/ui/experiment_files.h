#pragma once
// The window's files: set-ups opened and saved (buttons, Ctrl+O and Ctrl+S, a
// file dropped on the window, the command line, the examples), and the data of
// the current run saved as CSV from the oscillogram's menu.
//
// Opening applies the whole set-up and nothing else: nothing starts, stops or
// is cleared. A set-up that cannot be used is refused whole, with a message box
// that names the file and the problem. A saved set-up keeps the title and the
// task (the file's "description") of the one opened last, or those typed in
// "Описание опыта…". The set-ups opened and saved are remembered, the last ten,
// for the menu beside "Открыть опыт…".
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "core/model.h"
#include "io/trace.h"

class QComboBox;
class QMimeData;
class QWidget;

namespace kalvo {

class QtPanel;

class ExperimentFiles : public QObject {
  Q_OBJECT

 public:
  // `trace` holds the rows of the current run (the session's); `tempo` is the
  // "Темп" combo box, or null while the window has none.
  ExperimentFiles(QWidget* window, QtPanel& panel, const Model& model, const TraceBuffer& trace, QComboBox* tempo);

  // Each shows its own message box on failure; false then.
  bool openSetup(const QString& path);
  bool saveSetup(const QString& path);
  bool saveData(const QString& path);

  // The same behind Qt's file dialogs and the examples list.
  void askAndOpen();
  void askAndSave();
  void askAndSaveData();
  void chooseExample();
  // A drop of anything but one set-up file: one message, nothing changed.
  void refuseDrop();

  // "Новый опыт": a set-up saved from now on has no title or description.
  void forgetSetupNames();

  // The set-up's title and task as its file keeps them (Russian in the examples).
  const std::optional<std::string>& title() const { return m_title; }
  const std::optional<std::string>& description() const { return m_description; }
  // The same as the window shows them: an example's in the window's language.
  QString shownTitle() const;
  QString shownDescription() const;
  // "Описание опыта…": the dialog, and what it sets. A text left as it was shown
  // keeps the file's own (an example's Russian stays Russian in its file).
  void askForDescription();
  void setDescription(const QString& title, const QString& task);

  // A recent set-up chosen from the menu. A file that is gone is dropped from
  // the list, with a message; false then, as for any set-up that does not open.
  bool openRecent(const QString& path);

  // Where the bundled examples are looked for: beside the program, then
  // ../share/kalvo/examples from it (an installed program).
  QStringList exampleFolders() const { return m_exampleFolders; }
  void setExampleFolders(QStringList folders) { m_exampleFolders = std::move(folders); }

  // The one local .kalvo file a drag carries, if that is what it carries.
  static std::optional<QString> setupFileIn(const QMimeData* mime);
  // The first command-line argument that names a .kalvo file.
  static std::optional<QString> setupFileArgument(const QStringList& arguments);

 signals:
  // A set-up file was opened or saved: the one the window now holds.
  void setupChanged(const QString& path);
  // The title or the task changed (opened, typed, forgotten).
  void descriptionChanged();
  // The list of recent set-ups changed.
  void recentChanged();

 private:
  void message(const QString& text);

  QWidget* m_window;
  QtPanel& m_panel;
  const Model& m_model;
  const TraceBuffer& m_trace;
  QComboBox* m_tempo;
  std::optional<std::string> m_title, m_description;
  QStringList m_exampleFolders;
};

}  // namespace kalvo
