// The real main window: its state on opening, every control with its caption,
// the layout at 1280 × 800, and the buttons and Timer1 driven by clicks.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QRadioButton>

#include <cmath>
#include <set>

#include "core/controls.h"
#include "ui/number_field.h"
#include "ui/picture_widget.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

// ---- opening ----

struct DefaultText {
  TextField field;
  const char* text;
};
// The texts the window shows on opening, in the general number form.
constexpr DefaultText kDefaults[] = {
    {field::m1, "1E-21"}, {field::m2, "5976"},   {field::ExpM, "21"},     {field::q1, "-5"},     {field::q2, "5"},
    {field::ExpQ, "-4"},  {field::M, "2"},       {field::Rz, "6378"},     {field::ExpRz, "3"},   {field::C1, "1000"},
    {field::Kj1, "10"},   {field::VXn, "0"},     {field::VYn, "0"},       {field::Xn, "-9"},     {field::Yn, "9"},
    {field::Xk, "9"},     {field::Yk, "-2.455"}, {field::KRz3, "2"},      {field::Dn, "0.05"},   {field::Mx, "2"},
    {field::X30, "7"},    {field::X40, "10"},    {field::fiK2, "3.1416"}, {field::colour5, "5"}, {field::Mt, "0.4"},
    {field::Dt, "0.005"}, {field::NCg, "1"},     {field::NCf, "10"},      {field::Fx, "0"},      {field::Fy, "0"},
    {field::Kj, "0"},
};

TEST_F(WindowTest, OpensMaximisedWithTheDefaultTextsSwitchesAndBlankPictures) {
  EXPECT_EQ(window->objectName(), "Form1");
  EXPECT_EQ(window->windowTitle(), "Kalvo1");
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(window->menuWidget(), nullptr);

  for (const auto& d : kDefaults) EXPECT_EQ(shown(d.field), d.text) << controlName(d.field);

  const std::set<int> options = {trajectoryShown(1).n, kSphereField.n, kOverTime.n, kDegree2.n,
                                 kArrivalXAbove.n,     kVarLaw.n,      kFalling.n};
  for (int n = 1; n <= kOptionButtonCount; ++n)
    EXPECT_EQ(panel().option(n)->isChecked(), options.count(n) == 1) << "Option" << n;
  const std::set<int> checks = {trajectoryOn(1).n, trajectoryOn(2).n, trajectoryOn(3).n,
                                trajectoryOn(4).n, trajectoryOn(5).n, kChannelXY.n};
  for (int n = 1; n <= kCheckBoxCount; ++n)
    EXPECT_EQ(panel().checkBox(n)->isChecked(), checks.count(n) == 1) << "Check" << n;

  EXPECT_EQ(window->picture1().inkPixels(), 0) << "no grid before the first start";
  EXPECT_EQ(window->picture2().inkPixels(), 0);
  EXPECT_FALSE(panel().timerOn());
  EXPECT_EQ(model().StartMode, 1);
  EXPECT_EQ(model().GraphsCleared, 0);
  EXPECT_EQ(model().DfiDiv, 100000);
  EXPECT_EQ(model().Pi, 3.141592654);
  for (int n = 1; n <= kButtonCount; ++n) EXPECT_TRUE(panel().button(n)->isEnabled());
}

