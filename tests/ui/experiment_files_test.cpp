// Set-up files, examples and the run's data in the real window.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTextBrowser>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>
#include <sstream>

#include "core/program.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "ui/examples_dialog.h"
#include "ui/experiment_files.h"
#include "ui/picture_widget.h"
#include "../csv_read.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

// Opens, saves, drops and exports files through the window's ExperimentFiles, and checks what
// reaches the fields, the model, the disk and the message boxes. FilesTest gives each test its own
// temporary folder, where path() and write() place files, while boxes.seen gathers the messages,
// so that a test can demand exactly one or none. Opening a set-up changes the inputs on the panel;
// a running model keeps its parameters until the next Start, so a comparison of runs has to click
// Start after opening. Where steps or rows are counted, the timer is switched off after Start and
// OneStep is clicked, which makes their number exact.
class FilesTest : public WindowTest {
 protected:
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QString write(const QString& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps the bytes as given.
    std::ofstream(QFile::encodeName(path(name)).toStdString(), std::ios::binary) << text;
    return path(name);
  }
  QComboBox* tempo() { return window->findChild<QComboBox*>("Tempo"); }
  // Drawn pixels of both pictures together. Clearing either picture would lower the sum, which is
  // how a test notices it.
  long ink() { return window->picture1().inkPixels() + window->picture2().inkPixels(); }
  QTemporaryDir dir;
};

TEST_F(FilesTest, ButtonsAreWiredWithTheirShortcuts) {
  // An empty QKeySequence stands for a button without a shortcut.
  const std::pair<const char*, QKeySequence> wired[] = {{"openSetupButton", QKeySequence::Open},
                                                        {"saveSetupButton", QKeySequence::Save},
                                                        {"examplesButton", QKeySequence()}};
  for (const auto& [name, key] : wired) {
    auto* b = window->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->isEnabled()) << name;
    EXPECT_EQ(b->shortcut(), key) << name;
  }
  // The standard key depends on the platform; this pins it to the combination expected here.
  EXPECT_EQ(QKeySequence(QKeySequence::Open).toString(), "Ctrl+O");
  // The whole list is compared, so a missing, extra or reordered entry fails.
  auto texts = [](const PictureWidget& p) {
    QStringList out;
    for (QAction* a : p.menuActions()) out << a->text();
    return out;
  };
  EXPECT_EQ(texts(window->picture2()), QStringList({"Сохранить данные…", "Энергии и графики…\tCtrl+E"}));
  EXPECT_EQ(texts(window->picture1()), QStringList({"Энергии и графики…\tCtrl+E"}))
      << "the trajectory view has no run data of its own";
}

TEST_F(FilesTest, OpeningAppliesTheSetupWhileTheRunGoesOnUntouched) {
  startAndRun(0.05);
  const long inkBefore = ink();
  const double tBefore = model().T.v;
  // The file names just a few controls. Text4 is C1 and Text9 is Xn, and the other fields are not
  // mentioned.
  const QString file = write("soft.kalvo", R"({"format": "kalvo-setup", "version": 1,
      "texts": {"Text4": "20", "Text9": "-8,5"}, "switches": {"Check6": true, "Option9": true, "Tempo": "максимум"}})");
  ASSERT_TRUE(window->files().openSetup(file));
  EXPECT_EQ(shown(field::C1), "20");
  EXPECT_EQ(shown(field::Xn), "-8.5") << "a version 1 file's decimal comma, as this locale writes the number";
  EXPECT_TRUE(panel().checkBox(kDataFile)->isChecked());
  EXPECT_TRUE(panel().option(kOverPath)->isChecked());
  // The file says nothing of this option: it goes off because switching on the other one of its
  // group excludes it.
  EXPECT_FALSE(panel().option(kOverTime)->isChecked());
  EXPECT_EQ(tempo()->currentText(), "максимум");
  EXPECT_TRUE(panel().timerOn()) << "the run goes on";
  // Not strictly greater, because the timer need not have ticked between the two readings.
  EXPECT_GE(model().T, tBefore) << "nothing restarted";
  EXPECT_EQ(model().C1, 1000) << "the running experiment keeps its parameters until the next start";
  EXPECT_GE(ink(), inkBefore) << "nothing cleared";
  EXPECT_EQ(window->windowTitle(), "Kalvo1 — soft") << "the title names the set-up";
  EXPECT_TRUE(boxes.seen.empty());
}

