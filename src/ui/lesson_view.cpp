/*
 * Paints the lesson's picture and turns the mouse, touch, keys and a row of controls into actions
 * on one shared experiment. The canvas and the widget around it work on the same LessonView, which
 * the widget owns and the canvas holds by reference. Buttons change nothing themselves: they send
 * a Command through the window's callback, and the window reports back through afterClick and
 * afterTick, which feed the LessonView and ask for a repaint. Each paint forms the scene anew from
 * the session's model, so a change needs only an update. The last part places this view and the
 * form in one stack and switches between them.
 */
#include "ui/lesson_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QToolButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/integration/race_end.h"
#include "core/numtext.h"
#include "ui/dialog_folder.h"
#include "ui/examples_dialog.h"
#include "ui/experiment_files.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/window_settings.h"
#include "ui_main_window.h"

namespace kalvo {

namespace {

// The packed colour keeps red in its lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
QColor toColor(Rgb c, double alpha = 1) {
  QColor q(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  q.setAlphaF(float(alpha));
  return q;
}

// The size is in pixels and at least 1, since Qt refuses a pixel size of zero. The measuring
// function given to the LessonView uses the same font, so the widths it lays out with are those
// drawn here.
QFont typeOf(double size, bool bold) {
  QFont f;
  f.setPixelSize(std::max(1, int(std::lround(size))));
  f.setBold(bold);
  return f;
}

// Qt's rasteriser misbehaves far outside the device: a point of a zoomed-in
// path stays within a wide band around the picture.
QPointF bounded(ScenePoint p) {
  constexpr double kFar = 1e5;
  return {std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)};
}

// The item's y is the middle of the text, while Qt wants the baseline. With ascent 12, descent 4
// and y 100 the baseline falls at 104, and the text spans 92 to 108.
void drawText(QPainter& painter, const SceneItem& it) {
  painter.setFont(typeOf(it.size, it.bold));
  painter.setPen(toColor(it.colour, it.alpha));
  const QFontMetricsF fm(painter.font());
  const double w = fm.horizontalAdvance(QString::fromStdString(it.text));
  // The sign of align says which part of the text stands at x. For x 100 and a width of 40 the
  // text starts at 100 (negative), 80 (zero) or 60 (positive).
  const double x = it.align < 0 ? it.x : it.align > 0 ? it.x - w : it.x - w / 2;
  painter.drawText(QPointF(x, it.y + (fm.ascent() - fm.descent()) / 2), QString::fromStdString(it.text));
}

// The scene as the session forms it: paths and dots anti-aliased at the
// device's pixels, texts in the program's sans serif.
void renderScene(QPainter& painter, const LessonScene& scene) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const LayoutBox& pic = scene.layout.picture;
  const QRectF clip(pic.left, pic.top, pic.width, pic.height);
  for (const SceneItem& it : scene.items) {
    // Saved and restored around each item, so that a clip, pen or font set for one does not carry
    // over to the next.
    painter.save();
    if (it.clip) painter.setClipRect(clip);
    switch (it.kind) {
      case SceneItem::Box:
        // A pen of width 0 would still draw a hairline in Qt, so a box without an outline needs
        // NoPen.
        painter.setPen(it.width > 0 ? QPen(toColor(it.colour, it.alpha), it.width) : Qt::NoPen);
        painter.setBrush(toColor(it.fill, it.alpha));
        painter.drawRect(QRectF(it.x, it.y, it.w, it.h));
        break;
      case SceneItem::Path: {
        // One point makes no line, and an empty list has no front() to start from. The break
        // leaves only the switch, so restore() still runs.
        if (it.points.size() < 2) break;
        QPainterPath path(bounded(it.points.front()));
        for (size_t k = 1; k < it.points.size(); ++k) path.lineTo(bounded(it.points[k]));
        QPen pen(toColor(it.colour, it.alpha), it.width, it.dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
      }
      case SceneItem::Dot: {
        painter.setPen(QPen(toColor(it.colour, it.alpha), it.width));
        painter.setBrush(toColor(it.fill, it.alpha));
        const QPointF c = bounded({it.x, it.y});
        painter.drawEllipse(c, it.r, it.r);
        if (!it.text.empty()) {
          // The label is drawn from a copy, as the scene is const: white and centred on the dot,
          // with the item's own size, weight and alpha.
          SceneItem n = it;
          n.colour = rgb(255, 255, 255);
          n.align = 0;
          drawText(painter, n);
        }
        break;
      }
      case SceneItem::Text:
        drawText(painter, it);
        break;
    }
    painter.restore();
  }
}

// The remembered slider position counts in these steps, so another number here changes what a
// stored value means. Halfway, at 50, the exponent is 0.5 and the rate is the square root of the
// slowest one: about 0.22 for 1/20.
constexpr int kPaceSteps = 100;
// The slider from 1/20 of real time (0) to real time (kPaceSteps), evenly in
// the logarithm: each step the same ratio.
double paceRate(int value) { return std::pow(Tempo::kSlowestRate, 1.0 - double(value) / kPaceSteps); }

// Looks the text up at the moment of the call and gives the Russian back when no translation is
// found. The literals passed in are marked with QT_TRANSLATE_NOOP under the same context, or
// lupdate would not collect them.
QString said(const char* russian) { return QCoreApplication::translate("kalvo", russian); }

}  // namespace

// ---- the canvas ----

LessonCanvas::LessonCanvas(LessonView& lesson, const Session& session, const QtPanel& panel, QWidget* parent)
    : QWidget(parent), m_lesson(lesson), m_session(session), m_panel(panel) {
  setObjectName(QStringLiteral("lessonCanvas"));
  // Qt then skips clearing the background before a paint, so the scene's own items have to cover
  // the whole canvas.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves arrive only while a button is down, and neither the hand cursor over a
  // point nor the pointer's place would follow.
  setMouseTracking(true);
  // Without this the touch events would not reach event(), and a pinch could not be seen.
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMinimumSize(200, 150);
  // The keys of the view (F5, Space, Ctrl +) reach it from the picture.
  setFocusPolicy(Qt::StrongFocus);
  m_lesson.setMeasure([](const std::string& text, double size, bool bold) {
    return QFontMetricsF(typeOf(size, bold)).horizontalAdvance(QString::fromStdString(text));
  });
}

bool LessonCanvas::raceOver() const { return EveryRacerArrived(m_session.model(), m_session.panel()); }

// During a drag the model stays as it was; only a ring under the pointer is added, last in the
// list and so above everything else. The new place reaches the fields on release.
LessonScene LessonCanvas::scene() const {
  LessonScene s = m_lesson.scene(m_session.model(), m_session.panel(), raceOver(), m_session.arrivalNoteShown());
  if (m_dragging != LessonView::Handle::None) {
    SceneItem ring;
    ring.kind = SceneItem::Dot;
    ring.x = m_dragAt.x();
    ring.y = m_dragAt.y();
    ring.r = s.layout.dot / 2;
    ring.fill = rgb(255, 255, 255);
    ring.alpha = 0.8;
    ring.colour = rgb(0, 0, 0);
    ring.width = 2;
    s.items.push_back(ring);
  }
  return s;
}

void LessonCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  renderScene(painter, scene());
}

