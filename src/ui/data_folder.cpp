#include "ui/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalvo {

QString DataFolder(const QString& programFolder) {
  const QFileInfo beside(programFolder);
  if (beside.isDir() && beside.isWritable()) return programFolder;
  const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(own);
  return own;
}

}  // namespace kalvo