// The empty pictures are seen before the first start: the white of a field in a
// frame that stands around each picture, not on it.
TEST_F(WindowTest, PicturesAreFieldWhiteInAFrameAroundThem) {
  for (PictureWidget* p : {&window->picture1(), &window->picture2()}) {
    EXPECT_EQ(p->background(), window->palette().color(QPalette::Base));
    EXPECT_EQ(p->image().pixelColor(5, 5), p->background());
    auto* frame = window->findChild<QFrame*>(p->objectName() + "Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), p->geometry().adjusted(-1, -1, 1, 1));
    EXPECT_NE(frame->palette().color(frame->foregroundRole()), p->background());
  }
}

// ---- controls and captions ----

struct Caption {
  const char* name;
  const char* text;
};
constexpr Caption kButtons[] = {
    {"Command1", "Начать    эксперимент"},
    {"Command2", "Остановить"},
    {"Command3", "Продолжить"},
    {"Command4", "Выход"},
    {"Command5", "Очистить графики"},
    {"Command6", "About"},
    {"Command7", "Показать  траектории"},
    {"Command8", "--"},
    {"Command9", "+"},
    {"Command10", "Сделать 1 шаг решения"},
    {"Command11", "Свет"},
    {"Command12", "V0"},
};
constexpr Caption kChecks[] = {
    {"Check1", "1-прямая"}, {"Check2", "2-циклоида"}, {"Check3", "3-парабола"}, {"Check4", "4-дуга"},
    {"Check5", "5-нет"},    {"Check6", "File"},       {"Check7", ""},           {"Check8", ""},
    {"Check9", ""},         {"Check10", ""},          {"Check11", ""},          {"Check12", ""},
    {"Check13", ""},        {"Check14", "AutoDn"},    {"Check15", "AutoPn"},    {"Check16", "X,Y"},
    {"Check17", "m3, q3"},  {"Check18", ""},          {"Check19", ""},          {"Check20", ""},
    {"Check21", ""},
};
struct OptionCaption {
  const char* name;
  const char* text;
  const char* frame;
};
constexpr OptionCaption kOptions[] = {
    {"Option1", "1-прямая", "Frame2"}, {"Option2", "2-циклоида", "Frame2"}, {"Option3", "3-парабола", "Frame2"},
    {"Option4", "4-дуга", "Frame2"},   {"Option7", "5-", "Frame2"},         {"Option5", "плоское", "Frame3"},
    {"Option6", "сфера", "Frame3"},    {"Option16", "const", "Frame7"},     {"Option17", "var", "Frame7"},
    {"Option18", "+", "Frame8"},       {"Option19", "--", "Frame8"},        {"Option10", "1", "Frame5"},
    {"Option11", "2", "Frame5"},       {"Option12", "X>Xk", "Frame6"},      {"Option13", "X<Xk", "Frame6"},
    {"Option14", "Y>Yk", "Frame6"},    {"Option15", "Y<Yk", "Frame6"},      {"Option8", "время", "Frame4"},
    {"Option9", "путь", "Frame4"},
};
constexpr Caption kFrames[] = {{"Frame1", "траектория"}, {"Frame2", ""},        {"Frame3", "Поле"},
                               {"Frame4", "Интеграл"},   {"Frame5", "Степень"}, {"Frame6", "Tmax "},
                               {"Frame7", "Поле"},       {"Frame8", ""}};
// Every label of the window, each as often as it appears.
constexpr const char* kLabels[] = {
    "m1",    "m2",    "* 10 ^", "кг",       "q1",       "q2",       "* 10 ^",   "к",         "Rz",     "* 10 ^",
    "м",     "Dn",    "C1",     "н/м",      "KRz3",     "Kj1",      "Kj",       "н*с/м",     "VX",     "VY",
    "м/с",   "Xн",    "Yн",     "м",        "Xк",       "Yк",       "м",        "Fx",        "Fy",     "н",
    "X30",   "X40",   "м",      "M, ед/см", "Mx, м/см", "шаг, с",   "Mt, с/см", "T, с",      "R2",     "K3",
    "R4",    "Цвет5", "T1",     "T2",       "T3",       "T4",       "T5",       "m1 * V",    "T -- U", "T",
    "T + U", "X",     "Y",      "VX",       "VY",       "FX",       "FY",       "Fm",        "Fq",     "Fj1",
    "Dfi",   "Lmax",  "EC1",    "Ev",       "E",        "Em",       "E0",       "Eq",        "Ej1",    "см",
    "3",     "2",     "1",      "0",        "-1",       "-2",       "-3",       "-4",        "0",      "2",
    "4",     "6",     "8",      "10",       "12",       "T/Mt, см", "NC файла", "NC графики"};

TEST_F(WindowTest, EveryControlExistsWithItsCaption) {
  for (const auto& c : kButtons) {
    auto* b = window->findChild<QPushButton*>(c.name);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->text(), QString::fromUtf8(c.text)) << c.name;
  }
  for (const auto& c : kChecks) {
    auto* b = window->findChild<QCheckBox*>(c.name);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->text(), QString::fromUtf8(c.text)) << c.name;
  }
  for (const auto& c : kOptions) {
    auto* b = window->findChild<QRadioButton*>(c.name);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->text(), QString::fromUtf8(c.text)) << c.name;
    ASSERT_NE(b->parentWidget(), nullptr);
    EXPECT_EQ(b->parentWidget()->objectName(), c.frame) << c.name;
    EXPECT_TRUE(b->autoExclusive()) << c.name;
  }
  for (const auto& c : kFrames) {
    auto* f = window->findChild<QGroupBox*>(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->title(), QString::fromUtf8(c.text)) << c.name;
  }
  for (int n : kTextFields) EXPECT_NE(window->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)), nullptr) << n;
  EXPECT_NE(window->findChild<PictureWidget*>("Picture1"), nullptr);
  EXPECT_NE(window->findChild<PictureWidget*>("Picture2"), nullptr);
  auto* timer1 = window->findChild<QTimer*>("Timer1");
  ASSERT_NE(timer1, nullptr);
  EXPECT_EQ(timer1->interval(), 1);
  EXPECT_EQ(timer1->timerType(), Qt::PreciseTimer);

  std::multiset<QString> labels;
  for (auto* l : window->findChildren<QLabel*>()) labels.insert(l->text());
  std::multiset<QString> expected;
  for (const char* l : kLabels) expected.insert(QString::fromUtf8(l));
  for (const QString& l : expected)
    EXPECT_GE(labels.count(l), expected.count(l)) << "label \"" << l.toStdString() << "\"";
}

// Buttons for set-up files, examples and studies; the "Темп" box under "NC графики".
TEST_F(WindowTest, SetUpButtonsAreThereAndTempoOffersItsFourPaces) {
  const std::pair<const char*, const char*> buttons[] = {{"openSetupButton", "Открыть опыт…"},
                                                         {"saveSetupButton", "Сохранить опыт…"},
                                                         {"examplesButton", "Примеры…"},
                                                         {"studyButton", "Исследование…"}};
  for (auto [name, text] : buttons) {
    auto* b = window->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text(), QString::fromUtf8(text)) << name;
  }
  auto* tempo = window->findChild<QComboBox*>("Tempo");
  ASSERT_NE(tempo, nullptr);
  QStringList items;
  for (int i = 0; i < tempo->count(); ++i) items << tempo->itemText(i);
  EXPECT_EQ(items, QStringList({"1 шаг / мс", "реальное время", "в 10 раз медленнее", "максимум"}));
  EXPECT_EQ(tempo->currentText(), "реальное время") << "a race a class can watch";
  auto* label = window->findChild<QLabel*>("LabelTempo");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Темп");
  EXPECT_EQ(label->buddy(), tempo);
  // Right under "NC графики": the row below, overlapping it horizontally.
  QWidget* nc = panel().field(field::NCg);
  const QRect ncRect(nc->mapTo(window.get(), QPoint()), nc->size());
  const QRect tempoRect(tempo->mapTo(window.get(), QPoint()), tempo->size());
  EXPECT_GT(tempoRect.top(), ncRect.bottom());
  EXPECT_LT(tempoRect.top() - ncRect.bottom(), 12);
  EXPECT_LT(tempoRect.left(), ncRect.right());
  EXPECT_GT(tempoRect.right(), ncRect.left());
}