// The size goes in first, because the onResized callback fits the row's type to the layout that
// follows from it.
void LessonCanvas::resizeEvent(QResizeEvent*) {
  m_lesson.setSize(width(), height());
  if (onResized) onResized();
}

void LessonCanvas::wheelEvent(QWheelEvent* event) {
  // An ordinary wheel notch is 120 units, which makes a factor of about 1.2. A notch the other way
  // gives the reciprocal, and a purely sideways turn gives 1.
  const double factor = std::pow(1.0015, event->angleDelta().y());
  m_lesson.zoomAt(factor, event->position().x(), event->position().y());
  update();
}

void LessonCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointerDown(event->position());
}

void LessonCanvas::mouseMoveEvent(QMouseEvent* event) {
  // A move event reports no button of its own, so the held state comes from buttons().
  pointerMove(event->position(), event->buttons() & Qt::LeftButton);
}

void LessonCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointerUp(event->position());
}

// A press takes either a point or the whole picture, never both. While the timer runs no point can
// be taken, so every press pans. The place of the press is kept for pointerUp to tell a click from
// a drag.
void LessonCanvas::pointerDown(QPointF at) {
  m_press = m_last = at;
  m_dragging =
      m_panel.timerOn() ? LessonView::Handle::None : m_lesson.handleAt(m_session.model(), m_press.x(), m_press.y());
  m_dragAt = m_press;
  m_panning = m_dragging == LessonView::Handle::None;
  if (m_dragging != LessonView::Handle::None) setCursor(Qt::ClosedHandCursor);
}

