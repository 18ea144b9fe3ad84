// The desktop program: the main window, maximised, and the event loop. The
// program ends when its last window is closed.
#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "ui/experiment_files.h"
#include "ui/main_window.h"
#include "ui/test_run.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The interface is Russian, so are Qt's own texts: the buttons of the message
  // boxes, the file dialog, the context menus of the fields (when installed).
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtTexts);
  try {
    kalvo::MainWindow window;
    window.showMaximized();
    if (auto setup = kalvo::ExperimentFiles::setupFileArgument(app.arguments()))
      QTimer::singleShot(0, &window, [&window, path = *setup] { window.files().openSetup(path); });
    auto testRun = kalvo::TestRun::fromArguments(app.arguments());
    if (testRun) testRun->begin(window);
    return app.exec();
  } catch (const kalvo::MissingControls& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