TEST_F(WindowTest, CaptionlessSwitchesStandWhereTheyBelong) {
  auto centreY = [&](QWidget* w) { return w->mapTo(window.get(), w->rect().center()).y(); };
  auto rightOf = [&](QWidget* w) { return w->mapTo(window.get(), QPoint(w->width(), 0)).x(); };
  window->resize(1280, 770);
  settle(window.get(), QSize(1280, 770));
  // The guide variants level with their guides' names, left of the frame.
  for (auto [variant, guide] : {std::pair{7, 2}, {13, 3}, {12, 4}}) {
    EXPECT_NEAR(centreY(panel().checkBox(variant)), centreY(panel().checkBox(guide)), 2) << variant;
    EXPECT_LT(rightOf(panel().checkBox(variant)),
              window->findChild<QWidget*>("Frame1")->mapTo(window.get(), QPoint()).x());
    EXPECT_NE(panel().checkBox(variant)->parentWidget()->objectName(), "Frame1");
  }
  // The average switches to the right of their headings.
  for (auto [box, head] : {std::pair{8, "HeadmV"}, {9, "HeadTmU"}, {10, "HeadT"}, {11, "HeadTpU"}}) {
    auto* label = window->findChild<QLabel*>(head);
    EXPECT_NEAR(centreY(panel().checkBox(box)), centreY(label), 3) << box;
    EXPECT_GE(panel().checkBox(box)->mapTo(window.get(), QPoint()).x(), rightOf(label)) << box;
  }
  // The oscillogram channels in front of the rows X, VX, FX, Fm.
  for (auto [box, field] : {std::pair{18, 31}, {19, 32}, {20, 33}, {21, 34}}) {
    EXPECT_NEAR(centreY(panel().checkBox(box)), centreY(panel().field(field)), 3) << box;
    EXPECT_LT(rightOf(panel().checkBox(box)), panel().field(field)->mapTo(window.get(), QPoint()).x());
  }
}

// A label, check box or option shows its whole text; a button's text fits with a
// margin; a field is no narrower than designed.
int leastReadableWidth(QWidget* w) {
  if (auto* b = qobject_cast<QPushButton*>(w)) return b->fontMetrics().horizontalAdvance(b->text()) + 8;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<PictureWidget*>(w)) return w->minimumWidth();
  return w->sizeHint().width();
}