void LessonCanvas::pointerMove(QPointF at, bool held) {
  m_lesson.setPointer(at.x(), at.y());
  // With the light shown, even a plain move repaints, so that the scene is formed with the
  // pointer's new place.
  if (m_lesson.lightShown()) update();
  if (m_dragging != LessonView::Handle::None) {
    m_dragAt = at;
    update();
  } else if (m_panning && held) {
    // The shift is counted from the previous event, not from the press: moves from 100 to 103 to
    // 107 pan by 3 and then by 4. This relies on m_last being renewed at the end of every move.
    m_lesson.panBy(at.x() - m_last.x(), at.y() - m_last.y());
    update();
  } else {
    // The open hand promises a drag, so it shows only where pointerDown would take a point, which
    // excludes a running timer.
    const bool over =
        !m_panel.timerOn() && m_lesson.handleAt(m_session.model(), at.x(), at.y()) != LessonView::Handle::None;
    setCursor(over ? Qt::OpenHandCursor : Qt::ArrowCursor);
  }
  m_last = at;
}

void LessonCanvas::pointerUp(QPointF at) {
  // The handle is copied and the drag state cleared before onDropped, which starts a race:
  // whatever that repaints or asks must not find a drag still going on.
  const LessonView::Handle h = m_dragging;
  m_dragging = LessonView::Handle::None;
  m_panning = false;
  unsetCursor();
  update();
  // A shift below 3 pixels in all counts as a click and moves nothing: (1, 1) sums to 2 and is
  // dropped, (2, 1) sums to 3 and goes through.
  if (h == LessonView::Handle::None || (at - m_press).manhattanLength() < 3) return;
  const ViewTransform& v = m_lesson.transform();
  if (onDropped) onDropped(h, v.mx(at.x()), v.my(at.y()));
}

// Touches end here; everything else has to go on to QWidget::event, which calls the paint, mouse
// and wheel handlers.
bool LessonCanvas::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      touch(static_cast<QTouchEvent*>(event));
      return true;
    default:
      return QWidget::event(event);
  }
}

// A second finger gives up any drag of the first and pinches the view until
// every finger is up; the form's Mx stays as typed.
void LessonCanvas::touch(QTouchEvent* event) {
  // Qt sends the updates and the end of a touch only to a widget that accepted its beginning.
  event->accept();
  const QList<QEventPoint>& points = event->points();
  const bool last = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
  // A cancelled touch gives up its drag without pointerUp, so no point is moved and no race
  // starts.
  if (event->type() == QEvent::TouchCancel) {
    m_dragging = LessonView::Handle::None;
    m_panning = false;
  }
  if (points.size() >= 2) {
    m_dragging = LessonView::Handle::None;
    m_panning = false;
    // From where the two fingers were at the last event (a finger just down
    // was where it is).
    const QEventPoint &a = points[0], &b = points[1];
    // A new pinch, or another pair of fingers, starts from the present places, so its first step
    // changes nothing. Measured from a lifted finger's old place, the picture would jump.
    if (!m_pinching || m_fingers[0].first != a.id() || m_fingers[1].first != b.id())
      m_fingers = {std::pair{a.id(), a.position()}, std::pair{b.id(), b.position()}};
    m_pinching = true;
    auto scene = [](QPointF p) { return ScenePoint{p.x(), p.y()}; };
    m_lesson.pinch(scene(m_fingers[0].second), scene(m_fingers[1].second), scene(a.position()), scene(b.position()));
    m_fingers = {std::pair{a.id(), a.position()}, std::pair{b.id(), b.position()}};
    update();
  } else if (!m_pinching && points.size() == 1 && event->type() != QEvent::TouchCancel) {
    // Reached only while no second finger has been down in this touch. After a pinch the finger
    // that stays neither pans nor drops a point.
    const QPointF at = points[0].position();
    if (event->type() == QEvent::TouchBegin)
      pointerDown(at);
    else if (last)
      pointerUp(at);
    else
      pointerMove(at, true);
  }
  if (last) {
    // Cleared only when the touch ends, which keeps the last finger of a pinch from being taken
    // for a new drag.
    m_pinching = false;
    unsetCursor();
    update();
  }
}

// ---- the view ----

