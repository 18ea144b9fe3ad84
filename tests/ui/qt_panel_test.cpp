// The Qt panel: its name → widget table checked at start-up, message boxes,
// Timer1, the locale's decimal separator, the data file's folder, and texts that
// the model writes faster than the screen shows them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLocale>
#include <QMainWindow>
#include <QRadioButton>

#include "ui/data_folder.h"
#include "ui/qt_panel.h"
#include "window_fixture.h"
#include "ui_main_window.h"

namespace kalvo::testing {
namespace {

// The window's form without the window's code: a panel built on it.
struct Form {
  // The window owns the widgets, ui only points at them, and the panel gets the addresses of
  // window and timer. A Form must therefore outlive each panel built on it; the tests declare the
  // Form first, so it is destroyed last.
  QMainWindow window;
  Ui::MainWindow ui;
  QTimer timer;
  Form() { ui.setupUi(&window); }
  // Empty WindowActions: the panel runs with no window behaviour behind it. Each call builds a new
  // panel, so the controls are looked up afresh in whatever state the form is in by then.
  std::unique_ptr<QtPanel> panel() { return std::make_unique<QtPanel>(&window, &timer, QtPanel::WindowActions{}); }
};

// Builds a panel and drops it at once, since only the outcome of construction matters. The result
// is the exception's text, or an empty string when every control was found; an exception of
// another type passes through and fails the test.
std::string failureOf(Form& f) {
  try {
    f.panel();
  } catch (const MissingControls& e) {
    return e.what();
  }
  return {};
}

TEST(QtPanel, FindsEveryControlOfTheForm) {
  Form f;
  auto panel = f.panel();
  EXPECT_EQ(panel->field(field::Mx), f.ui.Text29);
  EXPECT_EQ(panel->checkBox(kMass3), f.ui.Check17);
  EXPECT_EQ(panel->option(trajectoryShown(5)), f.ui.Option7);
  EXPECT_EQ(panel->button(Command::V0), f.ui.Command12);
  EXPECT_EQ(panel->pictureWidget1(), f.ui.Picture1);
}

// Each block damages its form, so each starts with a new one.
TEST(QtPanel, AMissingOrMisplacedControlFailsAtStartUp) {
  {
    Form f;
    // Deleting a child takes it out of its parent, so the window does not delete it a second time.
    // The pointer in ui dangles from here on.
    delete f.ui.Text5;
    // The widget still exists and ui still points at it; only the object name differs, which shows
    // that the lookup goes by name.
    f.ui.Command3->setObjectName("Command03");
    const std::string what = failureOf(f);
    EXPECT_NE(what.find("Text5"), std::string::npos) << what;
    EXPECT_NE(what.find("Command3"), std::string::npos) << what;
    // One failure names both absent controls, and an intact neighbour is not blamed.
    EXPECT_EQ(what.find("Text4"), std::string::npos) << what;
  }
  {
    Form f;  // an option outside its frame would not be exclusive with its partners
    // The name stays the same and only the parent changes, so the message has to say which frame
    // was expected.
    f.ui.Option7->setParent(f.ui.Frame3);
    EXPECT_NE(failureOf(f).find("Option7 in Frame2"), std::string::npos);
  }
  {
    Form f;  // a control of the wrong kind
    delete f.ui.Picture2;
    auto* impostor = new QWidget(f.ui.oscillogramBox);
    // The right name on a plain QWidget: a match by name alone would accept it.
    impostor->setObjectName("Picture2");
    EXPECT_NE(failureOf(f).find("Picture2"), std::string::npos);
  }
}

TEST(QtPanel, MessageBoxesAreTitledKalvoWithoutIconAndOkOrYesNo) {
  Form f;
  auto panel = f.panel();
  BoxAnswerer boxes;
  panel->message(MessageId::ScalesIncompatible);
  boxes.answers = {false, true};
  EXPECT_FALSE(panel->ask(MessageId::ContinueMotion));
  EXPECT_TRUE(panel->ask(MessageId::ContinueMotion));
  ASSERT_EQ(boxes.seen.size(), 3u);
  EXPECT_EQ(boxes.seen[0].text,
            "                Несовместимость параметров, что при\nзаданных масштабах не позволяет вывести их на зкран");
  EXPECT_EQ(boxes.seen[1].text, "ПРОДОЛЖИТЬ ДВИЖЕНИЕ");
  EXPECT_FALSE(boxes.seen[0].yesNo);
  for (const auto& s : boxes.seen) {
    EXPECT_EQ(s.title, "Kalvo");
    EXPECT_EQ(s.icon, QMessageBox::NoIcon);
  }
  EXPECT_TRUE(boxes.seen[1].yesNo);
}

TEST(QtPanel, MessageKeepsLeadingBlanks) {
  // Some of the program's messages begin with blanks; plain text keeps them, and
  // a "<" of one is no markup.
  Form f;
  auto panel = f.panel();
  BoxAnswerer boxes;
  panel->message(MessageId::ArcMiddle);
  panel->message(MessageId::ConstBelow);
  EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral(" X40 не должно быть точно равно (Xn4+Xk4)/2"),
                                        QStringLiteral("Вариант плоского поля при Yn <= -Rz не возможен")}));
}