// The window maximised on the usual classroom screens, less a window manager's
// title bar, and smaller: every control wholly inside the scrolled form, readable,
// none overlapping another; the trajectory view square and as large as the room
// allows. Where the screen is too small the form scrolls instead.
struct LayoutCase {
  const char* name;
  QSize window;
  bool scrolls;
};
constexpr LayoutCase kLayoutCases[] = {
    {"1024x768", {1024, 738}, false},   {"1366x768", {1366, 738}, false}, {"1280x800", {1280, 770}, false},
    {"1920x1080", {1920, 1050}, false}, {"800x600", {800, 570}, true},
};
}  // namespace
}  // namespace kalvo::testing
QT_BEGIN_NAMESPACE
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
QT_END_NAMESPACE
namespace kalvo::testing {
namespace {
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class WindowLayout : public WindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayout, EveryControlIsWhollyVisibleAndNoneOverlaps) {
  const LayoutCase& c = GetParam();
  window->setWindowState(Qt::WindowNoState);
  window->resize(c.window);
  auto* scroll = window->findChild<QScrollArea*>("formScroll");
  ASSERT_NE(scroll, nullptr);
  QWidget* form = scroll->widget();
  // The right column follows the room in a second layout pass; wait until the
  // arrangement no longer changes.
  auto arrangement = [&] { return std::pair(form->geometry(), window->picture1().geometry()); };
  for (int round = 0; round < 20; ++round) {
    const auto before = arrangement();
    settle();
    if (arrangement() == before) break;
  }
  ASSERT_EQ(window->size(), c.window) << "the window can be made this small";

  EXPECT_EQ(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(), c.scrolls);
  if (!c.scrolls) {
    EXPECT_EQ(form->size(), scroll->viewport()->size());
  }

  QList<QWidget*> controls;
  for (auto* w : form->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<PictureWidget*>(w);
    if (control && !name.startsWith("qt_") && w->parentWidget() && !qobject_cast<QComboBox*>(w->parentWidget()))
      controls << w;
  }
  ASSERT_GT(controls.size(), 200);
  const QRect inside = form->rect();
  auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(form, QPoint()), w->size()); };
  for (QWidget* w : controls) {
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(inside.contains(rectOf(w)))
        << w->objectName().toStdString() << " at " << rectOf(w).x() << "," << rectOf(w).y() << " " << rectOf(w).width()
        << "x" << rectOf(w).height() << " in " << inside.width() << "x" << inside.height();
    EXPECT_GE(w->width(), leastReadableWidth(w)) << w->objectName().toStdString();
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
  }
  for (int a = 0; a < controls.size(); ++a)
    for (int b = a + 1; b < controls.size(); ++b)
      EXPECT_FALSE(rectOf(controls[a]).intersects(rectOf(controls[b])))
          << controls[a]->objectName().toStdString() << " overlaps " << controls[b]->objectName().toStdString();

  // Square, and as large as the room allows: it cannot grow because the column
  // under it already reaches the bottom of the form, or because the left part
  // of the window is at its least width.
  const QWidget& p1 = window->picture1();
  EXPECT_EQ(p1.width(), p1.height());
  auto* rightPanel = form->findChild<QWidget*>("rightPanel");
  auto* leftLayout = form->findChild<QLayout*>("leftLayout");
  const int bottomGap = inside.bottom() - rectOf(form->findChild<QWidget*>("bottomRow")).bottom();
  const int leftSlack = leftLayout->geometry().width() - leftLayout->minimumSize().width();
  EXPECT_TRUE(bottomGap <= 8 || leftSlack <= 8) << "bottom gap " << bottomGap << ", left slack " << leftSlack;
  EXPECT_GE(p1.width(), 300) << "the trajectory view stays usable";
  const QWidget& p2 = window->picture2();
  EXPECT_LE(p2.width(), 2.5 * p2.height() + 1) << "the oscillogram keeps a sensible aspect";
  EXPECT_GE(p2.width(), 1.5 * p2.height());
  EXPECT_GE(p2.height(), 150);
  EXPECT_EQ(rightPanel->width(), p1.width() + 2) << "the view and its frame fill the column";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, PicturesGrowWithTheWindowAndKeepWhatTheyShow) {
  window->setWindowState(Qt::WindowNoState);
  window->resize(1280, 770);
  settle(window.get(), QSize(1280, 770));
  click(Command::Start);  // the first start draws the grids
  click(Command::Stop);
  const QSize small1 = window->picture1().size(), small2 = window->picture2().size();
  const long ink = window->picture1().inkPixels();
  ASSERT_GT(ink, 0);
  window->resize(1800, 1000);
  settle(window.get(), QSize(1800, 1000));
  EXPECT_GT(window->picture1().width(), small1.width());
  EXPECT_GT(window->picture2().width(), small2.width());
  EXPECT_GT(window->picture2().height(), small2.height());
  EXPECT_EQ(window->picture1().width(), window->picture1().height());
  // The grid is still there, scaled with the picture: more pixels, not none.
  EXPECT_GT(window->picture1().inkPixels(), ink);
}

// ---- stepping by clicks ----

TEST_F(WindowTest, StartStepsStopsStepsOnceAndContinues) {
  // A screen the window fits, the layout settled: the pictures keep their size.
  window->setWindowState(Qt::WindowNoState);
  window->resize(1280, 770);
  settle(window.get(), QSize(1280, 770));
  click(Command::Start);
  EXPECT_TRUE(panel().timerOn());
  EXPECT_GT(window->picture1().inkPixels(), 0) << "the first start draws the grid";
  const long gridInk1 = window->picture1().inkPixels(), gridInk2 = window->picture2().inkPixels();
  ASSERT_TRUE(waitFor([&] { return model().T >= 0.1; }));

  click(Command::Stop);
  EXPECT_FALSE(panel().timerOn());
  const double stopped = model().T.v;
  QTest::qWait(30);
  EXPECT_EQ(model().T, stopped) << "no step while stopped";
  // The read-out shows the model time once stepping has stopped.
  EXPECT_NEAR(shown(field::T).toDouble(), stopped, 1e-9);

  click(Command::OneStep);
  EXPECT_NEAR(model().T.v - stopped, 0.005, 1e-12) << "one step of Dt";
  EXPECT_FALSE(panel().timerOn());
  EXPECT_NEAR(shown(field::T).toDouble(), stopped + 0.005, 1e-9) << "NC графики = 1: every step is shown";

  click(Command::Continue);
  EXPECT_TRUE(panel().timerOn());
  // X and Y of the line start at ±4.5 cm on the oscillogram (M = 2), outside its
  // ±4 cm; by 1.5 s both are inside.
  ASSERT_TRUE(waitFor([&] { return model().T > 1.5; }));
  EXPECT_GT(window->picture1().inkPixels(), gridInk1) << "trajectory points";
  EXPECT_GT(window->picture2().inkPixels(), gridInk2) << "oscillogram points";
  EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(WindowTest, ARefusalShowsItsMessageAndStartsNothing) {
  type(field::Xn, "9");  // Xn = Xk
  click(Command::Start);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, "Xn должно быть всегда меньше Xk");
  EXPECT_EQ(boxes.seen[0].title, "Kalvo");
  EXPECT_EQ(boxes.seen[0].icon, QMessageBox::NoIcon);
  EXPECT_FALSE(boxes.seen[0].yesNo);
  EXPECT_FALSE(panel().timerOn());
  EXPECT_EQ(window->picture1().inkPixels(), 0) << "refused before the grids";
}