LessonWidget::LessonWidget(Session& session, QtPanel& panel, ExperimentFiles& files, std::function<void(Command)> click,
                           std::function<void()> back, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_panel(panel),
      m_files(files),
      m_click(std::move(click)),
      m_back(std::move(back)) {
  setObjectName(QStringLiteral("lessonView"));
  auto* column = new QVBoxLayout(this);
  // The form sets the window's least size; the lesson view makes do with it.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  // With Ignored the stack leaves this widget's size hint out of its own, so the long row does not
  // widen the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);
  // The row goes into the column before the canvas and so stands above it. Its handlers use
  // m_canvas only when they fire, by which time it is set.
  buildRow();
  m_canvas = new LessonCanvas(m_lesson, session, panel, this);
  m_canvas->onDropped = [this](LessonView::Handle h, double x, double y) { movePoint(h, x, y); };
  m_canvas->onResized = [this] { fitRowType(); };
  column->addWidget(m_canvas, 1);
  m_lesson.setTextZoom(windowSettings().value(QStringLiteral("lesson/textZoom"), 1.0).toDouble());
  // Gathers a burst of ticks and clicks into one repaint, at most about 60 a second.
  m_refresh.setSingleShot(true);
  m_refresh.setInterval(16);
  connect(&m_refresh, &QTimer::timeout, this, [this] {
    updateReplay();
    m_canvas->update();
  });
  auto shortcut = [this](const QKeySequence& key, std::function<void()> act) {
    auto* s = new QShortcut(key, this);
    // The keys work only while the focus is within this view; pressed in the form, they do not
    // land here.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, std::move(act));
  };
  shortcut(QKeySequence(Qt::Key_F5), [this] { m_click(Command::Start); });
  // Goes through the button, so the key makes the same choice between stopping and continuing.
  shortcut(QKeySequence(Qt::Key_Space), [this] { m_stop->click(); });
  shortcut(QKeySequence::ZoomIn, [this] { zoomText(kTextZoomStep); });
  // On many keyboards plus is Shift with the equals key; this lets Ctrl work there without Shift.
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomText(kTextZoomStep); });
  shortcut(QKeySequence::ZoomOut, [this] { zoomText(1 / kTextZoomStep); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomText(0); });
  // Both need the row and the canvas in place, so they come last.
  retranslate();
  syncSwitches();
}