struct BadWindowFile {
  const char* name;
  std::string content;
  const char* says;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadWindowFile& c, std::ostream* os) { *os << c.name; }

// FilesTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class BadFileInWindow : public FilesTest, public ::testing::WithParamInterface<BadWindowFile> {};

// Several of the files carry valid entries beside the bad one, such as Text4 = 5. If entries were
// applied as they were read, C1 would show 5; that it still shows 1000 means the file is judged
// whole before anything is applied.
TEST_P(BadFileInWindow, ShowsOneMessageNamingTheFileAndAppliesNothing) {
  // Empty content means that no file is written, so the path leads to nothing and the reading
  // itself fails.
  const QString file = GetParam().content.empty() ? path("none.kalvo") : write("bad.kalvo", GetParam().content);
  EXPECT_FALSE(window->files().openSetup(file));
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].title, "Kalvo");
  EXPECT_EQ(boxes.seen[0].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(boxes.seen[0].text.contains(file)) << boxes.seen[0].text.toStdString();
  EXPECT_TRUE(boxes.seen[0].text.contains(QString::fromUtf8(GetParam().says))) << boxes.seen[0].text.toStdString();
  EXPECT_EQ(shown(field::C1), "1000");
  EXPECT_FALSE(panel().checkBox(kDataFile)->isChecked());
  EXPECT_TRUE(panel().option(kSphereField)->isChecked());
}

// The third value is a fragment of the message, enough to tell one refusal from another. Two
// options of one group are reported by the group's name, and a key given twice is refused instead
// of the last one winning.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFileInWindow,
    ::testing::Values(BadWindowFile{"Unreadable", "", "Не удаётся прочитать"},
                      BadWindowFile{"NotJson", "{\"texts\": ", "не текст JSON"},
                      BadWindowFile{"Newer", R"({"format": "kalvo-setup", "version": 3, "texts": {"Text4": "5"}})",
                                    "более новой версией"},
                      BadWindowFile{"WrongType", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text4": "5"},
                                      "switches": {"Check6": 1}})",
                                    "«Check6» должно быть true или false"},
                      BadWindowFile{"TwoOptions", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text4": "5"},
                                       "switches": {"Check6": true, "Option5": true, "Option6": true}})",
                                    "Frame3"},
                      // A number beyond the doubles ended the program (status 134).
                      BadWindowFile{"BeyondDoubles", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text4": "5"},
                                          "switches": {"Check6": true}, "title": -1e400})",
                                    "число -1e400 вне пределов"},
                      BadWindowFile{"KeyTwice",
                                    R"({"format": "kalvo-setup", "version": 1, "texts": {"Text4": "5", "Text4": "6"},
                                     "switches": {"Check6": true}})",
                                    "«Text4» указан дважды"}),
    [](const auto& test) { return std::string(test.param.name); });

// A set-up made by typing, saved, and opened in a fresh window: the same inputs
// and, step by step, the same read-outs.
TEST_F(FilesTest, SavedSetupOpensInAFreshWindowAndRunsTheSame) {
  type(field::C1, "300");
  // Typed with a comma on purpose: the saved file must give back the text as typed, "1,5", without
  // rewriting it.
  type(field::VXn, "1,5");
  QTest::mouseClick(panel().option(trajectoryShown(3)), Qt::LeftButton);
  // The click toggles a box that is ticked at the start, so the saved set-up holds false for it.
  // An unticked box must be stored and restored like a ticked one.
  QTest::mouseClick(panel().checkBox(trajectoryOn(5)), Qt::LeftButton);
  tempo()->setCurrentIndex(1);
  const QString file = path("typed.kalvo");
  ASSERT_TRUE(window->files().saveSetup(file));

  MainWindow fresh;
  ASSERT_TRUE(fresh.files().openSetup(file));
  // Texts, checks and options are compared as whole maps, so a control lost in saving fails even
  // if no line here names it.
  const auto a = captureSetup(panel()), b = captureSetup(fresh.panel());
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(a.checks, b.checks);
  EXPECT_EQ(a.options, b.options);
  EXPECT_EQ(fresh.findChild<QComboBox*>("Tempo")->currentText(), "реальное время");
  EXPECT_EQ(b.texts.at(field::VXn.n), "1,5");
  EXPECT_FALSE(b.checks.at(trajectoryOn(5).n));

  // Both windows take the same path: Start, timer off, 50 single steps. No events are processed
  // between Start and setTimer(false), so no tick can slip in and put one window ahead.
  for (MainWindow* w : {window.get(), &fresh}) {
    ClickButton(w->model(), w->panel(), Command::Start);
    w->panel().setTimer(false);
    for (int k = 0; k < 50; ++k) ClickButton(w->model(), w->panel(), Command::OneStep);
  }
  // The read-outs are compared as shown text, so the runs must agree to the last digit displayed.
  for (TextField t :
       {field::outX, field::fiK2, field::outVX, field::outVY, field::outE, field::T, field::T1, field::T2})
    EXPECT_EQ(panel().text(t), fresh.panel().text(t)) << controlName(t);
}

