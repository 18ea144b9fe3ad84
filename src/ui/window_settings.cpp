#include "ui/window_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace kalvo {

namespace {
constexpr const char* kTempo = "tempo";
constexpr const char* kTempoIndex = "tempoIndex";
constexpr const char* kPause = "pauseAtArrival";
constexpr const char* kGeometry = "geometry";
constexpr const char* kRecent = "recentSetups";
}  // namespace

void rememberChoices(QWidget& window, QComboBox& tempo, QCheckBox& pauseAtArrival) {
  QSettings settings = windowSettings();
  // The pace by its text, so that a list that grows keeps the choice.
  // The text was remembered in the language of that day: in another one the
  // place in the list counts.
  int pace = tempo.findText(settings.value(kTempo).toString());
  if (pace < 0 && settings.contains(kTempoIndex)) pace = settings.value(kTempoIndex).toInt();
  if (pace >= 0 && pace < tempo.count()) tempo.setCurrentIndex(pace);
  pauseAtArrival.setChecked(settings.value(kPause, pauseAtArrival.isChecked()).toBool());
  const QByteArray geometry = settings.value(kGeometry).toByteArray();
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
  QObject::connect(&tempo, &QComboBox::currentIndexChanged, &window, [&tempo](int index) {
    QSettings choice = windowSettings();
    choice.setValue(kTempo, tempo.itemText(index));
    choice.setValue(kTempoIndex, index);
  });
  QObject::connect(&pauseAtArrival, &QCheckBox::toggled, &window,
                   [](bool on) { windowSettings().setValue(kPause, on); });
}

void saveWindowGeometry(const QWidget& window) { windowSettings().setValue(kGeometry, window.saveGeometry()); }

bool rememberedLessonShown() { return windowSettings().value(QStringLiteral("lessonShown"), false).toBool(); }
void rememberLessonShown(bool shown) { windowSettings().setValue(QStringLiteral("lessonShown"), shown); }
double rememberedFormZoom() { return windowSettings().value(QStringLiteral("form/textZoom"), 1.0).toDouble(); }
void rememberFormZoom(double zoom) { windowSettings().setValue(QStringLiteral("form/textZoom"), zoom); }

QStringList recentSetups() {
  QStringList paths = windowSettings().value(kRecent).toStringList();
  paths.removeAll(QString());
  paths.removeDuplicates();
  return paths.mid(0, kRecentSetups);
}

// By the absolute path: the same file opened from another current folder is
// one entry, and the entry still names it after the folder changes.
void rememberRecentSetup(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  QStringList paths = recentSetups();
  paths.removeAll(file);
  paths.prepend(file);
  windowSettings().setValue(kRecent, paths.mid(0, kRecentSetups));
}

void forgetRecentSetup(const QString& path) {
  QStringList paths = recentSetups();
  paths.removeAll(path);
  paths.removeAll(QFileInfo(path).absoluteFilePath());
  windowSettings().setValue(kRecent, paths);
}

}  // namespace kalvo