void LessonWidget::buildRow() {
  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  auto button = [&](const char* name, std::function<void()> act) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click leaves the focus where it was, usually on the picture; only Tab moves it to a
    // button.
    b->setFocusPolicy(Qt::TabFocus);
    connect(b, &QPushButton::clicked, this, std::move(act));
    row->addWidget(b);
    return b;
  };
  m_backButton = button("lessonBack", [this] { m_back(); });
  m_start = button("lessonStart", [this] { m_click(Command::Start); });
  // The command follows the timer at the moment of the click, not the label on the button.
  m_stop = button("lessonStop", [this] { m_click(m_panel.timerOn() ? Command::Stop : Command::Continue); });
  m_step = button("lessonStep", [this] { m_click(Command::OneStep); });
  m_light = button("lessonLight", [this] { m_click(Command::Light); });
  m_newRace = button("lessonNewRace", [this] {
    // The old graphs go first; cleared after the start, the new race would be wiped with them.
    m_click(Command::ClearGraphs);
    m_click(Command::Start);
  });
  m_fit = button("lessonFit", [this] {
    m_lesson.fit();
    m_canvas->update();
  });
  // Each box and its twin in the form follow each other. Both sides compare before setting, which
  // ends the loop: a tick here ticks the form, whose signal calls syncSwitches, and that finds the
  // two equal. Index 0 of m_switches stays unused, so that the numbers match trajectoryOn.
  for (int i = 1; i <= 5; ++i) {
    auto* box = new QCheckBox(QString::number(i), this);
    box->setObjectName(QStringLiteral("lessonTrajectory%1").arg(i));
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
      if (QCheckBox* form = m_panel.checkBox(trajectoryOn(i)); form->isChecked() != on) form->setChecked(on);
    });
    connect(m_panel.checkBox(trajectoryOn(i)), &QCheckBox::toggled, this, [this] { syncSwitches(); });
    row->addWidget(box);
    m_switches[size_t(i)] = box;
  }
  m_paceLabel = new QLabel(this);
  row->addWidget(m_paceLabel);
  m_pace = new QSlider(Qt::Horizontal, this);
  m_pace->setObjectName(QStringLiteral("lessonPace"));
  m_pace->setRange(0, kPaceSteps);
  // Set before the signal is connected, so restoring the value neither switches the form's tempo
  // nor writes the setting again.
  m_pace->setValue(windowSettings().value(QStringLiteral("lesson/pace"), kPaceSteps).toInt());
  m_pace->setMinimumWidth(60);
  connect(m_pace, &QSlider::valueChanged, this, [this](int v) {
    setPaceFromSlider(v);
    windowSettings().setValue(QStringLiteral("lesson/pace"), v);
  });
  row->addWidget(m_pace, 1);
  m_replay = new QSlider(Qt::Horizontal, this);
  m_replay->setObjectName(QStringLiteral("lessonReplay"));
  m_replay->setRange(0, 1000);
  m_replay->setValue(1000);
  m_replay->setEnabled(false);
  m_replay->setMinimumWidth(60);
  connect(m_replay, &QSlider::valueChanged, this, [this](int v) {
    // While disabled the slider is moved by the program, not the user, and must not start a
    // replay.
    if (!m_replay->isEnabled()) return;
    if (v >= m_replay->maximum()) {
      m_lesson.endReplay();
    } else {
      const double from = m_lesson.recordedFrom(), until = m_lesson.recordedUntil();
      // The slider counts thousandths of the recorded time. For a record from 2 to 6 s, position
      // 250 shows the moment 3 s; the right end is the present and is handled above.
      m_lesson.replayAt(from + (until - from) * v / m_replay->maximum());
    }
    m_canvas->update();
  });
  row->addWidget(m_replay, 1);
  m_examples = new QComboBox(this);
  // The width follows the set number of characters, so a long example title does not stretch the
  // row.
  m_examples->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_examples->setMinimumContentsLength(9);
  m_examples->setObjectName(QStringLiteral("lessonExamples"));
  // The first entry is a caption without a path, worded in retranslate. Choosing it does nothing,
  // and the box returns to it after every choice.
  m_examples->addItem(QString());
  for (const ExampleEntry& e : findExamples(m_files.exampleFolders())) m_examples->addItem(e.title, e.path);
  connect(m_examples, &QComboBox::activated, this, [this](int index) {
    const QString path = m_examples->itemData(index).toString();
    if (path.isEmpty()) return;
    // Opening an example must not change the folder the user's own file dialogs start in, so it is
    // put back whether or not the example opened.
    const QString ownFolder = DialogFolder();
    if (m_files.openSetup(path)) m_click(Command::ShowTrajectories);
    RestoreDialogFolder(ownFolder);
    m_examples->setCurrentIndex(0);
  });
  row->addWidget(m_examples);
}

// Every control says in plain words what it does.
void LessonWidget::retranslate() {
  // Sets every text afresh, so it can run at any time; the constructor and each LanguageChange
  // event call it.
  m_lesson.setLanguage(currentLanguage());
  m_canvas->setAccessibleName(said(QT_TRANSLATE_NOOP("kalvo", "Урок")));
  m_backButton->setText(said(QT_TRANSLATE_NOOP("kalvo", "← Лаборатория")));
  m_backButton->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Вернуться к полной форме опыта (F11)")));
  m_start->setText(said(QT_TRANSLATE_NOOP("kalvo", "Старт")));
  m_start->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Начать забег с параметрами формы (F5)")));
  // The label depends on the timer as well as the language, so a change of language during a run
  // keeps the right word.
  m_stop->setText(m_panel.timerOn() ? said(QT_TRANSLATE_NOOP("kalvo", "Стоп"))
                                    : said(QT_TRANSLATE_NOOP("kalvo", "Дальше")));
  m_stop->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Остановить или продолжить движение (пробел)")));
  m_step->setText(said(QT_TRANSLATE_NOOP("kalvo", "Шаг")));
  m_step->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Сделать один шаг решения")));
  m_light->setText(said(QT_TRANSLATE_NOOP("kalvo", "Свет")));
  m_light->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Опыт со светом: два луча через двадцать слоёв")));
  m_newRace->setText(said(QT_TRANSLATE_NOOP("kalvo", "Новый забег")));
  m_newRace->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Стереть прежние забеги и начать заново")));
  m_fit->setText(said(QT_TRANSLATE_NOOP("kalvo", "Вписать")));
  m_fit->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Вписать старт, финиш и направляющие в рисунок")));
  // The literals are only marked here and translated in the loop. The empty first entry lets the
  // index equal the trajectory's number.
  const char* names[6] = {"",
                          QT_TRANSLATE_NOOP("kalvo", "прямая"),
                          QT_TRANSLATE_NOOP("kalvo", "циклоида"),
                          QT_TRANSLATE_NOOP("kalvo", "парабола"),
                          QT_TRANSLATE_NOOP("kalvo", "дуга"),
                          QT_TRANSLATE_NOOP("kalvo", "свободное тело")};
  for (int i = 1; i <= 5; ++i)
    m_switches[size_t(i)]->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Участвует в забеге: ")) + said(names[i]));
  m_paceLabel->setText(said(QT_TRANSLATE_NOOP("kalvo", "Темп")));
  m_pace->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Темп: от 1/20 до реального времени")));
  m_replay->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Повтор: где были тела в это мгновение")));
  m_examples->setItemText(0, said(QT_TRANSLATE_NOOP("kalvo", "Примеры…")));
  m_examples->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Открыть пример опыта")));
}

