// The desktop program: the main window, maximised, and the event loop. The
// program ends when its last window is closed.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "ui/experiment_files.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/test_run.h"
#include "version.h"

int main(int argc, char* argv[]) {
  if (auto status = kalvo::answerInfoOptions(argc, argv, std::cout, std::cerr)) return *status;
  // A file size limit (ulimit -f) reached by kalvo.dat or a save is then an error
  // of that write, reported in its message, not the end of the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(KALVO_VERSION));
  // The desktop entry's name, which lets the desktop match the window to its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(KALVO_APP_ID));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/kalvo/icons/%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  // Russian, or English by the command line, the remembered choice or the
  // desktop; Qt's own texts (message box buttons, the file dialog) follow.
  std::optional<kalvo::Language> commandLine;
  if (auto lang = kalvo::languageOption(argc, argv)) commandLine = kalvo::languageNamed(QString::fromStdString(*lang));
  const kalvo::Language language = kalvo::startLanguage(commandLine);
  kalvo::setLanguage(language);
  // The numbers in the language's form: a French or German desktop reads the
  // English window with the decimal point, as English is written.
  kalvo::setNumberLocale(language);
  try {
    kalvo::MainWindow window;
    window.show();  // maximised, unless it remembers a place of its own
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