TEST(QtPanel, TimerSwitchesTimer1) {
  Form f;
  f.timer.setInterval(1);
  auto panel = f.panel();
  // isActive changes as soon as a QTimer is started or stopped, so no event loop has to run
  // between these checks.
  EXPECT_FALSE(panel->timerOn());
  panel->setTimer(true);
  EXPECT_TRUE(f.timer.isActive());
  EXPECT_TRUE(panel->timerOn());
  panel->setTimer(false);
  EXPECT_FALSE(f.timer.isActive());
}

TEST(QtPanel, DataFileLiesInTheProgramsFolderWhileItIsWritable) {
  const QString given = WindowDataFolder();
  SetWindowDataFolder(QString());  // as the program has it: the tests give each process a folder of its own
  {
    Form f;
    EXPECT_EQ(f.panel()->dataFilePath(),
              std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "kalvo.dat");
  }
  SetWindowDataFolder(given);
  Form f;
  EXPECT_EQ(f.panel()->dataFilePath(), std::filesystem::path(given.toStdString()) / "kalvo.dat");
}

// kalvo.dat lies beside the program only in a folder of the program's own (a
// build tree, a portable folder with its set-ups), and only while writable; an
// installed program's folder (any prefix) gives way to the user's data folder,
// created when missing.
struct FolderCase {
  const char* name;
  std::vector<const char*> files;  // made below the fixture's root
  const char* program;             // the program's folder, below the root
  // True expects the program's folder itself, false the user's data folder.
  bool beside;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
class DataFolderLayout : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderLayout, BesideTheProgramOnlyInAFolderOfItsOwn) {
  const FolderCase& c = GetParam();
  // Must come before writableLocation: test mode redirects the standard paths, and without it the
  // removal below would delete the user's real data folder.
  QStandardPaths::setTestModeEnabled(true);
  const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Removed first, so that finding the folder later proves that DataFolder created it.
  QDir(own).removeRecursively();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  for (const char* f : c.files) {
    const QString path = root.filePath(QString::fromUtf8(f));
    // Opening a QFile for writing creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f;
  }
  const QString program = root.filePath(QString::fromUtf8(c.program));
  // The files need not lie in the program's folder: for BelowABuildTree only build exists so far,
  // and build/tests/ui is made here.
  QDir().mkpath(program);
  EXPECT_EQ(DataFolder(program), c.beside ? program : own);
  if (!c.beside) {
    EXPECT_TRUE(QFileInfo(own).isDir()) << "created";
  }
  QDir(own).removeRecursively();
  QStandardPaths::setTestModeEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderLayout,
    ::testing::Values(
        FolderCase{"BuildTree", {"build/CMakeCache.txt", "build/kalvo"}, "build", true},
        FolderCase{"BelowABuildTree", {"build/CMakeCache.txt"}, "build/tests/ui", true},
        FolderCase{"PortableFolder", {"kalvo-0.1/kalvo", "kalvo-0.1/examples/01-race.kalvo"}, "kalvo-0.1", true},
        FolderCase{
            "InstalledUnderAPrefix", {"usr/bin/kalvo", "usr/share/kalvo/examples/01-race.kalvo"}, "usr/bin", false},
        FolderCase{"UsersBinFolder",
                   {"home/.local/bin/kalvo", "home/.local/share/kalvo/examples/01-race.kalvo"},
                   "home/.local/bin",
                   false},
        FolderCase{"ExamplesFolderWithoutSetUps", {"opt/bin/examples/readme.txt"}, "opt/bin", false}),
    [](const auto& test) { return std::string(test.param.name); });

