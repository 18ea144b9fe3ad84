// The lesson view in the real window: shown by F11 and "Урок", the form the
// default and the choice remembered; a race from its own buttons on the
// test's clock, the finish as the board and the frozen bodies show it; the
// pace slider; the start point dragged (the fields follow, a refused geometry
// snaps back); the type zoom.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include <map>
#include <memory>

#include "core/integration/race_end.h"
#include "ui/lesson_view.h"
#include "window_fixture.h"

namespace kalvo {
namespace {

using testing::settle;
using testing::WindowTest;

class LessonViewTest : public WindowTest {
 protected:
  // A window on a clock of the test's own, each reading a millisecond on: the
  // race runs as fast as the machine, the pace's arithmetic as in a class.
  void SetUp() override {
    windowSettings().clear();
    window = std::make_unique<MainWindow>(nullptr, [t = 0.0]() mutable { return t += 1e-3; });
    window->setWindowState(Qt::WindowNoState);
    window->resize(1024, 768);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  LessonWidget& lesson() { return window->lessonView(); }
  LessonCanvas& canvas() { return lesson().canvas(); }
  QToolButton* button(const char* name) { return lesson().findChild<QToolButton*>(name); }
  void showLesson() {
    QTest::mouseClick(window->findChild<QPushButton*>("lessonButton"), Qt::LeftButton);
    ASSERT_TRUE(window->lessonShown());
    settle();
  }
  // A race from the lesson view's own Start until it pauses at the arrival.
  void race() {
    window->findChild<QComboBox*>("Tempo")->setCurrentIndex(int(Tempo::Pace::Maximum));
    QTest::mouseClick(button("lessonStart"), Qt::LeftButton);
    ASSERT_TRUE(panel().timerOn()) << boxes.texts().join(" | ").toStdString();
    ASSERT_TRUE(waitFor([&] { return !panel().timerOn(); }));
    settle();
  }
  QStringList texts(const LessonScene& s) {
    QStringList out;
    for (const SceneItem& it : s.items)
      if (it.kind == SceneItem::Text) out << QString::fromStdString(it.text);
    return out;
  }
};

TEST_F(LessonViewTest, TheFormIsTheDefaultAndTheLessonViewIsOneClickAwayRemembered) {
  auto* stack = window->findChild<QStackedWidget*>("viewStack");
  ASSERT_NE(stack, nullptr);
  EXPECT_FALSE(window->lessonShown()) << "the form at the first start";
  EXPECT_EQ(stack->currentWidget(), window->findChild<QWidget*>("formScroll"));
  showLesson();
  EXPECT_TRUE(canvas().isVisible());
  window->close();
  window = std::make_unique<MainWindow>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(window->lessonShown()) << "remembered";
  QTest::mouseClick(button("lessonBack"), Qt::LeftButton);
  EXPECT_FALSE(window->lessonShown());
  EXPECT_TRUE(window->findChild<QWidget*>("formScroll")->isVisible());
}

// At 1024×768 the picture takes 70 % of the window, its type is 18 px, and
// after the default race the board ranks the cycloid first with the model's
// Tk, the bodies stand at their arrival points with their times beside them.
TEST_F(LessonViewTest, TheDefaultRaceFinishesOnTheBoardAsTheModelTimedIt) {
  showLesson();
  race();
  EXPECT_TRUE(EveryRacerArrived(model(), panel()));
  const LessonScene s = canvas().scene();
  const LayoutBox& pic = s.layout.picture;
  EXPECT_GE(pic.width * pic.height, 0.70 * window->width() * window->height());
  EXPECT_GE(s.layout.type, 18.0);
  const QStringList shown = texts(s);
  EXPECT_TRUE(shown.contains("★ 2 циклоида")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("2,405 с  (2,402 с)"));
  EXPECT_TRUE(shown.contains("не доходит до Xк"));
  EXPECT_TRUE(shown.contains("Все тела пришли"));
  const auto bodies = lesson().lesson().bodies(model(), panel());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(bodies[i].arrived) << i;
    EXPECT_EQ(bodies[i].x, model().Xka[i].v) << i;
  }
  for (const ScenePoint& p : s.drawnPoints) ASSERT_FALSE(s.legend.contains(p.x, p.y));
  // The board and the scene are what the canvas shows: its pixels are not blank.
  const QImage image = canvas().grab().toImage();
  EXPECT_NE(image.pixelColor(int(pic.width / 2), int(pic.height / 2)), QColor(Qt::black));
  // A replay while the run stands still: the slider scrubs, the board follows.
  auto* replay = lesson().findChild<QSlider*>("lessonReplay");
  ASSERT_TRUE(waitFor([&] { return replay->isEnabled(); }));
  replay->setValue(replay->minimum());
  EXPECT_TRUE(lesson().lesson().replayTime().has_value());
  EXPECT_FALSE(texts(canvas().scene()).contains("★ 2 циклоида"));
  replay->setValue(replay->maximum());
  EXPECT_FALSE(lesson().lesson().replayTime().has_value());
}

// The switches of the lesson view and of the form are the same switches.
TEST_F(LessonViewTest, TheTrajectorySwitchesAreTheFormsOwn) {
  showLesson();
  auto* line = lesson().findChild<QCheckBox*>("lessonTrajectory1");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isChecked());
  line->click();
  EXPECT_FALSE(panel().checkBox(trajectoryOn(1))->isChecked());
  panel().checkBox(trajectoryOn(1))->setChecked(true);
  EXPECT_TRUE(line->isChecked());
}

// The slider runs "реальное время" at a part of the clock: at its left end a
// twentieth.
TEST_F(LessonViewTest, ThePaceSliderSlowsRealTime) {
  showLesson();
  auto* pace = lesson().findChild<QSlider*>("lessonPace");
  pace->setValue(pace->minimum());
  EXPECT_EQ(window->pace(), Tempo::Pace::RealTime);
  EXPECT_DOUBLE_EQ(window->session().realTimeRate(), Tempo::kSlowestRate);
  pace->setValue(pace->maximum());
  EXPECT_DOUBLE_EQ(window->session().realTimeRate(), 1.0);
}

// Dragging the start point: the fields follow and a race starts from there;
// dragged below the end, the start refuses the cycloid with its message and
// the point goes back.
TEST_F(LessonViewTest, DraggingTheStartPointMovesTheFieldsOrSnapsBack) {
  showLesson();
  race();
  const ViewTransform v = lesson().lesson().transform();
  const QPoint from(int(std::lround(v.px(-9))), int(std::lround(v.py(9))));
  auto drag = [&](double x, double y) {
    const QPoint to(int(std::lround(v.px(x))), int(std::lround(v.py(y))));
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas().mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&canvas(), &move);
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
  };
  drag(-8, 8);
  EXPECT_NEAR(number(field::Xn), v.mx(std::round(v.px(-8))), 1e-3);
  EXPECT_NEAR(number(field::Yn), v.my(std::round(v.py(8))), 1e-3);
  EXPECT_TRUE(panel().timerOn()) << "a race from the new point";
  EXPECT_NEAR(model().Xn.v, number(field::Xn), 1e-12);
  panel().setTimer(false);
  settle();
  const QString xn = shown(field::Xn), yn = shown(field::Yn);
  const ViewTransform w = lesson().lesson().transform();
  const QPoint at(int(std::lround(w.px(model().Xn.v))), int(std::lround(w.py(model().Yn.v))));
  const QPoint below(int(std::lround(w.px(-8))), int(std::lround(w.py(-4))));
  QTest::mousePress(&canvas(), Qt::LeftButton, {}, at);
  QMouseEvent move(QEvent::MouseMove, QPointF(below), canvas().mapToGlobal(QPointF(below)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas(), &move);
  QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, below);
  EXPECT_EQ(boxes.texts(), QStringList{"При Yn=Yk не возможно построить циклоиду"}) << "the start said why";
  EXPECT_FALSE(panel().timerOn());
  EXPECT_EQ(shown(field::Xn), xn) << "snapped back";
  EXPECT_EQ(shown(field::Yn), yn);
}

