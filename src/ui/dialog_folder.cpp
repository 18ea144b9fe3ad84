/*
 * Keeps one folder path in the window settings and checks it against the disk whenever it is read.
 */
#include "ui/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/window_settings.h"

namespace kalvo {

namespace {
constexpr const char* kKey = "lastFolder";
}

QString DialogFolder() {
  const QString last = windowSettings().value(kKey).toString();
  // A remembered folder may have been deleted or unmounted since, so it counts only while it
  // exists; otherwise documents, then home, are tried.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberDialogFolder(const QString& file) { RestoreDialogFolder(QFileInfo(file).absolutePath()); }

void RestoreDialogFolder(const QString& folder) { windowSettings().setValue(kKey, folder); }

}  // namespace kalvo
