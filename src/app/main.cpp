// The desktop program: the main window, maximised, and the event loop. The
// program ends when its last window is closed.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "ui/experiment_files.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/test_run.h"
#include "version.h"

namespace {

// Whether a Qt platform or an X display is named, by -platform, -display or
// QT_QPA_PLATFORM: then that one is tried, whatever the display variables say
// (offscreen needs none).
bool platformNamed(int argc, char* argv[]) {
  for (int k = 1; k < argc; ++k) {
    std::string_view arg = argv[k];
    if (arg == "--") break;
    if (arg.starts_with("--")) arg.remove_prefix(1);
    for (std::string_view option : {"-platform", "-display"})
      if (arg == option || (arg.starts_with(option) && arg.substr(option.size()).starts_with('='))) return true;
  }
  const char* env = std::getenv("QT_QPA_PLATFORM");
  return env && *env;
}

bool variableSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt's messages while the application object is built: held back, so that a
// platform that cannot start (a display that cannot be reached) ends the program
// with one line of its own and status 1 instead of Qt's lines and an abort. Once
// built, the held messages go on to Qt's handler as they came.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};
std::vector<HeldMessage> g_held;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs("kalvo: the window cannot be opened: no display could be used (kalvo-batch runs without one)\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  g_held.push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

int main(int argc, char* argv[]) {
  if (auto status = kalvo::answerInfoOptions(argc, argv, std::cout, std::cerr)) return *status;
  // A file size limit (ulimit -f) reached by kalvo.dat or a save is then an error
  // of that write, reported in its message, not the end of the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!platformNamed(argc, argv) && !variableSet("DISPLAY") && !variableSet("WAYLAND_DISPLAY")) {
    std::fputs(
        "kalvo: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set (kalvo-batch runs "
        "without one)\n",
        stderr);
    return 1;
  }
  const QtMessageHandler qtHandler = qInstallMessageHandler(holdWhileStarting);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& m : g_held)
    qtHandler(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
  g_held.clear();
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
