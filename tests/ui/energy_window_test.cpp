// "Энергии и графики" beside the form: opened by its key and from the pictures'
// menus, it follows the run, saves its pictures (PNG wide enough to print, SVG)
// and numbers, and reads in English too.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/taking_part.h"
#include "io/csv.h"
#include "ui/energy_window.h"
#include "ui/language.h"
#include "ui/picture_widget.h"
#include "ui/vector_painter.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

// Drives the main window and its energy window by keys, clicks and combo boxes, and compares what
// is drawn, copied and saved with what the session holds. open() brings the energy window up by
// its key and race() runs the experiment at the fastest pace until the timer stops; the tests that
// race open the window first, so that it has a live run to follow. Pictures are mostly examined as
// data (boxes, paths, texts), with pixels read only from the saved PNG. The language outlives a
// single window, so TearDown puts Russian back for the tests that follow.
class EnergyWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // The folders have to be known before a test asks for English, or setLanguage would have no
    // translation to load.
    setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    WindowTest::SetUp();
  }
  void TearDown() override {
    setLanguage(Language::Russian);
    WindowTest::TearDown();
  }
  EnergyWindow& open() {
    // Qt delivers a shortcut only to the active window, so the key is sent once activation has
    // been waited for.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(window->energyWindow(), nullptr) << "Ctrl+E opens it";
    return *window->energyWindow();
  }
  void race() {
    window->findChild<QComboBox*>(QStringLiteral("Tempo"))->setCurrentIndex(3);  // "максимум"
    startAndRun();
    ASSERT_TRUE(waitFor([&] { return !panel().timerOn(); })) << "the race pauses when all have arrived";
  }
};

TEST_F(EnergyWindowTest, TheKeyAndBothPicturesMenusOpenIt) {
  for (PictureWidget* p : {&window->picture1(), &window->picture2()}) {
    const auto actions = p->findChildren<QAction*>();
    // Exactly one entry is wanted, so a duplicate fails too. The start of the text is compared
    // because the shortcut follows it.
    EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                            [](QAction* a) { return a->text().startsWith(QStringLiteral("Энергии и графики…")); }),
              1);
  }
  EnergyWindow& e = open();
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.windowTitle(), QStringLiteral("Энергии и графики"));
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(window->energyWindow(), &e) << "the same window comes forward";
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  QTest::keyClick(&e, Qt::Key_Escape);
  EXPECT_FALSE(e.isVisible()) << "Esc closes it";
}

TEST_F(EnergyWindowTest, ItFollowsTheRaceAndShowsWhatTheSessionKeeps) {
  EnergyWindow& e = open();
  race();
  const Session& s = window->session();
  // Every energy of every trajectory taking part, one bar each.
  const VectorPicture bars = e.bars().picture();
  size_t taking = 0;
  for (int i = 1; i <= 5; ++i) taking += TakesPart(model(), panel(), i) ? 1 : 0;
  const size_t kinds = s.energyBars().kinds(model(), panel()).size();
  // Each trajectory taking part adds one box per kind of energy and one colour key: five
  // trajectories and six kinds would make 30 + 5 = 35 boxes.
  EXPECT_EQ(bars.boxes.size(), kinds * taking + taking) << "the bars and the balance lines' colour keys";
  // The graph of the chosen quantity, one curve per trajectory ticked.
  e.firstQuantity().setCurrentIndex(int(GraphQuantity::V));
  // With one of the five unticked, four curves must remain, both in the session's data and in the
  // drawing.
  e.trajectory(5).setChecked(false);
  EXPECT_EQ(s.timeGraph().curves(e.choice()).size(), 4u);
  const VectorPicture graph = e.graph().picture();
  // Curves are told from the short strokes of the drawing, such as axes, by having more than 50
  // points.
  EXPECT_EQ(std::count_if(graph.paths.begin(), graph.paths.end(), [&](const auto& p) { return p.points.size() > 50; }),
            4);
  // The numbers copied are the graph's.
  QTest::mouseClick(e.findChildren<QPushButton*>().back(), Qt::LeftButton);
  // The button clicked is the last QPushButton among the window's children, so one added after it
  // would be clicked instead. The expected text takes its decimal sign from the panel's number
  // format, as the copy must.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            s.timeGraph().csv(e.choice(), csvFormatFor(panel().numberFormat())));
}

TEST_F(EnergyWindowTest, PicturesSaveAsWidePngAndAsSvg) {
  EnergyWindow& e = open();
  race();
  QTemporaryDir dir;
  // The same saveTo writes both kinds, and the ending of the name is all that tells them apart. It
  // returns nothing on success and a value on failure.
  for (VectorPictureView* view : {&e.bars(), &e.graph()}) {
    const QString png = dir.filePath(view->objectName() + ".png"), svg = dir.filePath(view->objectName() + ".svg");
    ASSERT_EQ(view->saveTo(png), std::nullopt);
    ASSERT_EQ(view->saveTo(svg), std::nullopt);
    const QImage image(png);
    EXPECT_GE(image.width(), VectorPictureView::kSavedWidth);
    // The mask drops the alpha byte, so the corner's colour alone is compared.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "on white";
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("</svg>")));
    EXPECT_GT(text.count(QStringLiteral("<text")), 5);
  }
  EXPECT_NE(e.bars().saveTo(dir.filePath("missing/folder/bars.png")), std::nullopt) << "a failure says so";
}

TEST_F(EnergyWindowTest, InEnglishNoRussianIsLeftInTheWindowOrItsPictures) {
  EnergyWindow& e = open();
  race();
  // The language changes with the window open and the race over, so texts already on show have to
  // be translated, not just those of a new window.
  ASSERT_TRUE(setLanguage(Language::English));
  // The range is the Unicode Cyrillic block. Offending texts are gathered with their place, so one
  // failure lists them all.
  static const QRegularExpression letter(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QStringList russian;
  auto check = [&](const QString& where, const QString& text) {
    if (text.contains(letter)) russian << where + ": " + text;
  };
  check("title", e.windowTitle());
  for (QWidget* w : e.findChildren<QWidget*>()) {
    check(w->objectName() + " tip", w->toolTip());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) check("button", b->text());
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int k = 0; k < c->count(); ++k) check("item", c->itemText(k));
  }
  // The second box has one entry before the quantities, hence the 1 added to the enum's value; the
  // first box has none.
  e.secondQuantity().setCurrentIndex(1 + int(GraphQuantity::E));
  for (const VectorPicture& p : {e.bars().picture(), e.graph().picture()})
    for (const auto& t : p.texts) check("picture", QString::fromStdString(t.text));
  EXPECT_EQ(russian, QStringList()) << russian.join(" | ").toStdString();
  const auto texts = e.graph().picture().texts;
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.text == "T2 = 2.405 s"; }))
      << "numbers with the English decimal point";
}

}  // namespace
}  // namespace kalvo::testing
