// What a teacher meets at the form and its windows: the mass field's tooltip in
// kilograms, the About window's title in the window's language, Esc closing the
// windows and dialogs, a clear focus frame, the form's type size (Ctrl +, Ctrl −,
// Ctrl 0), and a study window that fits small screens and uses large ones.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollArea>
#include <QTableView>

#include "ui/about_window.h"
#include "ui/examples_dialog.h"
#include "ui/experiment_files.h"
#include "ui/language.h"
#include "ui/study_window.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

// Checks the comforts of the form and its side windows by sending them real events and reading
// back texts, fonts, sizes and pixels. The fixture sets the translation folders before the main
// window is made and puts the language back to Russian afterwards, since the language is shared by
// the whole program. Tests open the About, examples or study window from the form, so the main
// window has to exist first. Keyboard tests activate a window before sending keys. The sizing rule
// of the study window is tested by itself, without a window.
class TeacherTest : public WindowTest {
 protected:
  void SetUp() override {
    // Set ahead of the base, which makes the window, so the translations can be found from the
    // start.
    setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    // The language outlives the window; without this, a test that failed while in English would
    // leave the next one in English.
    setLanguage(Language::Russian);
  }
  // Writes a number as the window's locale writes it ("2.5" becomes "2,5" there).
  QString local(QString text) { return text.replace('.', QChar::fromLatin1(panel().numberFormat().decimal)); }
  // Sends the tooltip event straight to the field and reads the text afterwards, so a tip that is
  // worked out when asked for is up to date. No mouse movement or delay is involved.
  QString tipOf(QLineEdit* field) {
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &help);
    return field->toolTip();
  }
  // Keyboard focus needs an active window. A failed ASSERT leaves just this helper: the test is
  // marked as failed but goes on.
  void activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  StudyWindow* openStudy() {
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("studyButton")), Qt::LeftButton);
    return window->studyWindow();
  }
};

// ---- the mass field ----

struct MassCase {
  // m1 and power are what is typed into the two fields, and their product m1 · 10^power is the
  // mass in kilograms.
  const char* name;
  const char* m1;
  const char* power;
  const char* kg;  // the tooltip's second line, or "" where the texts give no mass
};
void PrintTo(const MassCase& c, std::ostream* os) { *os << c.name; }

class MassTip : public TeacherTest, public ::testing::WithParamInterface<MassCase> {};

// The first line of the tip is always expected; the second, with the mass, only where the two
// texts give one.
TEST_P(MassTip, SaysTheUnitAndTheMassInKilograms) {
  const MassCase& c = GetParam();
  type(field::m1, local(c.m1));
  type(field::ExpM, c.power);
  const QStringList lines = tipOf(panel().field(field::m1)).split('\n');
  ASSERT_GE(lines.size(), 1);
  EXPECT_EQ(lines[0], "m1 — масса тела 1 (движущегося) в единицах 10^n кг, n — в поле «* 10 ^» справа от m2");
  // Tests the first character, so an empty kg means that no second line may appear. lines.value(1)
  // gives an empty string when the line is missing, which fails the comparison without reading
  // past the end.
  if (*c.kg)
    EXPECT_EQ(lines.value(1), local(QString::fromUtf8(c.kg)));
  else
    EXPECT_EQ(lines.size(), 1) << lines.join(" | ").toStdString();
  EXPECT_EQ(panel().text(field::m1), local(c.m1).toStdString()) << "the field keeps what was typed";
}

