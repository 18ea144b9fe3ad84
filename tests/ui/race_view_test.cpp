// The race as a class watches it in the real window: the bodies as dots over
// the kept picture, the pause when every body has arrived, what the window
// remembers, the pictures' numbers and legends, saved pictures, and the
// controls that explain themselves.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <set>

#include "core/integration/plots.h"
#include "core/setup/window_load.h"
#include "ui/dialog_folder.h"
#include "ui/experiment_files.h"
#include "ui/number_field.h"
#include "ui/picture_widget.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

// Rgb holds red in its lowest byte, then green, then blue, the reverse of QRgb: 0x0000FF becomes
// qRgb(255, 0, 0). qRgb also sets the alpha byte to 255, which is why the pixel counts below mask
// it off.
QRgb qrgbOf(Rgb c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Pixels of exactly this colour in the disk of the given radius around p.
int pixelsOf(const QImage& image, QPointF p, double radius, QRgb colour) {
  int n = 0;
  // The loops walk the square around the disk and hypot cuts off its corners. With p.y = 10.6 and
  // radius 2.5 they visit rows 8 to 13, and row 8 then falls out, being 2.6 away. Pixels outside
  // the image are skipped, so a disk at the edge gives a smaller count.
  for (int y = int(p.y() - radius); y <= int(p.y() + radius); ++y)
    for (int x = int(p.x() - radius); x <= int(p.x() + radius); ++x)
      if (image.valid(x, y) && std::hypot(x - p.x(), y - p.y()) <= radius &&
          (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
        ++n;
  return n;
}

int countColour(const QImage& image, QRgb colour) {
  int n = 0;
  // Each comparison adds 0 or 1. The match is exact, so blended edge pixels do not count and
  // callers ask for a minimum rather than a full figure.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// The helpers look their widgets up on every call instead of keeping pointers, so they still work
// after a test has put a new MainWindow into `window`.
class RaceViewTest : public WindowTest {
 protected:
  QCheckBox* pauseBox() { return window->findChild<QCheckBox*>("pauseAtArrival"); }
  QComboBox* tempo() { return window->findChild<QComboBox*>("Tempo"); }
  PictureWidget& view() { return window->picture1(); }
  // Shortcuts reach the active window only.
  void activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // press() sends its key to whichever widget has the focus, so one must have it before the
    // first key.
    panel().field(field::m1)->setFocus();
  }
  // Call activate() first: without a focused widget there is nothing to send the key to.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
  }
  // Where a body's dot stands in the widget's pixels.
  QPointF dotAt(const PictureWidget::Marker& m) {
    // A linear map from the picture's user scale to pixels, where left and top give 0 and right
    // and bottom give the last pixel, hence the "- 1". With a scale of 0 to 4 on a widget 801
    // wide, x = 1 lands on pixel 200. The signs cancel, so a scale whose top is greater than its
    // bottom works too.
    const UserRect s = view().scale();
    return {(m.x - s.left) * (view().width() - 1) / (s.right - s.left),
            (m.y - s.top) * (view().height() - 1) / (s.bottom - s.top)};
  }
};

// ---- 1. bodies that move ----

TEST_F(RaceViewTest, EachBodyIsADotOverTheKeptDrawingThatLeavesNothingBehind) {
  EXPECT_TRUE(view().markers().empty()) << "no bodies before a start";
  startAndRun(1.2);  // the bodies apart from each other
  // A copy, so it still holds these positions when the run has moved on and markers() is read
  // again below.
  const auto dots = view().markers();
  // Fatal on a mismatch, because the loop below indexes five entries.
  ASSERT_EQ(dots.size(), 5u) << "the four guides and free motion take part";
  // grab() renders the widget as shown, dots included, while image() is the kept picture without
  // them. The loop compares the two at the same spots.
  const QImage screen = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
  // For a diameter of 8 this gives r = 2.5, a disk of about 19.6 pixels, of which the 80 % asked
  // for below is about 15.7.
  const double r = view().markerDiameter() / 2 - 1.5;  // inside the rim
  EXPECT_GE(view().markerDiameter(), 8);
  // Trajectories count from 1 and markers from 0, so trajectory i owns dots[i - 1].
  for (int i = 1; i <= 5; ++i) {
    const QPointF p = dotAt(dots[i - 1]);
    const int full = pixelsOf(screen, p, r, qrgbOf(ViewColour(panel(), i)));
    EXPECT_GT(full, 0.8 * M_PI * r * r) << "trajectory " << i << ": a filled dot on the screen";
    // Not zero but under half: the body's own trail has its colour and may cross the disk in the
    // kept picture.
    EXPECT_LT(pixelsOf(view().image(), p, r, qrgbOf(ViewColour(panel(), i))), full / 2)
        << "trajectory " << i << ": no dot in the kept picture";
  }
  // The dots move with the run.
  ASSERT_TRUE(waitFor([&] { return model().T >= 1.5; }));
  EXPECT_NE(view().markers()[0].y, dots[0].y);

  click(Command::Stop);
  click(Command::ClearGraphs);  // "Очистить графики": no dots, no trails
  EXPECT_TRUE(view().markers().empty());
  // A second start puts the bodies back at the start point.
  click(Command::Start);
  ASSERT_EQ(view().markers().size(), 5u);
  // Markers are in scaled units, so the model's start point is multiplied by MxInv before it is
  // compared.
  EXPECT_NEAR(view().markers()[0].x, model().Xn.v * model().MxInv.v, 0.05);
  EXPECT_NEAR(view().markers()[0].y, model().Yn.v * model().MxInv.v, 0.05);
}

// ---- 2. a watchable pace and a race that ends ----

TEST_F(RaceViewTest, TheDefaultRaceTakesItsTimeInRealTimeAndPausesWhenAllHaveArrived) {
  // The times checked below hold for these defaults, so a changed default stops the test here with
  // a clear cause.
  ASSERT_EQ(tempo()->currentText(), "реальное время");
  ASSERT_TRUE(pauseBox()->isChecked());
  QElapsedTimer wall;
  wall.start();
  click(Command::Start);
  // Nobody clicks Stop, so the timer going off is the pause itself.
  ASSERT_TRUE(waitFor([&] { return !panel().timerOn(); }, 15000)) << "T = " << model().T.v;
  const double paused = model().T.v;
  EXPECT_NEAR(paused, 2.85, 0.05);
  // elapsed() is in milliseconds. For a pause at 2.85 the race must last more than about 2.57 s of
  // real time; the upper limit is the 15 s wait above.
  EXPECT_GT(static_cast<double>(wall.elapsed()) / 1000.0, 0.9 * paused) << "a race the class can follow";
  for (int i = 1; i <= 4; ++i) EXPECT_GT(model().Tk[i], 0) << i;
  EXPECT_EQ(window->arrivalNote(), "Все тела пришли");
  EXPECT_EQ(view().markers().size(), 5u) << "the bodies stay where the run ended";
  EXPECT_TRUE(boxes.seen.empty());

  // "Продолжить" goes on as before, without a second pause.
  click(Command::Continue);
  EXPECT_TRUE(panel().timerOn());
  EXPECT_TRUE(window->arrivalNote().isEmpty());
  // Running 0.3 past the pause gives a second one the chance to show, as every body has still
  // arrived.
  ASSERT_TRUE(waitFor([&] { return model().T >= paused + 0.3; }));
  EXPECT_TRUE(panel().timerOn());
}

TEST_F(RaceViewTest, WithoutThePauseTheRunGoesOnPastTheArrival) {
  pauseBox()->setChecked(false);
  tempo()->setCurrentText("1 шаг / мс");
  // 3.5 lies well beyond the 2.85 or so at which the default race pauses, so a run that still
  // paused would not get here with its timer on.
  startAndRun(3.5);
  EXPECT_TRUE(panel().timerOn());
  EXPECT_TRUE(window->arrivalNote().isEmpty());
}

TEST_F(RaceViewTest, PaceBoxGeometryAndFolderAreRememberedForTheNextUse) {
  // This pace and the cleared box differ from the defaults, so finding them again later cannot be
  // mistaken for a fresh window's state.
  tempo()->setCurrentText("максимум");
  pauseBox()->setChecked(false);
  // A maximised window would not take the size set next.
  window->setWindowState(Qt::WindowNoState);
  window->setGeometry(40, 30, 900, 700);
  QTemporaryDir folder;
  RememberDialogFolder(QDir(folder.path()).filePath("опыт.kalvo"));
  window->close();
  // The new window is built before the assignment destroys the old one, so whatever it restores
  // must have been stored by the end of close(), not in a destructor.
  window = std::make_unique<MainWindow>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(tempo()->currentText(), "максимум");
  EXPECT_EQ(window->pace(), Tempo::Pace::Maximum) << "the pace itself, not only the list";
  EXPECT_FALSE(pauseBox()->isChecked());
  EXPECT_EQ(window->size(), QSize(900, 700));
  EXPECT_EQ(DialogFolder(), folder.path());

  // A folder that is gone leaves the documents folder.
  RestoreDialogFolder(QDir(folder.path()).filePath("нет"));
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The home folder is expected on a machine that has no documents folder.
  EXPECT_EQ(DialogFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

TEST_F(RaceViewTest, AnExampleDoesNotBecomeTheDialogsFolder) {
  RestoreDialogFolder(QDir::tempPath());
  window->files().setExampleFolders({QStringLiteral(KALVO_EXAMPLES_DIR)});
  // Set before chooseExample(), which does not return until its dialog is answered.
  boxes.watcher().onModal = [&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      if (auto* list = dialog->findChild<QAbstractItemView*>()) list->setCurrentIndex(list->model()->index(0, 0));
      // Queued, so the dialog is accepted from its own event loop after this hook has returned.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  };
  window->files().chooseExample();
  // Shows that an example really was opened; with a dialog that was merely dismissed the folder
  // check below would prove nothing.
  EXPECT_TRUE(window->windowTitle().startsWith("Kalvo1 — ")) << window->windowTitle().toStdString();
  EXPECT_EQ(DialogFolder(), QDir::tempPath());
}

// ---- 3. pictures a class can read ----

TEST_F(RaceViewTest, PreviewDrawsEachGuideInItsColourAndTheSecondCurveIsLighter) {
  click(Command::ShowTrajectories);
  const QImage preview = view().image();
  for (int i = 1; i <= 4; ++i) EXPECT_GT(countColour(preview, qrgbOf(OscillogramColour(i))), 40) << "guide " << i;
  startAndRun(1.0);
  const QImage osc = window->picture2().image();
  const QRgb cyan = qrgbOf(OscillogramColour(1));
  // Each channel goes halfway to white, rounded down: 0 becomes 127 and 200 becomes 227.
  const QRgb lighter = qRgb(qRed(cyan) + (255 - qRed(cyan)) / 2, qGreen(cyan) + (255 - qGreen(cyan)) / 2,
                            qBlue(cyan) + (255 - qBlue(cyan)) / 2);
  EXPECT_GT(countColour(osc, cyan), 20) << "X of the line";
  EXPECT_GT(countColour(osc, lighter), 20) << "Y of the line, lighter";
}

TEST_F(RaceViewTest, LinesAreTwoPixelsWideOnALargePicture) {
  window->setWindowState(Qt::WindowNoState);
  window->resize(1920, 1080);
  // The layout follows the resize through events, so the width is waited for; the thicker lines
  // are expected beyond kThickFrom.
  ASSERT_TRUE(waitFor([&] { return view().width() > PictureWidget::kThickFrom; }, 3000)) << view().width();
  click(Command::ClearGraphs);  // grids
  const QImage image = view().image();
  // The horizontal axis y = 0 at the picture's middle row: two rows of ink.
  const int middle = (image.height() - 1) / 2, x = image.width() / 3;
  int rows = 0;
  for (int y = middle - 3; y <= middle + 3; ++y) rows += (image.pixel(x, y) & 0xFFFFFF) == (qrgbOf(kInk) & 0xFFFFFF);
  EXPECT_EQ(rows, 2) << image.width() << "x" << image.height() << " " << std::hex << image.pixel(x, middle);
}

TEST_F(RaceViewTest, SavedPicturesAreWideWithBodiesNumbersAndLegend) {
  startAndRun(0.5);
  click(Command::Stop);
  const QImage saved = view().savedImage();
  ASSERT_GE(saved.width(), PictureWidget::kSavedWidth);
  // The same proportions in both pictures are what let a single zoom factor serve for x, y and the
  // radius below.
  EXPECT_NEAR(double(saved.height()) / saved.width(), double(view().height()) / view().width(), 0.01);
  // The dot of the line's body, scaled with the picture.
  const double zoom = double(saved.width()) / view().width();
  const QPointF p = dotAt(view().markers()[0]) * zoom;
  const double r = (view().markerDiameter() / 2 - 1.5) * zoom;
  EXPECT_GT(pixelsOf(saved, p, r, qrgbOf(ViewColour(panel(), 1))), 0.8 * M_PI * r * r);
  // The legend is drawn over it, in a frame of its own grey that the kept
  // picture does not have.
  const QRgb frame = qRgb(160, 160, 160);
  EXPECT_EQ(countColour(view().image(), frame), 0);
  // At least 200 frame pixels at the view's own size, scaled up: a zoom of 3 asks for more than
  // 600.
  EXPECT_GT(countColour(saved, frame), 2 * 100 * zoom) << "the legend's frame";
  const QImage osc = window->picture2().savedImage();
  EXPECT_GE(osc.width(), PictureWidget::kSavedWidth);
}

// ---- 4. controls that explain themselves ----

TEST_F(RaceViewTest, EveryControlSaysWhatItDoesAndShowsItsKey) {
  QWidget* form = window->findChild<QWidget*>("formScroll");
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const bool control =
        qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
    // Passes over Qt's internal parts, such as the line edit inside a combo box, which have no
    // explanation of their own.
    if (!control || w->objectName().startsWith("qt_") || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    // A control without a tip of its own has its frame's.
    // A field says what it holds when asked (core/control_names.h).
    auto* field = qobject_cast<NumberField*>(w);
    QString tip = field ? field->meaning() : QString();
    // Climbs from the control to the nearest ancestor with a tip and stops short of the form,
    // whose own tip would otherwise cover every control.
    for (QWidget* up = w; up && up != form && tip.isEmpty(); up = up->parentWidget()) tip = up->toolTip();
    EXPECT_TRUE(tip.contains(QRegularExpression("[а-яА-Я]")))
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  // The first entry is spelled std::pair to give the list its element type; the braced ones after
  // it cannot be deduced alone.
  for (auto [button, key] : {std::pair{1, "F5"}, {2, "F6"}, {3, "F7"}, {10, "F8"}, {7, "F9"}, {5, "Ctrl+L"}}) {
    EXPECT_EQ(panel().button(button)->shortcut(), QKeySequence(key)) << button;
    // The tip is searched for the key as the platform writes it, which may differ from the
    // portable "Ctrl+L".
    EXPECT_TRUE(panel().button(button)->toolTip().contains(QKeySequence(key).toString(QKeySequence::NativeText)))
        << button;
  }
  EXPECT_TRUE(panel().button(Command::DfiUp)->toolTip().contains("циклоид"));
  EXPECT_TRUE(window->findChild<QWidget*>("Frame8")->toolTip().contains("не путать"));
}

TEST_F(RaceViewTest, KeysStartAndStopAndEnterPressesTheFocusedButton) {
  activate();
  // A key presses its button as a click does, seen pressed for a moment.
  press(Qt::Key_F5);
  EXPECT_TRUE(waitFor([&] { return panel().timerOn(); }, 1000));
  press(Qt::Key_F6);
  EXPECT_TRUE(waitFor([&] { return !panel().timerOn(); }, 1000));
  const double div = model().DfiDiv.v;
  panel().button(Command::DfiUp)->setFocus();
  QTest::keyClick(panel().button(Command::DfiUp), Qt::Key_Return);
  // Halving a double is exact here, so plain equality is enough.
  EXPECT_EQ(model().DfiDiv.v, div / 2) << "\"+\" pressed by Enter";
}

// A key's click is not held back for the button's press animation: a click on
// another button right after it comes after it (Ctrl+L, then "Свет" at once, left
// the picture empty while the read-outs filled).
TEST_F(RaceViewTest, AKeysClickComesBeforeTheNextClick) {
  panel().checkBox(kAutoPn)->setChecked(true);  // AutoPn: no prompts
  startAndRun(1.2);
  click(Command::Stop);
  const long raced = view().inkPixels();
  activate();
  press(Qt::Key_L, Qt::ControlModifier);
  // Read at once, with no waiting in between: a wipe put off until the button's animation ends
  // would leave the count at `raced`.
  const long cleared = view().inkPixels();
  EXPECT_LT(cleared, raced) << "the trails are wiped when the key is pressed, not later";
  click(Command::Light);
  const long rays = view().inkPixels();
  // If the rays added no ink, the last comparison could not tell a picture kept from one wiped
  // late.
  ASSERT_GT(rays, cleared);
  QPushButton* clear = panel().button(Command::ClearGraphs);
  EXPECT_TRUE(clear->isDown()) << "the key's button is seen pressed for a moment";
  ASSERT_TRUE(waitFor([&] { return !clear->isDown(); }));
  // Lets pending events run, so that a clear still queued would wipe the rays before the count is
  // taken again.
  settle();
  EXPECT_EQ(view().inkPixels(), rays) << "the rays stay";
}

TEST_F(RaceViewTest, NewExperimentPutsEveryFieldAndSwitchBackAsTheWindowOpens) {
  // One change of each kind: texts, a box switched off, a box switched on and an option, so a
  // reset that misses one kind is noticed.
  type(field::m1, "5");
  type(field::Mx, "0,7");
  panel().checkBox(trajectoryOn(3))->setChecked(false);
  panel().checkBox(kMass3)->setChecked(true);
  panel().option(kPlaneField)->setChecked(true);
  activate();
  press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&] { return panel().text(field::m1) == "1E-21"; }, 1000));
  // The expected state is not listed by hand: LoadWindow fills a panel held in memory, and the
  // real window must match it control by control.
  Model fresh;
  MemoryPanel defaults(panel().numberFormat());
  LoadWindow(fresh, defaults);
  for (const auto& d : kDefaultTexts) EXPECT_EQ(panel().text(d.field), defaults.text(d.field)) << controlName(d.field);
  // Check boxes and option buttons are numbered from 1, so the last number is included.
  for (int c = 1; c <= kCheckBoxCount; ++c) EXPECT_EQ(panel().checked(CheckBox{c}), defaults.checked(CheckBox{c})) << c;
  for (int o = 1; o <= kOptionButtonCount; ++o)
    EXPECT_EQ(panel().selected(OptionButton{o}), defaults.selected(OptionButton{o})) << o;
  EXPECT_EQ(window->windowTitle(), "Kalvo1");
}

TEST_F(RaceViewTest, AfterTheLightRunTheReadoutLabelsSayWhatTheRaysWrote) {
  // A read-out's label is found by its field's number: field n has the label named "LabelText"
  // followed by n.
  auto label = [&](TextField field) {
    return window->findChild<QLabel*>(QStringLiteral("LabelText%1").arg(field.n))->text();
  };
  // Kept from before the light run, so that the end of the test can show Start bringing the same
  // captions back.
  const QStringList mechanics = {label(field::outFm), label(field::outLmax), label(field::outEq), label(field::outEj1)};
  EXPECT_EQ(mechanics, QStringList({"Fm", "Lmax", "Eq", "Ej1"}));
  panel().checkBox(kAutoPn)->setChecked(true);  // AutoPn: no prompts
  click(Command::Light);
  EXPECT_EQ(label(field::outFm), "гр.1");
  EXPECT_EQ(label(field::Dfi), "X2, м");
  EXPECT_EQ(label(field::outLmax), "угол1");
  EXPECT_EQ(label(field::outEj1), "t2, с");
  EXPECT_TRUE(window->findChild<QLabel*>("LabelText38")->toolTip().contains("скорость света"));
  click(Command::Start);
  EXPECT_EQ(QStringList({label(field::outFm), label(field::outLmax), label(field::outEq), label(field::outEj1)}),
            mechanics);
  click(Command::Stop);
}

TEST_F(RaceViewTest, TabGoesThroughTheFormInReadingOrder) {
  std::vector<QWidget*> chain;
  QWidget* w = panel().field(field::m1);
  std::set<QWidget*> seen;
  // The focus chain is a ring that also holds widgets Tab passes by. Those are skipped, and the
  // walk ends at the first widget met twice, normally m1 again.
  while (w && !seen.count(w)) {
    seen.insert(w);
    chain.push_back(w);
    w = w->nextInFocusChain();
    while (w && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
  }
  // A widget that Tab does not reach gets chain.size(), the distance to end(). The loops below use
  // that: read-outs must equal it and inputs must stay under it.
  auto indexOf = [&](QWidget* x) { return std::find(chain.begin(), chain.end(), x) - chain.begin(); };
  EXPECT_EQ(chain[1], panel().field(field::m2)) << "m1, then m2 beside it";
  EXPECT_LT(indexOf(panel().field(field::q1)), indexOf(panel().field(field::Rz))) << "row by row";
  EXPECT_LT(indexOf(panel().button(Command::Start)), indexOf(panel().button(Command::Stop)));
  EXPECT_LT(indexOf(panel().button(Command::Stop)), indexOf(panel().field(field::fiK2)))
      << "the left part before the right column";
  // The read-outs are passed by, yet a click still puts the focus in them.
  for (TextField readOut : {field::outX, field::outE0, field::T, field::T1, field::IndmV1}) {
    EXPECT_EQ(indexOf(panel().field(readOut)), std::ssize(chain)) << controlName(readOut);
    EXPECT_EQ(panel().field(readOut)->focusPolicy(), Qt::ClickFocus) << controlName(readOut);
  }
  for (TextField input : {field::fiK2, field::X40, field::Dfi, field::R2, field::NCf})
    EXPECT_LT(indexOf(panel().field(input)), std::ssize(chain)) << controlName(input);
}

TEST_F(RaceViewTest, ClosingTheMainWindowClosesTheStudyWindow) {
  window->findChild<QPushButton*>("studyButton")->click();
  // QPointer turns null if closing deletes the study window, so the last check can accept either a
  // deleted window or a hidden one.
  QPointer<QWidget> study = window->studyWindow();
  ASSERT_TRUE(study && study->isVisible());
  window->close();
  EXPECT_TRUE(study.isNull() || !study->isVisible());
}

}  // namespace
}  // namespace kalvo::testing