// The message about bad input closed, the user can type the field over at once.
TEST_F(WindowTest, BadInputLeavesTheFocusInTheFieldThatDidNotConvert) {
  panel().field(field::Xk)->setText("девять");
  type(field::Yn, "9,,5");
  panel().field(field::m1)->setFocus();
  click(Command::Start);
  ASSERT_EQ(boxes.texts(), QStringList({"Введите правильно данные"}));
  QLineEdit* yn = panel().field(field::Yn);
  EXPECT_EQ(window->focusWidget(), yn) << "Yн is read before Xк";
  EXPECT_EQ(yn->selectedText(), "9,,5");
  QTest::keyClicks(window->focusWidget(), "9");
  EXPECT_EQ(shown(field::Yn), "9") << "typing replaces the selected text";
  EXPECT_EQ(shown(field::Xk), "девять");
}

TEST_F(WindowTest, AnErrorDuringTheRunStopsTheTimer) {
  startAndRun();
  // Mx = 0 written into the field: the next step divides by zero. (Typed, it
  // would be refused when the edit is finished and never reach a step.)
  panel().field(field::Mx)->setText("0");
  ASSERT_TRUE(waitFor([&] { return !boxes.seen.empty(); }));
  EXPECT_EQ(boxes.seen[0].text, "Ошибка решения уравнений");
  EXPECT_FALSE(panel().timerOn());
  const double t = model().T.v;
  QTest::qWait(30);
  EXPECT_EQ(model().T, t);
  EXPECT_EQ(boxes.seen.size(), 1u) << "one message, then no more steps";
}

TEST_F(WindowTest, TicksAndClicksAreHeldBackWhileAMessageIsOpen) {
  startAndRun();
  double atOpen = -1, afterWait = -1;
  bool timerDuringBox = false;
  boxes.whileOpen = [&](QMessageBox*) {
    atOpen = model().T.v;
    timerDuringBox = panel().timerOn();
    QTest::qWait(40);                           // ticks arrive meanwhile
    panel().button(Command::OneStep)->click();  // and a click on "one step"
    afterWait = model().T.v;
  };
  type(field::Xn, "9");
  click(Command::ShowTrajectories);  // the preview's refusal leaves the running experiment alone
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_TRUE(timerDuringBox);
  EXPECT_EQ(afterWait, atOpen) << "no step inside the start's message";
  EXPECT_TRUE(panel().timerOn());
  ASSERT_TRUE(waitFor([&] { return model().T > atOpen + 0.02; })) << "the run goes on afterwards";
}

// A start that is refused while an experiment runs may have put the trajectories
// back at the start point: the run stops before the message and stays stopped.
TEST_F(WindowTest, ARefusedStartDuringARunStopsItBeforeTheMessage) {
  startAndRun();
  bool timerDuringBox = true;
  boxes.whileOpen = [&](QMessageBox*) { timerDuringBox = panel().timerOn(); };
  type(field::Yk, "10");
  click(Command::Start);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, QStringLiteral("При Yn=Yk не возможно построить циклоиду"));
  EXPECT_FALSE(timerDuringBox);
  const double T = model().T.v;
  QTest::qWait(30);
  EXPECT_EQ(model().T, T);
  EXPECT_FALSE(panel().timerOn());
}

// ---- preview and initial speed ----

TEST_F(WindowTest, PreviewDrawsTheGuidesAndV0SplitsTheSpeedAlongTheLine) {
  click(Command::ShowTrajectories);
  EXPECT_GT(window->picture1().inkPixels(), 0);
  EXPECT_FALSE(panel().timerOn()) << "a preview starts no stepping";
  EXPECT_NEAR(number(field::R2), 5.7275, 1e-4) << "R2 of the standard cycloid";
  type(field::Dn, "2");
  click(Command::V0);
  // Split along the line from (-9, 9) to (9, -2.455); the guides' inclinations in degrees.
  EXPECT_NEAR(number(field::VXn), 1.68730, 1e-5);
  EXPECT_NEAR(number(field::VYn), -1.07378, 1e-5);
  EXPECT_NEAR(number(field::outX), -32.4722, 1e-4);
  EXPECT_NEAR(number(field::outVX), -89.8090, 1e-4);
  EXPECT_NEAR(number(field::outFX), -89.9214, 1e-4);
  EXPECT_NEAR(number(field::outFm), -90, 1e-4);
  EXPECT_TRUE(boxes.seen.empty());
}

// ---- "+" and "--": the cycloid search accuracy Dfi = 2 / DfiDiv ----

struct DfiCase {
  const char* name;
  int plus, minus;
  double dfi;
};
void PrintTo(const DfiCase& c, std::ostream* os) { *os << c.name; }
class DfiButtons : public WindowTest, public ::testing::WithParamInterface<DfiCase> {};

TEST_P(DfiButtons, ChangeTheAccuracyShownAsDfi) {
  const DfiCase& c = GetParam();
  for (int k = 0; k < c.plus; ++k) click(Command::DfiUp);
  for (int k = 0; k < c.minus; ++k) click(Command::DfiDown);
  EXPECT_DOUBLE_EQ(model().DfiDiv.v, 2 / c.dfi);
  startAndRun(0.01);
  click(Command::Stop);
  EXPECT_NEAR(number(field::Dfi), c.dfi, c.dfi * 1e-12) << "read-out Dfi";
}