// The default 1E-21 with power 21 gives exactly 1 kg, and 3 with power -3 gives 0.003. A power of
// 2.5 is shown and used as 2, giving 100 kg. In the last case 10^400 is beyond the range of a
// double, about 1.8·10^308, so no mass is shown.
INSTANTIATE_TEST_SUITE_P(Table, MassTip,
                         ::testing::Values(MassCase{"Default", "1E-21", "21", "m1 · 10^21 кг = 1 кг"},
                                           MassCase{"PowerZero", "2.5", "0", "m1 · 10^0 кг = 2.5 кг"},
                                           MassCase{"NegativePower", "3", "-3", "m1 · 10^-3 кг = 0.003 кг"},
                                           MassCase{"PowerRounded", "1", "2.5", "m1 · 10^2 кг = 100 кг"},
                                           MassCase{"NotANumber", "x", "21", ""},
                                           MassCase{"PowerNotANumber", "1", "", ""},
                                           MassCase{"PowerOutOfRange", "1", "40000", ""},
                                           MassCase{"Overflow", "1", "400", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TeacherTest, MassTipAgreesWithTheStartAndFollowsTheLanguage) {
  type(field::m1, "2");
  type(field::ExpM, "3");
  // Start makes the model take over the typed texts, 2 and 3, as 2 · 10^3 = 2000 kg; the tip must
  // give the same mass as the model then holds.
  click(Command::Start);
  click(Command::Stop);
  EXPECT_EQ(double(model().m1), 2000.0);
  EXPECT_TRUE(tipOf(panel().field(field::m1)).endsWith("m1 · 10^3 кг = 2000 кг"));
  setLanguage(Language::English);
  EXPECT_TRUE(tipOf(panel().field(field::m1)).endsWith("m1 · 10^3 kg = 2000 kg"));
  setLanguage(Language::Russian);
}

// ---- the About window ----

TEST_F(TeacherTest, AboutIsTitledInTheWindowsLanguageItsButtonAsOnTheForm) {
  click(Command::About);
  // A QPointer turns null when the window is deleted, so a window that has gone cannot be read by
  // mistake.
  QPointer<AboutWindow> about = window->aboutWindow();
  ASSERT_TRUE(about);
  EXPECT_EQ(about->windowTitle(), "О программе");
  setLanguage(Language::English);
  EXPECT_EQ(about->windowTitle(), "About");
  setLanguage(Language::Russian);
  EXPECT_EQ(about->windowTitle(), "О программе");
  // The form's button keeps its English text even in Russian; only the title of the window follows
  // the language.
  EXPECT_EQ(panel().button(Command::About)->text(), "About");
  about->close();
}

// ---- Esc ----

TEST_F(TeacherTest, EscClosesTheAboutAndStudyWindows) {
  click(Command::About);
  QPointer<AboutWindow> about = window->aboutWindow();
  ASSERT_TRUE(about);
  activate(about);
  // The key goes to a child and not to the window itself, so Esc has to work from wherever the
  // focus is inside.
  QTest::keyClick(about->findChild<QWidget*>("Text1"), Qt::Key_Escape);
  // This window is deleted on closing, possibly a little later, hence the wait. The study window
  // below is only expected to be hidden.
  EXPECT_TRUE(waitFor([&] { return about.isNull(); })) << "closed, and gone with it";

  QPointer<StudyWindow> study = openStudy();
  ASSERT_TRUE(study);
  activate(study);
  QTest::keyClick(study->findChild<QLineEdit*>("from1"), Qt::Key_Escape);
  EXPECT_FALSE(study->isVisible());
  EXPECT_TRUE(window->isVisible()) << "Esc in a window of its own leaves the form";
}

TEST_F(TeacherTest, EscClosesTheExamplesDialogAndOpensNothing) {
  window->files().setExampleFolders({QStringLiteral(KALVO_EXAMPLES_DIR)});
  const std::string before = panel().text(field::m2);
  bool shown = false;
  // Neither Rejected (0) nor Accepted (1), so a dialog that ignored Esc cannot pass for a rejected
  // one.
  int result = -1;
  // The click further down does not return while the modal dialog is open, so Esc has to be sent
  // from this callback. It captures locals by reference, which holds because the dialog opens and
  // closes within this test.
  boxes.watcher().onModal = [&](QWidget* w) {
    auto* dialog = qobject_cast<ExamplesDialog*>(w);
    if (!dialog) return;
    shown = true;
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(focus, Qt::Key_Escape);
    result = dialog->isVisible() ? -1 : dialog->result();
    if (dialog->isVisible()) dialog->reject();  // so that a failing test ends
  };
  QTest::mouseClick(window->findChild<QPushButton*>("examplesButton"), Qt::LeftButton);
  // Tells a dialog that never opened from one that did not react to Esc.
  EXPECT_TRUE(shown);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(panel().text(field::m2), before);
}

// ---- focus and Tab ----

TEST_F(TeacherTest, TheFocusedFieldAndButtonHaveAClearFrameTheOthersTheirOwnLook) {
  activate(window.get());
  // The frame's colour is compared exactly, so it has to change together with the form's style
  // sheet.
  const QColor frame(0x1a, 0x5f, 0xb4);
  for (QWidget* w :
       {static_cast<QWidget*>(panel().field(field::Xk)), static_cast<QWidget*>(panel().button(Command::Start))}) {
    w->setFocus();
    ASSERT_TRUE(waitFor([&] { return w->hasFocus(); }));
    const QImage focused = w->grab().toImage();
    // Samples the middle of the top and left edges, away from the corners, once the control really
    // has the focus.
    EXPECT_EQ(focused.pixelColor(focused.width() / 2, 0), frame) << w->objectName().toStdString() << " top edge";
    EXPECT_EQ(focused.pixelColor(1, focused.height() / 2), frame) << w->objectName().toStdString() << " left edge";
    // Yk is neither of the two controls tested, so moving the focus there takes the frame off
    // either of them.
    panel().field(field::Yk)->setFocus();
    ASSERT_TRUE(waitFor([&] { return !w->hasFocus(); }));
    const QImage plain = w->grab().toImage();
    EXPECT_NE(plain.pixelColor(plain.width() / 2, 0), frame) << w->objectName().toStdString();
    // Without the frame's rule an unfocused control looks exactly as with it.
    QWidget* form = window->findChild<QScrollArea*>("formScroll")->widget();
    // The sheet is kept and put back, because the second control of the loop needs its frame
    // again.
    const QString sheet = form->styleSheet();
    form->setStyleSheet(QString());
    EXPECT_EQ(w->grab().toImage(), plain) << w->objectName().toStdString();
    form->setStyleSheet(sheet);
  }
}

// ---- the form's type size ----

TEST_F(TeacherTest, CtrlPlusMinusAndZeroScaleTheFormsTypeRemembered) {
  activate(window.get());
  QWidget* form = window->findChild<QScrollArea*>("formScroll")->widget();
  QLineEdit* field = panel().field(field::Xk);
  field->setFocus();
  const double system = QApplication::font().pointSizeF();
  ASSERT_GT(system, 0);
  EXPECT_EQ(field->font().pointSizeF(), system) << "unchanged at the first start";
  QTest::keyClick(field, Qt::Key_Plus, Qt::ControlModifier);
  // Ctrl and = enlarges just like Ctrl and +, which on many keyboards is the same key without
  // Shift. Two presses give 1.15 · 1.15 = 1.3225 times the system size.
  QTest::keyClick(field, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_NEAR(field->font().pointSizeF(), system * 1.15 * 1.15, 0.01);
  EXPECT_NEAR(panel().button(Command::Start)->font().pointSizeF(), system * 1.15 * 1.15, 0.01) << "buttons too";
  EXPECT_EQ(panel().text(field::Xk), "9") << "the keys type nothing into the field";
  QTest::keyClick(field, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(field->font().pointSizeF(), system * 1.15, 0.01);
  EXPECT_NEAR(form->font().pointSizeF(), system * 1.15, 0.01);
  EXPECT_EQ(window->font().pointSizeF(), system) << "the lesson view keeps its own zoom";

  // The next window opens with the type as it was left.
  window.reset();
  window = std::make_unique<MainWindow>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  activate(window.get());
  // The earlier pointer went with the old window, so the field is looked up again.
  field = panel().field(field::Xk);
  EXPECT_NEAR(field->font().pointSizeF(), system * 1.15, 0.01);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(field->font().pointSizeF(), system);
  EXPECT_EQ(window->formZoom(), 1);
  // Seven presses would already pass the limit, 1.15^7 being about 2.66, so twenty must stop at
  // 2.5.
  for (int k = 0; k < 20; ++k) QTest::keyClick(field, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(field->font().pointSizeF(), system * 2.5, 0.01) << "within the lesson view's limits";
}

// ---- the study window ----

struct ScreenCase {
  // room is the free area of the screen, form the least size of the contents and size the result
  // expected.
  QSize room, form, size;
};

// Each side is four fifths of the room, raised to the form's least, then cut to the room less 16
// in width and 48 in height. For 1920 × 1080 that is 1536 × 864. For 1024 × 720 the fifths give
// 819 × 576, the form raises them to 1000 × 680, and the height is cut to 720 - 48 = 672: the room
// has the last word.
TEST(StudyWindowSize, FourFifthsOfTheScreenAtLeastTheFormWithinTheRoom) {
  const QSize form(1000, 680);
  for (const ScreenCase& c : {ScreenCase{{1920, 1080}, form, {1536, 864}}, ScreenCase{{2560, 1440}, form, {2048, 1152}},
                              ScreenCase{{1280, 800}, form, {1024, 680}}, ScreenCase{{1024, 768}, form, {1000, 680}},
                              ScreenCase{{1024, 720}, form, {1000, 672}}, ScreenCase{{800, 600}, form, {784, 552}}})
    EXPECT_EQ(StudyWindow::sizeOnScreen(c.room, c.form), c.size) << c.room.width() << "x" << c.room.height();
}

TEST_F(TeacherTest, StudyWithTwoParametersFitsA1024x768ScreenAndSaysDashBeforeAStudy) {
  StudyWindow* study = openStudy();
  ASSERT_TRUE(study);
  auto* bar = study->findChild<QProgressBar*>("progressBar");
  EXPECT_EQ(bar->text(), "—") << "nothing counted yet";
  study->findChild<QGroupBox*>("param2Box")->setChecked(true);
  // Three values of the second parameter; with the ten points the first one has by default that
  // makes the 30 counted below.
  study->findChild<QLineEdit*>("spacingValue2")->setText("3");
  for (const char* name :
       {"quantityMomentumV", "quantityKineticMinusPotential", "quantityKinetic", "quantityKineticPlusPotential"})
    study->findChild<QCheckBox*>(name)->setChecked(true);
  setLanguage(Language::English);
  EXPECT_EQ(bar->text(), "—") << "in every language";
  setLanguage(Language::Russian);
  study->findChild<QPushButton*>("startButton")->click();
  ASSERT_TRUE(waitFor([&] { return !study->running(); }, 60000));
  EXPECT_EQ(bar->text(), "30 из 30");

  // With both parameters, every quantity and the legend full, the window still
  // fits 1024 × 768 less the window's frame: the settings column scrolls.
  const QSize least = study->minimumSizeHint().expandedTo(study->minimumSize());
  EXPECT_LE(least.width(), 1024 - 16);
  EXPECT_LE(least.height(), 768 - 48);
  auto* settings = study->findChild<QScrollArea*>("settingsScroll");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->widget()->objectName(), "settingsPanel");
  // Shows that scrolling is really needed: the panel's own least height is more than the whole
  // window's.
  EXPECT_GT(settings->widget()->minimumSizeHint().height(), least.height()) << "the column alone is taller";

  // "На рисунке" shows every quantity's name whole.
  auto* shown = study->findChild<QComboBox*>("shownQuantity");
  // The travel time and the four quantities checked above.
  ASSERT_EQ(shown->count(), 5);
  study->resize(least);
  settle(study, least);
  for (int k = 0; k < shown->count(); ++k) {
    shown->setCurrentIndex(k);
    // The 24 pixels stand for the box's frame and arrow, which take width away from the text.
    // Measured at the window's least size, where names would be cut first.
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->itemText(k)) + 24, shown->width())
        << shown->itemText(k).toStdString();
  }
}

}  // namespace
}  // namespace kalvo::testing