TEST_F(FilesTest, SavingKeepsTheTitleAndDescriptionOfTheSetupOpened) {
  ASSERT_TRUE(window->files().openSetup(QStringLiteral(KALVO_EXAMPLES_DIR "/03-soft-guide.kalvo")));
  // One field is changed before saving, so the new file must join the edited inputs with the title
  // and description, which come from the file opened.
  type(field::C1, "40");
  ASSERT_TRUE(window->files().saveSetup(path("mine.kalvo")));
  auto read = readSetupFile(QFile::encodeName(path("mine.kalvo")).toStdString());
  // Asserted first, because std::get throws when the variant holds the other alternative, an
  // error.
  ASSERT_TRUE(std::holds_alternative<SetupFile>(read));
  const auto& s = std::get<SetupFile>(read);
  EXPECT_EQ(s.title, "Мягкая направляющая");
  EXPECT_TRUE(s.description && !s.description->empty());
  EXPECT_EQ(s.texts.at(field::C1.n), "40");
}

// A file dragged from a file manager onto a field opens as a set-up instead of
// being typed into the field as its path.
TEST_F(FilesTest, DroppedSetupFileOpens) {
  const QString file = write("drop.kalvo", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text5": "7"}})");
  QMimeData mime;
  // The drag carries both a URL and its text, as a file manager's does. A QLineEdit takes dropped
  // text by default, so unless the window steps in first the address ends up in the field.
  mime.setUrls({QUrl::fromLocalFile(file)});
  mime.setText(QUrl::fromLocalFile(file).toString());
  QLineEdit* target = panel().field(field::Xn);
  const QPoint at = target->rect().center();
  // The events are made and sent directly, with no mouse drag. The enter event goes first, as in a
  // real drag, where a widget that does not accept it gets no drop.
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_EQ(shown(field::Kj1), "7");
  EXPECT_EQ(shown(field::Xn), "-9") << "the path is not typed into the field";

  QMimeData other;
  other.setUrls({QUrl::fromLocalFile(path("picture.png"))});
  EXPECT_FALSE(ExperimentFiles::setupFileIn(&other));
}

// Any other file dropped on a field — a picture, two set-ups at once, a web
// address — is answered with one message; the field keeps its text. Dragged text
// is still taken.
TEST_F(FilesTest, DroppedFileThatIsNoSetupGivesOneMessageAndTypesNothing) {
  const QString setup = write("a.kalvo", R"({"format": "kalvo-setup", "version": 1, "texts": {"Text5": "7"}})");
  // The second drop holds the same valid set-up twice: each alone would open, so it is the number
  // that is refused. The third ends like a set-up but is not a local file.
  const std::vector<QList<QUrl>> drops = {{QUrl::fromLocalFile(write("picture.png", "PNG"))},
                                          {QUrl::fromLocalFile(setup), QUrl::fromLocalFile(setup)},
                                          {QUrl(QStringLiteral("https://example.org/a.kalvo"))}};
  QLineEdit* target = panel().field(field::Xn);
  const QPoint at = target->rect().center();
  const QString text5 = shown(field::Kj1);
  for (const auto& urls : drops) {
    // Cleared for each drop, so the count of one below belongs to this drop alone.
    boxes.seen.clear();
    QMimeData mime;
    mime.setUrls(urls);
    mime.setText(urls.front().toString());
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    ASSERT_EQ(boxes.seen.size(), 1u) << urls.front().toString().toStdString();
    EXPECT_TRUE(boxes.seen[0].text.contains("только файл опыта Kalvo")) << boxes.seen[0].text.toStdString();
    EXPECT_EQ(shown(field::Xn), "-9") << "nothing typed into the field";
    EXPECT_EQ(shown(field::Kj1), text5) << "nothing opened";
  }
  // No URL this time, only text. The enter event must still be accepted, or refusing files would
  // have cost the field its ordinary text drag.
  QMimeData text;
  text.setText(QStringLiteral("-7"));
  QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted()) << "text may still be dragged into a field";
}