// Ctrl + and Ctrl − scale the type, Ctrl 0 puts it back; remembered.
TEST_F(LessonViewTest, CtrlPlusAndMinusScaleTheType) {
  showLesson();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  canvas().setFocus();
  const double type = canvas().scene().layout.type;
  QTest::keyClick(&canvas(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_NEAR(canvas().scene().layout.type, type * kTextZoomStep, 1e-9);
  QTest::keyClick(&canvas(), Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(&canvas(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(canvas().scene().layout.type, type / kTextZoomStep, 1e-9);
  EXPECT_NEAR(windowSettings().value("lesson/textZoom").toDouble(), 1 / kTextZoomStep, 1e-9);
  QTest::keyClick(&canvas(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_NEAR(canvas().scene().layout.type, type, 1e-9);
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// The question between the light run's layers is a bar of the window, not a
// box, in the form (at its bottom) and in the lesson view (under the picture):
// "Продолжить" once, then "Стоп" ends the run after two layers as the box's
// Yes and No did; "Авто" ticks AutoPn and runs on to the end; Esc is "Стоп".
TEST_F(LessonViewTest, TheLightRunAsksInABarNotABox) {
  boxes.answerBar = false;
  for (const bool inLesson : {false, true}) {
    SCOPED_TRACE(inLesson ? "the lesson view" : "the form");
    if (inLesson) showLesson();
    panel().checkBox(kAutoPn)->setChecked(false);
    auto* bar = window->findChild<QuestionBar*>("lightQuestion");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    std::vector<const char*> presses = {"questionGoOn", "questionStop"};
    int asked = 0;
    QTimer answer;
    answer.setInterval(2);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (!bar->asking() || asked == bar->asked() || presses.empty()) return;
      asked = bar->asked();
      EXPECT_TRUE(bar->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      EXPECT_EQ(bar->findChild<QLabel*>("lightQuestionText")->text(), "ПРОДОЛЖИТЬ ДВИЖЕНИЕ");
      if (inLesson) {
        EXPECT_TRUE(lesson().lesson().lightShown()) << "the rays so far stand in the picture";
        EXPECT_GT(bar->mapTo(window.get(), QPoint()).y(), canvas().mapTo(window.get(), QPoint()).y());
      }
      if (presses.front() == std::string("Esc"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      else
        bar->findChild<QToolButton*>(presses.front())->click();
      presses.erase(presses.begin());
    });
    answer.start();
    // "Свет" of the view shown.
    auto light = [&] { inLesson ? button("lessonLight")->click() : panel().button(Command::Light)->click(); };
    const int before = bar->asked();
    light();
    EXPECT_EQ(bar->asked() - before, 2);
    EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(shown(field::outFm), "8");
    if (inLesson) {
      EXPECT_EQ(lesson().lesson().rays()[0].points.size(), 3u);
    }
    EXPECT_FALSE(bar->isVisible());

    presses = {"questionGoOn", "Esc"};
    light();
    EXPECT_EQ(bar->asked() - before, 4);
    EXPECT_EQ(shown(field::outFm), "8") << "Esc stops as Стоп does";

    presses = {"questionAuto"};
    light();
    EXPECT_EQ(bar->asked() - before, 5);
    EXPECT_TRUE(panel().checkBox(kAutoPn)->isChecked());
    EXPECT_NEAR(number(field::outEq), 35.289, 0.0005);
    if (inLesson) {
      EXPECT_TRUE(texts(canvas().scene()).contains("луч 1"));
    }
  }
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// After "Урок" the keys reach the lesson view: F5 starts, Space stops and
// goes on; the form's own keys are asleep with the form.
TEST_F(LessonViewTest, F5StartsAndSpaceStopsAndContinues) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  showLesson();
  ASSERT_EQ(QApplication::focusWidget(), &canvas());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  ASSERT_TRUE(panel().timerOn());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(panel().timerOn());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(panel().timerOn());
  panel().setTimer(false);
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// The light run's read-out labels stand from its first question on, in the
// form as in the lesson view.
TEST_F(LessonViewTest, TheLightLabelsStandFromTheFirstLayer) {
  QStringList seen;
  boxes.answers = {false};
  boxes.whileOpen = [&](QMessageBox*) {
    seen << window->findChild<QLabel*>(QStringLiteral("LabelText%1").arg(field::outFm.n))->text();
  };
  click(Command::Light);
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0], "гр.1");
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// Two fingers on the lesson view's picture pinch it: apart twice as far, the
// scale doubles about their midpoint, which the fingers moved on; one finger
// drags the view; the form's Mx stays as typed.
TEST_F(LessonViewTest, TwoFingersPinchThePictureAndOneDragsIt) {
  showLesson();
  // The test's own touch screen, gone with the test (Qt leaves its deletion to the caller).
  const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
  QPointingDevice* screen = device.get();
  const QString mx = shown(field::Mx);
  const ViewTransform before = lesson().lesson().transform();
  QTest::touchEvent(&canvas(), screen).press(0, {300, 300}).press(1, {400, 300});
  QTest::touchEvent(&canvas(), screen).move(0, {260, 320}).move(1, {460, 320});
  QTest::touchEvent(&canvas(), screen).release(0, {260, 320}).release(1, {460, 320});
  settle();
  const ViewTransform pinched = lesson().lesson().transform();
  EXPECT_NEAR(pinched.scale, 2 * before.scale, 1e-9 * before.scale);
  EXPECT_NEAR(pinched.mx(360), before.mx(350), 1e-9);
  EXPECT_NEAR(pinched.my(320), before.my(300), 1e-9);
  // A drag from a spot with no start or end point under it pans.
  QPoint from(500, 420);
  while (lesson().lesson().handleAt(model(), from.x(), from.y()) != LessonView::Handle::None) from += QPoint(7, 5);
  QTest::touchEvent(&canvas(), screen).press(0, from);
  QTest::touchEvent(&canvas(), screen).move(0, from + QPoint(20, 10));
  QTest::touchEvent(&canvas(), screen).release(0, from + QPoint(20, 10));
  settle();
  EXPECT_NEAR(lesson().lesson().transform().x0, pinched.x0 + 20, 1e-9);
  EXPECT_NEAR(lesson().lesson().transform().y0, pinched.y0 + 10, 1e-9);
  EXPECT_EQ(shown(field::Mx), mx);
  EXPECT_FALSE(panel().timerOn());
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// The light run in the lesson view shows the square of the Mx typed in the
// form: more metres (fewer pixels to the metre) at Mx = 6 than at 2.
TEST_F(LessonViewTest, TheLightRunShowsTheFormsMx) {
  panel().checkBox(kAutoPn)->setChecked(true);
  showLesson();
  std::map<QString, double> scale;
  for (const QString& mx : {QStringLiteral("2"), QStringLiteral("6")}) {
    type(field::Mx, mx);
    QTest::mouseClick(button("lessonLight"), Qt::LeftButton);
    ASSERT_TRUE(lesson().lesson().lightShown());
    EXPECT_DOUBLE_EQ(lesson().lesson().lightMx(), mx.toDouble());
    scale[mx] = canvas().scene().view.scale;
  }
  EXPECT_LT(scale["6"], 0.7 * scale["2"]);
  EXPECT_TRUE(boxes.seen.empty());
}

}  // namespace
}  // namespace kalvo
