#pragma once
// Bytes that Qt made (a PNG, an SVG) saved whole or not at all, as every save of
// the programs is (io/safe_file.h): Qt's own writers would overwrite the old file
// in place and could leave it cut short.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <string_view>

#include "io/safe_file.h"

namespace kalvo {

inline bool saveBytes(const QString& file, const QByteArray& bytes) {
  return saveFile(QFile::encodeName(file).toStdString(),
                  std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace kalvo