void LessonWidget::beforeQuestion() {
  if (!isVisible()) return;
  m_lesson.lightTraced(m_session.model(), m_session.panel());
  // Painted at once: an update would wait for the event loop, and the question could appear before
  // the latest rays.
  m_canvas->repaint();
}

// Shown before any start: the form's set-up as a preview would draw it.
void LessonWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only an empty lesson gets the preview, so coming back to this view keeps the race already in
  // it.
  if (m_lesson.empty()) m_lesson.previewFrom(m_panel);
  fitRowType();
}

void LessonWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Carries the form's state to the row. The form's boxes are the ones that count; those here only
// mirror them.
void LessonWidget::syncSwitches() {
  for (int i = 1; i <= 5; ++i) {
    const bool on = m_panel.checkBox(trajectoryOn(i))->isChecked();
    if (m_switches[size_t(i)]->isChecked() != on) m_switches[size_t(i)]->setChecked(on);
  }
}

// The slider runs the pace "реальное время" at its part of wall time.
void LessonWidget::setPaceFromSlider(int value) {
  // The pace box belongs to the form, so it is sought by name through the whole window; when it is
  // not found, only the rate is set.
  auto* tempo = window()->findChild<QComboBox*>(QStringLiteral("Tempo"));
  if (tempo && tempo->currentIndex() != int(Tempo::Pace::RealTime)) tempo->setCurrentIndex(int(Tempo::Pace::RealTime));
  m_session.setRealTimeRate(paceRate(value));
}

// The row's type grows with the picture's, for the back row too.
void LessonWidget::fitRowType() {
  QFont f = font();
  // The width caps the type so that the row still fits: at 1024 pixels the cap is 13, at 2048 it
  // is 26. A layout type of 40 asks for 32 and gets the cap in both cases. The widget's own font
  // size is the floor.
  const double size = std::min(0.8 * m_lesson.layout().type, 13.0 * width() / 1024);
  f.setPixelSize(std::max(QFontInfo(QWidget::font()).pixelSize(), int(std::lround(size))));
  // The search goes down the whole tree, so the parent test keeps it to the row's own controls.
  // The canvas is left out, as its texts carry their own sizes.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != m_canvas && w->parentWidget() == this) w->setFont(f);
}

void LessonWidget::zoomText(double factor) {
  // A factor of 0 stands for a return to the normal size. What is stored is read back from the
  // LessonView, so the setting holds the zoom really in use.
  m_lesson.setTextZoom(factor == 0 ? 1 : m_lesson.textZoom() * factor);
  windowSettings().setValue(QStringLiteral("lesson/textZoom"), m_lesson.textZoom());
  fitRowType();
  m_canvas->update();
}

void LessonWidget::afterClick(Command c) {
  m_lesson.afterClick(c, m_session.model(), m_session.panel());
  // A refused start leaves the timer off and the pace alone. While this view is hidden the form's
  // own choice of tempo stands, so the slider must not override it.
  if (c == Command::Start && m_panel.timerOn() && isVisible()) setPaceFromSlider(m_pace->value());
  m_stop->setText(m_panel.timerOn() ? said(QT_TRANSLATE_NOOP("kalvo", "Стоп"))
                                    : said(QT_TRANSLATE_NOOP("kalvo", "Дальше")));
  refresh();
}

