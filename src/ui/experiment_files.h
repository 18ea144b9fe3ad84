#pragma once
// The window's files: set-ups opened and saved (buttons, Ctrl+O and Ctrl+S, a
// file dropped on the window, the command line, the examples), and the data of
// the current run saved as CSV from the oscillogram's menu.
//
// Opening applies the whole set-up and nothing else: nothing starts, stops or
// is cleared. A set-up that cannot be used is refused whole, with a message box
// that names the file and the problem. A saved set-up keeps the title and the
// description of the one opened last.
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
  void forgetSetupNames() {
    m_title.reset();
    m_description.reset();
  }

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