INSTANTIATE_TEST_SUITE_P(Presses, DfiButtons,
                         ::testing::Values(DfiCase{"Untouched", 0, 0, 0.00002}, DfiCase{"PlusTwice", 2, 0, 0.00008},
                                           DfiCase{"MinusOnce", 0, 1, 0.00001}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowTest, DfiButtonsWorkWhileTheExperimentRuns) {
  startAndRun();
  click(Command::DfiUp);
  EXPECT_EQ(model().DfiDiv, 50000);
  EXPECT_TRUE(panel().timerOn());
  const double t = model().T.v;
  ASSERT_TRUE(waitFor([&] { return model().T > t + 0.02; }));
  click(Command::Stop);
  EXPECT_NEAR(number(field::Dfi), 0.00004, 1e-15);
}

// ---- the light experiment ----

TEST_F(WindowTest, LightRunWithAutoPnRunsToItsEndWithoutAsking) {
  panel().checkBox(kAutoPn)->click();
  click(Command::Light);
  EXPECT_TRUE(boxes.seen.empty());
  // Ray 1 leaves through the upper edge at x ≈ 4.32 m after 35.289 s; ray 2 far
  // right of the picture after 304.42 s (the figures of the default medium).
  EXPECT_EQ(shown(field::outFm), "10");
  EXPECT_EQ(shown(field::outFq), "12");
  EXPECT_NEAR(number(field::outFj1), 4.32, 0.005);
  EXPECT_NEAR(number(field::outEq), 35.289, 0.0005);
  EXPECT_NEAR(number(field::outEj1), 304.42, 0.005);
  EXPECT_FALSE(panel().timerOn()) << "the light run leaves stepping alone";
  EXPECT_GT(window->picture1().inkPixels(), 0);
}

// The question is a bar at the form's bottom, not a box: the form stays in
// reach while it waits.
TEST_F(WindowTest, LightRunAsksAfterEveryLayerAndStopsAtNo) {
  boxes.answers = {true, false};
  bool formInSight = true;
  boxes.whileOpen = [&](QMessageBox* box) {
    formInSight = formInSight && !box && !QApplication::activeModalWidget() &&
                  window->findChild<QWidget*>("formScroll")->isVisible();
  };
  click(Command::Light);
  ASSERT_EQ(boxes.seen.size(), 2u);
  for (const auto& s : boxes.seen) {
    EXPECT_EQ(s.text, "ПРОДОЛЖИТЬ ДВИЖЕНИЕ");
    EXPECT_TRUE(s.bar);
  }
  EXPECT_TRUE(formInSight);
  EXPECT_FALSE(window->findChild<QWidget*>("lightQuestion")->isVisible()) << "gone with the run";
  // Two steps: ray 1 at boundary 8, its time 2·√2 in layer 10 plus √2·2 in layer 9 (K = 2).
  EXPECT_EQ(shown(field::outFm), "8");
  EXPECT_NEAR(number(field::outEq), 4 * std::sqrt(2.0), 1e-6);
}

TEST_F(WindowTest, LightPromptsAnsweredYesRunTwelveSteps) {
  click(Command::Light);
  EXPECT_EQ(boxes.seen.size(), 12u);
  for (const auto& s : boxes.seen) EXPECT_TRUE(s.bar);
  EXPECT_NEAR(number(field::outEq), 35.289, 0.0005);
}

// ---- the About window ----

TEST_F(WindowTest, AboutOpensBesideTheMainWindowOnceAndAnewAfterClosing) {
  click(Command::About);
  QPointer<AboutWindow> about = window->aboutWindow();
  ASSERT_TRUE(about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->objectName(), "Form2");
  EXPECT_EQ(about->windowTitle(), "О программе");
  EXPECT_EQ(about->windowModality(), Qt::NonModal);
  EXPECT_TRUE(about->isWindow());
  auto* text = about->findChild<QPlainTextEdit*>("Text1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->toPlainText(), AboutWindow::manualText());
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(text->isReadOnly());

  click(Command::About);  // brought forward, not opened twice
  EXPECT_EQ(window->aboutWindow(), about.data());
  int forms = 0;
  for (auto* w : QApplication::topLevelWidgets())
    if (w->objectName() == "Form2" && w->isVisible()) ++forms;
  EXPECT_EQ(forms, 1);

  // The main window stays usable while the About window is open.
  click(Command::DfiUp);
  EXPECT_EQ(model().DfiDiv, 50000);
  QTest::keyClicks(text, "typed");
  auto* close = about->findChild<QPushButton*>("Command1");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Закрыть");
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(about->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return about.isNull(); })) << "closing ends that window";
  EXPECT_EQ(window->aboutWindow(), nullptr);

  click(Command::About);
  ASSERT_NE(window->aboutWindow(), nullptr);
  EXPECT_EQ(window->aboutWindow()->findChild<QPlainTextEdit*>("Text1")->toPlainText(), AboutWindow::manualText())
      << "what was typed is lost";
  EXPECT_TRUE(boxes.seen.empty());
}

// Beside the parameter block, over the pictures; minimised, "About" brings it back.
TEST_F(WindowTest, AboutStandsOverThePicturesAndComesBackFromMinimised) {
  window->setWindowState(Qt::WindowNoState);
  window->setGeometry(window->screen()->availableGeometry());
  settle(window.get(), window->screen()->availableGeometry().size());
  click(Command::About);
  QPointer<AboutWindow> about = window->aboutWindow();
  ASSERT_TRUE(about);
  auto globalRect = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); };
  QRect params;
  for (TextField t : {field::m1,    field::m2, field::ExpM, field::q1,   field::q2,  field::ExpQ, field::Rz,
                      field::ExpRz, field::Dn, field::C1,   field::KRz3, field::Kj1, field::Kj,   field::VXn,
                      field::VYn,   field::Xn, field::Yn,   field::Xk,   field::Yk,  field::Fx,   field::Fy})
    params |= globalRect(panel().field(t));
  EXPECT_FALSE(about->frameGeometry().intersects(params)) << "the parameters stay in sight";
  EXPECT_TRUE(about->frameGeometry().intersects(globalRect(&window->picture1())));

  about->showMinimized();
  ASSERT_TRUE(waitFor([&] { return about->isMinimized(); }));
  click(Command::About);
  EXPECT_TRUE(waitFor([&] { return !about->isMinimized(); }));
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(window->aboutWindow(), about.data()) << "the same window, not a second one";
}

