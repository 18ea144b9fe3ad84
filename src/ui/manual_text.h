#pragma once
// The program's manual in the window's language (the About window shows it).
#include <QString>

namespace kalvo {

QString manualText();

}  // namespace kalvo
