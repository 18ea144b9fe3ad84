#include "ui/window_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QWidget>

namespace kalvo {

namespace {
constexpr const char* kTempo = "tempo";
constexpr const char* kPause = "pauseAtArrival";
constexpr const char* kGeometry = "geometry";
}  // namespace

void rememberChoices(QWidget& window, QComboBox& tempo, QCheckBox& pauseAtArrival) {
  QSettings settings = windowSettings();
  // The pace by its text, so that a list that grows keeps the choice.
  const int pace = tempo.findText(settings.value(kTempo).toString());
  if (pace >= 0) tempo.setCurrentIndex(pace);
  pauseAtArrival.setChecked(settings.value(kPause, pauseAtArrival.isChecked()).toBool());
  const QByteArray geometry = settings.value(kGeometry).toByteArray();
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
  QObject::connect(&tempo, &QComboBox::currentTextChanged, &window,
                   [](const QString& text) { windowSettings().setValue(kTempo, text); });
  QObject::connect(&pauseAtArrival, &QCheckBox::toggled, &window,
                   [](bool on) { windowSettings().setValue(kPause, on); });
}

void saveWindowGeometry(const QWidget& window) { windowSettings().setValue(kGeometry, window.saveGeometry()); }

}  // namespace kalvo