// ---- "Выход" ----

// The program itself ending with its last window is tested end to end in an X
// server (kalvo --test-exit); here: what is left open. The program ends with
// its main window, so the About window closes with it.
TEST_F(WindowTest, ExitClosesTheMainWindowAndTheAboutWindowWithIt) {
  auto openWindows = [] {
    int n = 0;
    for (auto* w : QApplication::topLevelWidgets())
      if (w->isVisible()) ++n;
    return n;
  };
  click(Command::About);
  QPointer<AboutWindow> about = window->aboutWindow();
  ASSERT_TRUE(about);
  startAndRun();
  click(Command::Exit);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(panel().timerOn()) << "a closed window makes no more steps";
  ASSERT_TRUE(QTest::qWaitFor([&] { return about.isNull() || !about->isVisible(); }));
  EXPECT_EQ(openWindows(), 0);
  EXPECT_TRUE(boxes.seen.empty()) << "no question on closing";
  EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(WindowTest, ClosingDuringAMessageWaitsForTheOperationToEnd) {
  bool visibleAfterClose = false;
  boxes.whileOpen = [&](QMessageBox*) {
    window->close();
    visibleAfterClose = window->isVisible();
  };
  type(field::Xn, "9");
  click(Command::Start);
  EXPECT_TRUE(visibleAfterClose) << "the start is still running its message";
  EXPECT_FALSE(window->isVisible()) << "closed once the start has ended";
}

// ---- "Очистить графики" ----

TEST_F(WindowTest, ClearGraphsClearsBothPicturesAndRedrawsTheGrids) {
  startAndRun(0.3);
  click(Command::Stop);
  const long withPoints = window->picture1().inkPixels();
  click(Command::ClearGraphs);
  const long gridOnly = window->picture1().inkPixels();
  EXPECT_GT(gridOnly, 0);
  EXPECT_LT(gridOnly, withPoints);
  EXPECT_EQ(model().GraphsCleared, 1);
}

// ---- results table on the clipboard ----

TEST_F(WindowTest, ResultsTableCopiesAsTabSeparatedText) {
  click(Command::Start);  // every guided trajectory arrives before 3 s, and the run pauses
  ASSERT_TRUE(waitFor([&] { return !panel().timerOn(); }));
  const QString table = window->tableText();
  const QStringList lines = table.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], "\t\tm1 * V\tT -- U\tT\tT + U");
  for (int r = 0; r < 5; ++r) {
    const QStringList cells = lines[r + 1].split('\t');
    ASSERT_EQ(cells.size(), 6) << r;
    EXPECT_EQ(cells[0], QStringLiteral("T%1").arg(r + 1));
    EXPECT_EQ(cells[1], shown(TextField{field::T1.n + r}));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(cells[2 + c], shown(TextField{field::IndmV1.n + 5 * c + r}));
  }
  EXPECT_GT(number(field::T1), 0) << "the line has arrived";

  // Through the context menu of a table field.
  QGuiApplication::clipboard()->clear();
  bool offered = false;
  boxes.watcher().onPopup = [&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu) return;
    for (QAction* a : menu->actions())
      if (a->text() == "Копировать таблицу") {
        offered = true;
        a->trigger();
      }
    menu->close();
  };
  QLineEdit* cell = panel().field(field::IndTmU1);
  emit cell->customContextMenuRequested(cell->rect().center());
  EXPECT_TRUE(offered);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), table);
}

}  // namespace
}  // namespace kalvo::testing

namespace kalvo::testing {
namespace {

// "Темп" in the real window, on a clock of the test's own: real time keeps T
// with the clock, a step at most either side, however loaded the machine is;
// "максимум" (with a larger "NC графики") makes many steps a tick, where
// "1 шаг / мс" makes one.
TEST_F(WindowTest, TempoRealTimeFollowsTheClockAndMaximumOutrunsTheTimer) {
  struct TestClock {
    double now = 0, perReading = 0;  // seconds; what each reading moves the clock on
  };
  auto clock = std::make_shared<TestClock>();
  double &now = clock->now, &perReading = clock->perReading;
  window.reset();
  window = std::make_unique<MainWindow>(nullptr, [clock] { return clock->now += clock->perReading; });
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // Timer1's ticks, counted as they are delivered.
  long ticks = 0;
  EventCounter tickCounter(*window->findChild<QTimer*>("Timer1"), QEvent::Timer, ticks);
  auto* tempo = window->findChild<QComboBox*>("Tempo");
  tempo->setCurrentIndex(1);
  click(Command::Start);
  ASSERT_TRUE(waitFor([&] { return ticks > 0; })) << "the first tick sets the pace's origin at 0 s";
  const double dt = model().Dt.v;
  for (int ms = 1; ms <= 1000; ++ms) {
    now = ms / 1000.0;
    ASSERT_TRUE(waitFor([&] { return model().T + dt / 2 > now; })) << "caught up with " << now << " s";
    ASSERT_LE(model().T, now + dt) << "never ahead of the clock";
  }
  EXPECT_TRUE(panel().timerOn());
  click(Command::Stop);

  tempo->setCurrentIndex(3);
  window->findChild<QCheckBox*>("pauseAtArrival")->setChecked(false);  // on past the arrival
  type(field::NCg, "100");
  // Each reading of the clock stands for the work done since the last one, a
  // hundredth of the tick's budget.
  perReading = Tempo::kTickBudget / 100;
  click(Command::Start);
  const double t0 = model().T.v;
  ticks = 0;
  ASSERT_TRUE(waitFor([&] { return ticks >= 20; }));
  click(Command::Stop);
  const double steps = (model().T.v - t0) / model().Dt.v;
  EXPECT_GT(steps, 50.0 * static_cast<double>(ticks)) << "many steps a tick, not the timer's one";
  EXPECT_TRUE(boxes.seen.empty());
}

}  // namespace
}  // namespace kalvo::testing

