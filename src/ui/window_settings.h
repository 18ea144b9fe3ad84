#pragma once
// What the window remembers from one use of the program to the next (QSettings):
// the pace "Темп", the box "пауза по прибытии", the window's place and size and
// the set-ups used last.
// The folder of the file dialogs is remembered by dialog_folder.h.
#include <QSettings>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QWidget;

namespace kalvo {

// Puts back what was remembered and keeps remembering the pace and the box as
// the user changes them. Without a remembered geometry the window stays as it is.
void rememberChoices(QWidget& window, QComboBox& tempo, QCheckBox& pauseAtArrival);
void saveWindowGeometry(const QWidget& window);
// The lesson view or the form, as the window was left; the form at the first start.
bool rememberedLessonShown();
void rememberLessonShown(bool shown);
// How much larger than the system's the form's type is (Ctrl +, Ctrl −); 1 at the first start.
double rememberedFormZoom();
void rememberFormZoom(double zoom);

// The set-ups opened or saved last, the latest first: at most kRecentSetups
// paths, each once. A path named again moves to the front.
inline constexpr int kRecentSetups = 10;
QStringList recentSetups();
void rememberRecentSetup(const QString& path);
void forgetRecentSetup(const QString& path);

// The program's settings, in ~/.config/kalvo/kalvo.conf (named here, not by
// the application's organisation, which would move the data folder too).
inline QSettings windowSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "kalvo", "kalvo"); }

}  // namespace kalvo