// "Сохранить данные…" over a link writes the linked file, keeps its permissions
// and leaves the link.
TEST_F(FilesTest, SavedDataGoThroughALinkKeepingPermissions) {
  QDir(dir.path()).mkdir(QStringLiteral("real"));
  write("real/run.csv", "old");
  namespace fs = std::filesystem;
  // Owner read and write, group read: 0640, chosen to differ from the usual mode of a new file, so
  // that a file made afresh would show.
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(QFile::encodeName(path("real/run.csv")).toStdString(), mode);
  // The link's target is relative and is resolved from the link's own folder. A save that wrote a
  // new file and renamed it over run.csv would replace the link and leave real/run.csv with its
  // old content.
  ASSERT_TRUE(QFile::link(QStringLiteral("real/run.csv"), path("run.csv")));
  click(Command::Start);
  panel().setTimer(false);
  click(Command::OneStep);
  ASSERT_TRUE(window->files().saveData(path("run.csv")));
  EXPECT_TRUE(QFileInfo(path("run.csv")).isSymLink());
  EXPECT_EQ(fs::status(QFile::encodeName(path("real/run.csv")).toStdString()).permissions(), mode);
  QFile saved(path("real/run.csv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().count('\n'), 2) << "the heading and the one step";
  EXPECT_TRUE(boxes.seen.empty());
}

TEST(SetupArgument, FirstKalvoFileOnTheCommandLine) {
  // The option, its number and other words are passed over until a name with the right ending is
  // found, in capitals or not.
  EXPECT_EQ(ExperimentFiles::setupFileArgument({"kalvo", "--test-run", "500", "orbit.KALVO"}), "orbit.KALVO");
  EXPECT_FALSE(ExperimentFiles::setupFileArgument({"kalvo", "notes.txt"}));
  EXPECT_FALSE(ExperimentFiles::setupFileArgument({"kalvo.kalvo"})) << "the program's own name is no argument";
}

TEST_F(FilesTest, ExamplesAreListedByTitleAndOpenLikeASetup) {
  // The first folder does not exist and must be skipped without harm to the examples of the
  // second.
  window->files().setExampleFolders({path("nowhere"), QStringLiteral(KALVO_EXAMPLES_DIR)});
  auto found = findExamples(window->files().exampleFolders());
  ASSERT_GE(found.size(), 10u);
  EXPECT_EQ(found.front().title, "Брахистохрона: гонка пяти тел");
  bool listed = false;
  // The click on the button returns only when the modal dialog closes, so the choice is made from
  // this callback, which runs while the dialog is up. It must end in accept(), or the test would
  // hang there.
  boxes.watcher().onModal = [&](QWidget* w) {
    auto* dialog = qobject_cast<ExamplesDialog*>(w);
    // Any other modal window is left alone; listed then stays false and the test fails below.
    if (!dialog) return;
    auto* list = dialog->findChild<QListWidget*>("exampleList");
    auto* text = dialog->findChild<QTextBrowser*>("exampleDescription");
    listed = list && list->count() == static_cast<int>(found.size()) && text;
    auto orbit = list->findItems("Свободное тело на замкнутой орбите", Qt::MatchExactly);
    if (orbit.size() == 1) list->setCurrentItem(orbit.front());
    // Read after the current item has changed, since the description has to follow the selection.
    listed = listed && text->toPlainText().contains("Кеплера");
    dialog->accept();
  };
  QTest::mouseClick(window->findChild<QPushButton*>("examplesButton"), Qt::LeftButton);
  EXPECT_TRUE(listed);
  EXPECT_EQ(shown(field::m2), "2.3988e12");
  EXPECT_EQ(shown(field::VXn), "5");
  EXPECT_FALSE(panel().checkBox(trajectoryOn(1))->isChecked());
  // Opening an example fills in the inputs and does not start a run.
  EXPECT_FALSE(panel().timerOn());
}

// Reads a saved table into rows of cells and checks the byte order mark on the way. The caller
// gives the separator, as it depends on the number format.
std::vector<QStringList> csv(const QString& file, QChar sep) {
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 marked for a spreadsheet";
  std::vector<QStringList> rows;
  for (const auto& cells : readCsv(bytes.toStdString(), sep.toLatin1())) {
    QStringList row;
    for (const auto& c : cells) row.push_back(QString::fromStdString(c));
    rows.push_back(row);
  }
  return rows;
}

TEST_F(FilesTest, SavedDataHoldTheRunsRowsEndingWithTheReadOuts) {
  // Before the first Start there are no rows: the save is answered with one message and leaves no
  // empty file behind.
  window->files().saveData(path("empty.csv"));
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_TRUE(boxes.seen[0].text.startsWith("Данных ещё нет"));
  EXPECT_FALSE(QFile::exists(path("empty.csv")));

  click(Command::Start);
  panel().setTimer(false);
  for (int k = 0; k < 40; ++k) click(Command::OneStep);
  ASSERT_TRUE(window->files().saveData(path("run.csv")));
  // With a decimal comma the cells are parted by semicolons, otherwise by commas, so a number's
  // own sign never splits its cell.
  const QChar sep = panel().numberFormat().decimal == ',' ? ';' : ',';
  auto rows = csv(path("run.csv"), sep);
  // One heading and 40 steps. Asserted because rows are indexed below.
  ASSERT_EQ(rows.size(), 41u);
  EXPECT_EQ(rows[0].size(), 26);
  EXPECT_EQ(rows[0][1], QStringLiteral("X1, м [X1]"));
  const QStringList last = rows.back();
  EXPECT_EQ(last[0], shown(field::T));
  const TextField readouts[] = {field::outX, field::fiK2, field::outVX, field::outVY, field::outE};
  // Column 0 is the time, so read-out k stands in column k + 1. Cells and fields are compared as
  // text, so the file must round just as the window does.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(last[1 + k], shown(readouts[k])) << controlName(readouts[k]);
  EXPECT_EQ(rows[1][0], QString::fromStdString(formatNumber(0.005, panel().numberFormat())));

  click(Command::Start);  // a new start: the rows of the new run only
  panel().setTimer(false);
  click(Command::OneStep);
  ASSERT_TRUE(window->files().saveData(path("again.csv")));
  // One heading and one step; rows kept from the first run would make it 42.
  EXPECT_EQ(csv(path("again.csv"), sep).size(), 2u);
}

}  // namespace
}  // namespace kalvo::testing

