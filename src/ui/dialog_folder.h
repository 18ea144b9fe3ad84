#pragma once
// The folder that file dialogs open in: the last one a file was opened from or
// saved to, remembered from one use of the program to the next, else the
// user's documents folder (never the program's own, read-only once installed).
#include <QString>

namespace kalvo {

QString DialogFolder();
// `file` was opened or saved: its folder is the next dialog's.
void RememberDialogFolder(const QString& file);
// Puts back a folder DialogFolder() gave before.
void RestoreDialogFolder(const QString& folder);

}  // namespace kalvo