void LessonWidget::afterTick() {
  // Every tick is recorded, though several may share one repaint; the replay thus has more moments
  // than were drawn.
  m_lesson.record(m_session.model(), m_session.panel());
  // A run can end by itself on a tick, with no click to change the label.
  if (!m_panel.timerOn()) m_stop->setText(said(QT_TRANSLATE_NOOP("kalvo", "Дальше")));
  refresh();
}

void LessonWidget::refresh() {
  // A timer already running is left alone. Started again at each tick, it would never fire while
  // ticks come faster than its interval.
  if (!m_refresh.isActive()) m_refresh.start();
}

// Replay while the run stands still; a running race shows the present.
void LessonWidget::updateReplay() {
  // Two samples are the least that span a stretch of time to slide over.
  const bool still = !m_panel.timerOn() && m_lesson.keptSamples() > 1;
  // Acts only when the state changes, so a repaint during a replay leaves the slider where the
  // user put it.
  if (still == m_replay->isEnabled()) return;
  m_replay->setEnabled(still);
  if (!still) {
    m_lesson.endReplay();
    m_replay->blockSignals(true);
    m_replay->setValue(m_replay->maximum());
    m_replay->blockSignals(false);
  }
}

// The fields follow the dragged point and a race starts from it; a start that
// refuses the geometry has said why, and the point goes back where it was.
void LessonWidget::movePoint(LessonView::Handle handle, double x, double y) {
  MovePointAndStart(m_panel, handle, x, y, [this] { m_click(Command::Start); });
  m_panel.flushTexts();
  m_canvas->update();
}

// ---- the window's hook ----

// The form and the lesson view share the window's central place; the form is
// the default at the first start, the choice remembered.
void MainWindow::setUpLessonView() {
  m_stack = new QStackedWidget(this);
  m_stack->setObjectName(QStringLiteral("viewStack"));
  // The form becomes page 0 of the stack, and showLesson finds it by that number. It is taken out
  // first, because setting a new central widget would delete the old one.
  m_stack->addWidget(takeCentralWidget());
  m_lesson = new LessonWidget(
      m_session, *m_panel, *m_files, [this](Command c) { onButton(static_cast<int>(c)); },
      [this] { showLesson(false); }, m_stack);
  m_stack->addWidget(m_lesson);
  // Under both views the light run's question, asked there and not in a box.
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_stack, 1);
  auto* question = new QuestionBar(*m_panel, central);
  column->addWidget(question);
  setCentralWidget(central);
  auto* lessonButton = new QPushButton(this);
  lessonButton->setObjectName(QStringLiteral("lessonButton"));
  m_ui->buttonGrid->addWidget(lessonButton, 2, 0, 1, 3);
  connect(lessonButton, &QPushButton::clicked, this, [this] { showLesson(true); });
  auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
  connect(f11, &QShortcut::activated, this, [this] {
    const bool on = !lessonShown();
    showLesson(on);
    // Only the full-screen bit changes, so a maximised window is maximised again afterwards. The
    // buttons switch the view without touching this state.
    setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
  });
  m_panel->askInstead = [this, question](const Message& m) -> std::optional<bool> {
    // Empty means that the question is not answered here; only the light run's question goes to
    // the bar.
    if (m.id != MessageId::ContinueMotion) return std::nullopt;
    // The light run's read-outs carry its labels from the first layer on.
    if (!m_lightLabels) showLightLabels(true);
    // The rays so far have to be painted before the bar starts waiting for an answer.
    m_lesson->beforeQuestion();
    return question->ask(m);
  };
  retranslateLessonButton();
  if (rememberedLessonShown()) showLesson(true);
}

// Finds the button by its name, so setUpLessonView must have created it before the first call.
void MainWindow::retranslateLessonButton() {
  auto* b = findChild<QPushButton*>(QStringLiteral("lessonButton"));
  b->setText(said(QT_TRANSLATE_NOOP("kalvo", "Урок")));
  b->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Урок: большой рисунок забега и табло финиша для класса (F11)")));
}

// Answers false as long as the stack has not been built.
bool MainWindow::lessonShown() const { return m_stack && m_stack->currentWidget() == m_lesson; }

void MainWindow::showLesson(bool on) {
  m_stack->setCurrentWidget(on ? static_cast<QWidget*>(m_lesson) : m_stack->widget(0));
  rememberLessonShown(on);
  // The view's shortcuts need the focus inside it, so the picture takes it at once and F5 and the
  // space bar work without a click.
  if (on) m_lesson->canvas().setFocus();
}

}  // namespace kalvo
