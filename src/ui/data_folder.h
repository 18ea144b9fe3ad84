#pragma once
// Where the desktop program keeps kalvo.dat: beside the program while that folder
// is writable (a copy unpacked into a folder of its own), otherwise in the user's
// data folder (an installed program, a read-only share), which is created when
// missing. Chosen once, when the window opens.
#include <QString>

namespace kalvo {

QString DataFolder(const QString& programFolder);

}  // namespace kalvo
