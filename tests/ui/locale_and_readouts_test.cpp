// The window on a Russian desktop: the bundled examples open and run as they do
// with the decimal point, the read-out "Y" never becomes the cycloid's end
// angle, the scales edited during a run count once the edit is finished, and the
// read-outs are shown as a class reads them.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QLocale>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/memory_panel.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "io/data_file.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "ui/experiment_files.h"
#include "ui/number_field.h"
#include "ui/picture_widget.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

// Puts a whole window test under the Russian locale. The expected texts here use the decimal
// comma, while the reference runs on a MemoryPanel mostly use the point.
class RussianWindow : public WindowTest {
 protected:
  void SetUp() override {
    // The locale must be the default before the base class sets up, because a QLocale made earlier
    // keeps the locale it was made with.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    WindowTest::SetUp();
  }
  void TearDown() override {
    // The reverse of SetUp: the window test ends while its own locale still holds, then the C
    // locale returns so that later tests in the same process read the decimal point.
    WindowTest::TearDown();
    QLocale::setDefault(QLocale::c());
  }
  // The cast is unchecked, so it relies on the panel's fields being NumberField objects.
  NumberField* numberField(TextField t) { return static_cast<NumberField*>(panel().field(t)); }
  // A tooltip may be composed only when asked for, so a help event is delivered first and the
  // widget's text read after it. sendEvent returns once the event is handled, so no waiting is
  // needed, and hideText leaves no popup behind for the next check.
  QString tooltipOf(QWidget* w) {
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tip);
    QToolTip::hideText();
    return w->toolTip();
  }
  // The field's text as a "." panel would hold it.
  std::string pointText(TextField field) {
    // Works on a copy, so the field keeps its comma: "-8,25" is returned as "-8.25". Every comma
    // is replaced, which suits fields holding a single number.
    std::string t = panel().text(field);
    std::replace(t.begin(), t.end(), ',', '.');
    return t;
  }
};

// These are compared as text, so a difference in formatting fails the test as well as a difference
// in value.
constexpr TextField kComparedFields[] = {
    field::R2,     field::R4,      field::K3,    field::outX,   field::outVX, field::outFX, field::outFm,
    field::outFj1, field::outLmax, field::outEv, field::outEm,  field::outEq, field::fiK2,  field::outVY,
    field::outFY,  field::outFq,   field::Dfi,   field::outEC1, field::outE,  field::outE0, field::outEj1,
    field::T,      field::T1,      field::T2,    field::T3,     field::T4,    field::T5,    field::IndmV1,
    field::IndmV5, field::IndTmU5, field::IndT5, field::IndTpU5};

