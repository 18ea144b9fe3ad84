// The window tests run in one QApplication. Without a display they use Qt's
// offscreen platform (ctest sets it; the default here serves test discovery).
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/data_folder.h"
#include "ui/language.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the window remembers goes to a folder of the tests' own, never the
  // user's settings; each window test starts with none (window_fixture.h).
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  QApplication app(argc, argv);
  // kalvo.dat in a folder of this process's own: ctest runs the window tests as
  // parallel processes, and a run that logs holds its file for the whole run.
  QTemporaryDir data;
  kalvo::SetWindowDataFolder(data.path());
  // KALVO_TEST_LANGUAGE=en runs the same tests in the English window.
  if (qgetenv("KALVO_TEST_LANGUAGE") == "en") {
    kalvo::setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    if (!kalvo::setLanguage(kalvo::Language::English)) return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