// A folder that is missing, a file, or a portable folder without write access.
TEST(DataFolder, UnwritableOrMissingProgramFolderGivesWayToTheUsersDataFolder) {
  QStandardPaths::setTestModeEnabled(true);
  const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  // Makes the temporary folder a portable one, so that the later refusals come from the path or
  // the permissions and not from the layout.
  QDir().mkpath(program.filePath("examples"));
  QFile example(program.filePath("examples/01-race.kalvo"));
  ASSERT_TRUE(example.open(QIODevice::WriteOnly));
  example.close();
  EXPECT_EQ(DataFolder(program.path()), program.path()) << "the portable folder itself";
  EXPECT_EQ(DataFolder(program.filePath("missing")), own);
  EXPECT_EQ(DataFolder(example.fileName()), own);
  QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // A user such as root can write despite the permission bits; the check is then skipped, as the
  // folder really is writable.
  if (!QFileInfo(program.path()).isWritable()) {
    EXPECT_EQ(DataFolder(program.path()), own);
  }
  // Write access is given back so that QTemporaryDir can delete the contents when it goes out of
  // scope.
  QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QDir(own).removeRecursively();
  QStandardPaths::setTestModeEnabled(false);
}

struct LocaleCase {
  const char* name;
  QLocale::Language language;
  QLocale::Territory territory;
  char decimal;
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
class PanelLocale : public ::testing::TestWithParam<LocaleCase> {
 protected:
  // The default locale belongs to the whole process and would otherwise leak into later tests;
  // TearDown also runs after a failed assertion.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(PanelLocale, NumbersUseTheLocalesDecimalSeparator) {
  QLocale::setDefault(QLocale(GetParam().language, GetParam().territory));
  Form f;
  EXPECT_EQ(f.panel()->numberFormat().decimal, GetParam().decimal);
  // The whole window: its default texts in the user's form.
  MainWindow window;
  const QString point(QChar(GetParam().decimal));
  EXPECT_EQ(window.panel().field(field::Yk)->text(), "-2" + point + "455");
  EXPECT_EQ(window.panel().field(field::Dt)->text(), "0" + point + "005");
}

INSTANTIATE_TEST_SUITE_P(Locales, PanelLocale,
                         ::testing::Values(LocaleCase{"English", QLocale::English, QLocale::UnitedStates, '.'},
                                           LocaleCase{"Russian", QLocale::Russian, QLocale::Russia, ','},
                                           LocaleCase{"German", QLocale::German, QLocale::Germany, ','}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(QtPanel, WrittenTextIsReadBackAtOnceAndShownSoon) {
  Form f;
  auto panel = f.panel();
  panel->setText(field::outX, "1.5");
  EXPECT_EQ(panel->text(field::outX), "1.5") << "the model reads what it wrote";
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.ui.Text31->text() == "1.5"; }, 1000));
  // A long number shows its beginning.
  panel->setText(field::outX, "-123456789.012345678901234567890");
  panel->flushTexts();
  EXPECT_EQ(f.ui.Text31->cursorPosition(), 0);
}

// A number waits as a number: read, flushed or overwritten, it shows the text of
// the last value in the window's form.
TEST(QtPanel, WrittenNumbersReadAndShowInTheWindowsForm) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  Form f;
  auto panel = f.panel();
  QLocale::setDefault(QLocale::c());
  writeField(*panel, field::outX, 1.5);
  writeField(*panel, field::outX, -2.25e-7);
  EXPECT_EQ(panel->text(field::outX), "-2,25E-07");
  writeField(*panel, field::outX, 0.1 + 0.2);
  writeField(*panel, field::outVX, 6378);
  panel->flushTexts();
  EXPECT_EQ(f.ui.Text31->text(), "0,3");
  EXPECT_EQ(f.ui.Text32->text(), "6378");
  EXPECT_EQ(panel->text(field::outX), "0,3");
  panel->setText(field::outVX, "синий");
  writeField(*panel, field::outVX, 7);
  EXPECT_EQ(panel->text(field::outVX), "7");
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.ui.Text32->text() == "7"; }, 1000));
}

TEST(QtPanel, AUsersEditWinsOverANumberStillWaiting) {
  Form f;
  auto panel = f.panel();
  f.window.show();
  writeField(*panel, field::fiK2, 2);
  f.ui.Text41->setFocus();
  f.ui.Text41->selectAll();
  QTest::keyClicks(f.ui.Text41, "3.5");
  EXPECT_EQ(panel->text(field::fiK2), "3.5");
  panel->flushTexts();
  EXPECT_EQ(f.ui.Text41->text(), "3.5");
}

TEST(QtPanel, AUsersEditWinsOverATextStillWaiting) {
  Form f;
  auto panel = f.panel();
  f.window.show();
  panel->setText(field::fiK2, "2");
  f.ui.Text41->setFocus();
  f.ui.Text41->selectAll();
  QTest::keyClicks(f.ui.Text41, "3.5");
  EXPECT_EQ(panel->text(field::fiK2), "3.5");
  QTest::qWait(QtPanel::kFlushMs + 20);
  EXPECT_EQ(f.ui.Text41->text(), "3.5");
}

}  // namespace
}  // namespace kalvo::testing
