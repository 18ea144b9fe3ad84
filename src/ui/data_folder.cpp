/*
 * Chooses the directory for the program's data: the program's own folder if it is writable and
 * belongs to a build tree or holds bundled set-ups, otherwise the per-user location, unless a
 * folder was set for this process.
 */
#include "ui/data_folder.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalvo {

namespace {

// Taken by value because cdUp() moves the object itself; the starting folder is tested before its
// parents.
bool inBuildTree(QDir folder) {
  do {
    if (folder.exists(QStringLiteral("CMakeCache.txt"))) return true;
  } while (folder.cdUp());
  return false;
}

bool portableFolder(const QDir& folder) {
  const QDir examples(folder.filePath(QStringLiteral("examples")));
  return examples.exists() && !examples.entryList({QStringLiteral("*.kalvo")}, QDir::Files).isEmpty();
}

bool folderOfItsOwn(const QString& programFolder) {
  const QFileInfo info(programFolder);
  if (!info.isDir() || !info.isWritable()) return false;
  const QDir folder(info.absoluteFilePath());
  return inBuildTree(folder) || portableFolder(folder);
}

}  // namespace

namespace {
QString& givenWindowFolder() {
  static QString folder;
  return folder;
}
}  // namespace

QString WindowDataFolder() {
  const QString& given = givenWindowFolder();
  // An empty stored folder means none was given, so setting an empty one brings back the choice by
  // program folder.
  return given.isEmpty() ? DataFolder(QCoreApplication::applicationDirPath()) : given;
}

void SetWindowDataFolder(const QString& folder) { givenWindowFolder() = folder; }

QString DataFolder(const QString& programFolder) {
  if (folderOfItsOwn(programFolder)) return programFolder;
  const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(own);
  return own;
}

}  // namespace kalvo