namespace kalvo::testing {
namespace {

// In a Russian locale the data open in a Russian spreadsheet as they are: the
// decimal comma inside the cells, ";" between them.
TEST(RussianData, DecimalCommaAndSemicolons) {
  // The default locale belongs to the whole process. A destructor puts it back even when an ASSERT
  // leaves the test early, so later tests still see the decimal point.
  struct CLocaleAfter {
    ~CLocaleAfter() { QLocale::setDefault(QLocale::c()); }
  } restore;
  // Set before the window is made, so that its panel formats numbers with the comma from the
  // start.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  {
    MainWindow window;
    ClickButton(window.model(), window.panel(), Command::Start);
    window.panel().setTimer(false);
    ClickButton(window.model(), window.panel(), Command::OneStep);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("ru.csv");
    ASSERT_TRUE(window.files().saveData(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // mid(3) skips the three bytes of the mark, and SkipEmptyParts drops the empty piece after the
    // last line end, which leaves the heading and one row.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("T, с [T];X1, м [X1];Y1, м [Y1];"))) << lines[0].toStdString();
    const QStringList cells = lines[1].split(';');
    EXPECT_EQ(cells.size(), 26);
    EXPECT_EQ(cells[0], "0,005");
    EXPECT_EQ(cells[1], QString::fromStdString(window.panel().text(field::outX)));
    // A whole number would match the field above without showing any decimal sign, so the comma is
    // asked for separately.
    EXPECT_TRUE(cells[1].contains(',')) << cells[1].toStdString();
  }
}

}  // namespace
}  // namespace kalvo::testing