namespace kalvo::testing {
namespace {

// Every field says in its tooltip what it holds, in Russian, with the unit
// where the quantity has one.
TEST_F(WindowTest, EveryFieldHasItsMeaningAsATooltip) {
  for (int n : kTextFields) {
    auto* field = qobject_cast<NumberField*>(panel().field(n));
    ASSERT_NE(field, nullptr) << n;
    EXPECT_FALSE(field->meaning().isEmpty()) << "Text" << n;
    EXPECT_TRUE(field->meaning().contains(QRegularExpression("[а-яА-Я]"))) << "Text" << n;
  }
  auto* kj1 = static_cast<NumberField*>(panel().field(field::Kj1));
  QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), kj1->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(kj1, &tip);
  EXPECT_EQ(kj1->toolTip(), "Kj1 — коэффициент внутреннего вязкого трения тела 1, Н·с/м");
  QToolTip::hideText();
}

// At 1024 × 768 no number is shown cut so that it reads as another: the
// longest general form in every field keeps its sign, leading digits and
// exponent, fits the field, and stands whole in the tooltip and under the focus.
TEST_F(WindowTest, TheLongestNumbersReadRightInEveryFieldAt1024x768) {
  window->setWindowState(Qt::WindowNoState);
  window->resize(1024, 738);
  settle(window.get(), QSize(1024, 738));
  const QString longest = "-1,23456789012345E-300";
  // The fields the program writes numbers into: guide parameters, the start
  // speed split by "V0", T, the read-outs and the table.
  std::vector<int> readouts = {field::R2.n, field::K3.n, field::R4.n, field::VXn.n, field::VYn.n, field::T.n};
  for (int n = field::outX.n; n <= field::outEj1.n; ++n)
    if (n != field::X40.n) readouts.push_back(n);
  for (int n = field::T1.n; n <= field::IndTpU5.n; ++n) readouts.push_back(n);
  for (int n : readouts) {
    auto* field = static_cast<NumberField*>(panel().field(n));
    field->setText(longest);
    const QString shown = field->shownText();
    EXPECT_LE(QFontMetrics(field->shownFont()).horizontalAdvance(shown), field->textRoom()) << "Text" << n;
    EXPECT_GE(field->shownFont().pointSizeF(), 0.6 * field->font().pointSizeF()) << "Text" << n;
    EXPECT_TRUE(shown.startsWith("-1,")) << "Text" << n << " shows " << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("E-300")) << "Text" << n << " shows " << shown.toStdString();
    EXPECT_TRUE(shown == longest || shown.contains("…")) << "Text" << n << " shows " << shown.toStdString();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &tip);
    if (shown != longest) {
      EXPECT_TRUE(field->toolTip().endsWith(longest)) << "Text" << n;
    }
  }
  QToolTip::hideText();
  auto* e = static_cast<NumberField*>(panel().field(field::outE));
  e->setText("88,1538521");
  EXPECT_EQ(e->shownText(), "88,1538521") << "a text that fits is shown as it is";
  EXPECT_EQ(e->shownFont(), e->font());
}

struct ShortenCase {
  const char* name;
  const char* text;
  int room;            // in widths of the digit 0
  const char* starts;  // what the shown text begins with
  const char* ends;    // and ends with
  bool whole;          // shown as it is
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const ShortenCase& c, std::ostream* os) { *os << c.name; }

class Shorten : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(Shorten, KeepsSignIntegerPartAndExponent) {
  const auto& c = GetParam();
  const QFontMetrics fm(QApplication::font());
  const int room = fm.horizontalAdvance(QString(c.room, '0'));
  const QString text = QString::fromUtf8(c.text);
  const QString shown = NumberField::shortened(text, fm, room);
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.starts))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.ends))) << shown.toStdString();
  EXPECT_EQ(shown == text, c.whole) << shown.toStdString();
  if (!c.whole) {
    EXPECT_TRUE(shown.contains("…"));
    EXPECT_LE(fm.horizontalAdvance(shown), room);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Shorten,
    ::testing::Values(ShortenCase{"Fits", "5,72846307831203E+299", 30, "5,72846307831203E+299", "", true},
                      ShortenCase{"ExponentKept", "5,72846307831203E+299", 12, "5,72", "…E+299", false},
                      ShortenCase{"NoExponent", "-625,928839485716", 10, "-625,9", "…", false},
                      ShortenCase{"IntegerNeverCut", "123456789012345", 5, "123456789012345", "", true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo::testing