// Every example, opened from its file on a Russian desktop one after another,
// runs to the last bit as kalvo-batch runs it with the decimal point.
TEST_F(RussianWindow, EveryExampleOpensAndRunsAsWithTheDecimalPoint) {
  // The process id keeps test processes that run at the same time from writing to one another's
  // kalvo.dat.
  const auto dir = std::filesystem::temp_directory_path() / ("kalvo-ru-examples-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The reference model and its panel live outside the loop, as the window does, so whatever one
  // example leaves behind is carried into the next on both sides alike.
  Model refModel;
  DataFileSink refData(dir / "kalvo.dat");
  // The panel holds a pointer to the sink, so the sink is declared first and outlives it.
  MemoryPanel ref(NumberFormat{'.'}, &refData);
  LoadWindow(refModel, ref);
  auto examples =
      QDir(QStringLiteral(KALVO_EXAMPLES_DIR)).entryList({QStringLiteral("*.kalvo")}, QDir::Files, QDir::Name);
  // An exact count, because an empty or wrong directory would let the loop pass without testing
  // anything. Adding an example means changing this number.
  ASSERT_EQ(examples.size(), 14);
  for (const QString& name : examples) {
    SCOPED_TRACE(name.toStdString());
    const QString file = QDir(QStringLiteral(KALVO_EXAMPLES_DIR)).filePath(name);
    ASSERT_TRUE(window->files().openSetup(file)) << boxes.texts().join(" | ").toStdString();
    auto read = readSetupFile(file.toStdString());
    ASSERT_TRUE(std::holds_alternative<SetupFile>(read));
    ASSERT_FALSE(applySetup(std::get<SetupFile>(read), ref));
    EXPECT_EQ(panel().text(field::Dt),
              fromFileText(std::get<SetupFile>(read).texts.at(field::Dt.n), NumberFormat{','}));
    // The comparison above would also hold for a step without a fraction, so this makes sure a
    // separator was really converted. Every example therefore needs a fractional Dt.
    EXPECT_NE(panel().text(field::Dt).find(','), std::string::npos) << "the step shows the decimal comma";
    // The file name alone decides which button is pressed: an example of the light run must have
    // "light" in its name, or it is started as a race.
    const bool light = name.contains(QStringLiteral("light"));
    auto runBoth = [&](auto action) {
      action(window->model(), static_cast<Panel&>(panel()));
      action(refModel, static_cast<Panel&>(ref));
    };
    runBoth([&](Model& m, Panel& p) {
      // Steps without the event loop: Timer1 runs, but only these ticks step.
      ClickButton(m, p, light ? Command::Light : Command::Start);
      for (int k = 0; !light && k < 300; ++k) TimerTick(m, p);
      // Start leaves the timer on. It is turned off before anything can run the event loop, or the
      // window would take steps the reference does not.
      p.setTimer(false);
    });
    panel().flushTexts();
    EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(ref.messages().empty()) << (ref.messages().empty() ? "" : ref.messages().front().text);
    // Cleared so that a message from one example is not reported again under the next.
    boxes.seen.clear();
    EXPECT_EQ(window->model().T.v, refModel.T.v);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(window->model().Sv[k].v, refModel.Sv[k].v) << "Sv " << k;
    for (TextField t : kComparedFields) EXPECT_EQ(pointText(t), ref.text(t)) << controlName(t);
    if (!light) {
      // Two runs that both stood still would compare equal. With a step of 0,005 s the 300 ticks
      // reach about 1,5 s, so the limit leaves room for somewhat smaller steps.
      EXPECT_GT(window->model().T.v, 1.0) << "it ran";
    }
  }
  std::filesystem::remove_all(dir);
}

// A set-up saved on a Russian desktop opens with the point elsewhere and runs
// the same experiment.
TEST_F(RussianWindow, SetupSavedHereRunsTheSameWithThePoint) {
  type(field::Xn, QStringLiteral("-8,25"));
  type(field::Dt, QStringLiteral("0,004"));
  const auto file = std::filesystem::temp_directory_path() / ("kalvo-ru-" + std::to_string(::getpid()) + ".kalvo");
  ASSERT_TRUE(window->files().saveSetup(QString::fromStdString(file.string())));
  auto read = readSetupFile(file);
  // Removed as soon as it is read, ahead of the checks, so that a failing check does not leave the
  // file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(std::holds_alternative<SetupFile>(read));
  EXPECT_EQ(std::get<SetupFile>(read).texts.at(field::Xn.n), "-8.25");
  Model m;
  DataFileSink pointData(std::filesystem::temp_directory_path() / "kalvo.dat");
  MemoryPanel point(NumberFormat{'.'}, &pointData);
  LoadWindow(m, point);
  ASSERT_FALSE(applySetup(std::get<SetupFile>(read), point));
  ClickButton(m, point, Command::Start);
  ClickButton(model(), panel(), Command::Start);
  for (int k = 0; k < 200; ++k) {
    TimerTick(m, point);
    TimerTick(model(), panel());
  }
  panel().setTimer(false);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(model().Sv[k].v, m.Sv[k].v) << "Sv " << k;
  // Both runs could agree on a wrongly read step, so the value itself is checked too: "0,004" must
  // arrive as 0.004.
  EXPECT_EQ(model().Dt.v, 0.004);
}

// Start, stop, start: the same experiment twice, though Text41 shows Y between.
TEST_F(RussianWindow, RestartReadsTheEndAngleAndShowsItBesideTheBox) {
  ASSERT_TRUE(window->files().openSetup(QStringLiteral(KALVO_EXAMPLES_DIR "/02-cycloid-end-angle.kalvo")));
  ClickButton(model(), panel(), Command::Start);
  for (int k = 0; k < 300; ++k) TimerTick(model(), panel());
  ClickButton(model(), panel(), Command::Stop);
  panel().flushTexts();
  // This field is both the input for the end angle and the read-out of Y. After the run its text
  // is no longer the angle, so the second start has to get 2,5 from somewhere other than the text.
  EXPECT_NE(shown(field::fiK2), "2,5") << "the field shows the Y read-out";
  EXPECT_TRUE(tooltipOf(panel().checkBox(kCycloidEndAngle)).endsWith("fiK2 для пуска: 2,5 рад"))
      << tooltipOf(panel().checkBox(kCycloidEndAngle)).toStdString();
  EXPECT_TRUE(tooltipOf(panel().field(field::fiK2)).contains("fiK2 для пуска: 2,5 рад"));
  // Kept from the first start: the second must arrive at the same fiN2, not merely at the same
  // fiK2.
  const double fiN2 = model().fiN2.v;
  ClickButton(model(), panel(), Command::Start);
  panel().setTimer(false);
  EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_EQ(model().fiK2.v, 2.5);
  EXPECT_EQ(model().fiN2.v, fiN2);
  // An angle the user types is the next start's.
  type(field::fiK2, QStringLiteral("2,75"));
  // Tab finishes the edit, which typing alone leaves open.
  QTest::keyClick(panel().field(field::fiK2), Qt::Key_Tab);
  ClickButton(model(), panel(), Command::Start);
  panel().setTimer(false);
  EXPECT_EQ(model().fiK2.v, 2.75);
}

// ---- fields a run reads at every step ----

TEST_F(RussianWindow, ScaleTypedDuringTheRunCountsWhenTheEditIsFinished) {
  startAndRun(0.05);
  QLineEdit* mx = panel().field(field::Mx);
  mx->setFocus();
  mx->selectAll();
  // Typed key by key, because the states on the way are the dangerous ones: the first key replaces
  // the selected text with "0", a scale the run cannot divide by, and the next makes it "0,".
  // After each key the run must advance by more than 0.01 s, over two steps of 0,005 s, so that
  // steps are really made with the unfinished text in the field.
  for (QChar c : QStringLiteral("0,5")) {
    QTest::keyClick(mx, c.toLatin1());
    const double t = model().T.v;
    ASSERT_TRUE(waitFor([&] { return model().T.v > t + 0.01; })) << "the run goes on after '" << c.toLatin1() << "'";
    EXPECT_EQ(model().MxInv.v, 0.5) << "still Mx = 2";
  }
  QTest::keyClick(mx, Qt::Key_Return);
  const double t = model().T.v;
  ASSERT_TRUE(waitFor([&] { return model().T.v > t + 0.01; }));
  // MxInv is the reciprocal of the scale: 1 / 2 = 0.5 before the edit ends, 1 / 0,5 = 2 after it.
  EXPECT_EQ(model().MxInv.v, 2) << "Mx = 0,5 from the edit's end";
  EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_TRUE(panel().timerOn());
}

struct BadEdit {
  const char* name;
  TextField field;
  const char* typed;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadEdit& c, std::ostream* os) { *os << c.name; }

class RefusedEdit : public RussianWindow, public ::testing::WithParamInterface<BadEdit> {};

// Follows one bad edit through its whole course: steps go on while the text is bad, leaving the
// field brings one message, then the old text and the focus return and the run continues.
TEST_P(RefusedEdit, IsRefusedAndTheRunGoesOnWithTheLastGoodValue) {
  const auto& c = GetParam();
  startAndRun(0.05);
  const QString good = shown(c.field);
  QLineEdit* edit = panel().field(c.field);
  type(c.field, QString::fromUtf8(c.typed));
  const double t = model().T.v;
  ASSERT_TRUE(waitFor([&] { return model().T.v > t + 0.01; })) << "the run goes on while the field is edited";
  panel().field(field::m1)->setFocus();  // leaving the field finishes the edit
  // The message need not be up when setFocus returns, so the event loop is run until it has been
  // seen.
  ASSERT_TRUE(waitFor([&] { return !boxes.seen.empty(); }, 2000));
  EXPECT_EQ(boxes.texts(), QStringList{"Введите правильно данные"});
  // The window's own focusWidget is asked, since it names the field even when the window is not
  // the active one.
  EXPECT_TRUE(waitFor([&] { return window->focusWidget() == edit; }, 2000)) << "the focus back in the field";
  EXPECT_EQ(shown(c.field), good);
  const double after = model().T.v;
  ASSERT_TRUE(waitFor([&] { return model().T.v > after + 0.01; })) << "and after the message";
  EXPECT_TRUE(panel().timerOn());
}

// One case for each kind of bad text: nothing at all, a zero scale, two different separators in
// one number, and letters.
INSTANTIATE_TEST_SUITE_P(Table, RefusedEdit,
                         ::testing::Values(BadEdit{"EmptyMx", field::Mx, ""}, BadEdit{"ZeroM", field::M, "0"},
                                           BadEdit{"PointAndCommaInMt", field::Mt, "0.4,5"},
                                           BadEdit{"WordInColour", field::colour5, "x"}),
                         [](const auto& test) { return std::string(test.param.name); });

// A scale committed at step 300 redraws its picture as a run at that scale from
// the start would have drawn it, pixel for pixel, and the model is that of the
// run with the change at that step.
struct ScaleCase {
  const char* name;
  TextField field;
  const char* typed;
  int picture;  // 1 trajectory view, 2 oscillogram
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleChange : public RussianWindow, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleChange, RedrawsThePictureAsTheNewScaleWouldHaveDrawnIt) {
  const auto& c = GetParam();
  // With the default step of 0,005 s the scale changes at 1,5 s, before the first arrival at 2,405
  // s, and the run ends at 3 s, after the last guided body at 2,85 s. The arrival marks are thus
  // drawn after the change.
  constexpr int kBefore = 300, kAfter = 300;  // past every arrival: the marks too
  ClickButton(model(), panel(), Command::Start);
  for (int k = 0; k < kBefore; ++k) TimerTick(model(), panel());
  PictureWidget& picture = c.picture == 1 ? window->picture1() : window->picture2();
  // The copy has pixels of its own, so later drawing in the picture cannot alter the snapshot.
  const QImage atOldScale = picture.image().copy();
  type(c.field, QString::fromUtf8(c.typed));
  EXPECT_TRUE(picture.image() == atOldScale) << "nothing before the edit is finished";
  QTest::keyClick(panel().field(c.field), Qt::Key_Return);
  EXPECT_FALSE(picture.image() == atOldScale) << "redrawn at once";
  for (int k = 0; k < kAfter; ++k) TimerTick(model(), panel());
  panel().setTimer(false);
  EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();

  MainWindow fresh;
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  // The same pictures' sizes: both windows laid out alike.
  ASSERT_TRUE(waitFor(
      [&] {
        // The drawing is scaled to the picture's size, so a pixel comparison means something only
        // between pictures of equal size.
        return fresh.picture1().size() == window->picture1().size() &&
               fresh.picture2().size() == window->picture2().size();
      },
      3000))
      << "fresh picture2 " << fresh.picture2().width() << "x" << fresh.picture2().height();
  // Set before the start, so this window draws at the new scale from its first step.
  fresh.panel().field(c.field)->setText(QString::fromUtf8(c.typed));
  ClickButton(fresh.model(), fresh.panel(), Command::Start);
  for (int k = 0; k < kBefore + kAfter; ++k) TimerTick(fresh.model(), fresh.panel());
  fresh.panel().setTimer(false);
  const QImage& changed = c.picture == 1 ? window->picture1().image() : window->picture2().image();
  const QImage& drawn = c.picture == 1 ? fresh.picture1().image() : fresh.picture2().image();
  ASSERT_EQ(changed.size(), drawn.size());
  EXPECT_TRUE(changed == drawn) << "the rescaled picture is the fresh drawing";

  // A third run, without a window, checks the numbers: redrawing must neither add a step nor
  // disturb the model. Its panel uses the comma so that the typed text can be given to it
  // unchanged.
  Model m;
  DataFileSink refData(std::filesystem::temp_directory_path() / "kalvo.dat");
  MemoryPanel ref(NumberFormat{','}, &refData);
  LoadWindow(m, ref);
  ClickButton(m, ref, Command::Start);
  for (int k = 0; k < kBefore; ++k) TimerTick(m, ref);
  // Put in between steps 300 and 301, the same place at which Return finished the edit in the
  // window.
  ref.setText(c.field, c.typed);
  for (int k = 0; k < kAfter; ++k) TimerTick(m, ref);
  EXPECT_EQ(model().T.v, m.T.v);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(model().Sv[k].v, m.Sv[k].v) << "Sv " << k;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(model().Tk[i].v, m.Tk[i].v) << "T" << i;
}

// The names are relative to the defaults Mx = 2, M = 2 and Mt = 0,4. M counts units per
// centimetre, so doubling it to 4 halves the height of the curves, hence MHalf.
INSTANTIATE_TEST_SUITE_P(Table, ScaleChange,
                         ::testing::Values(ScaleCase{"MxQuarter", field::Mx, "0,5", 1},
                                           ScaleCase{"MxDouble", field::Mx, "4", 1},
                                           ScaleCase{"MHalf", field::M, "4", 2},
                                           ScaleCase{"MtDouble", field::Mt, "0,8", 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- numbers as a class reads them ----

TEST_F(RussianWindow, DefaultRaceShowsTwelveDigitsAndTheWholeValueInTheTooltip) {
  ClickButton(model(), panel(), Command::Start);
  TimerTick(model(), panel());
  panel().flushTexts();
  // The loop counts through the field numbers, so it relies on T1 to T5 being numbered in a row.
  for (int n = field::T1.n; n <= field::T5.n; ++n)
    EXPECT_EQ(numberField(TextField{n})->shownText(), "—") << "Text" << n << " not measured yet";
  while (model().T.v < 3) TimerTick(model(), panel());
  panel().setTimer(false);
  panel().flushTexts();
  const char* expected[] = {"2,85", "2,405", "2,43", "2,47"};
  for (int i = 0; i < 4; ++i) {
    NumberField* f = numberField(TextField{field::T1.n + i});
    EXPECT_EQ(f->shownText(), expected[i]) << "T" << i + 1 << " = " << f->text().toStdString();
    // The time is a sum of many steps of 0,005 and carries their rounding error. The shown text
    // rounds it away, while the field's own text still has it.
    EXPECT_NE(f->text(), expected[i]) << "the field keeps every digit";
    EXPECT_TRUE(tooltipOf(f).endsWith(f->text())) << tooltipOf(f).toStdString();
  }
  EXPECT_EQ(numberField(field::T5)->shownText(), "—") << "free motion has not arrived";
  // The dash is only what is shown; the text underneath stays "0", and that is what other code
  // reads.
  EXPECT_EQ(numberField(field::T5)->text(), "0");
  // Twelve digits and the comma make 13 characters.
  EXPECT_LE(numberField(field::T)->shownText().size(), 13) << numberField(field::T)->shownText().toStdString();
  numberField(field::T1)->setFocus();
  EXPECT_EQ(numberField(field::T1)->shownText(), numberField(field::T1)->text()) << "whole while focused";
  EXPECT_EQ(shown(field::VXn).toStdString(), panel().text(field::VXn)) << "an input keeps its digits";
}

}  // namespace
}  // namespace kalvo::testing
