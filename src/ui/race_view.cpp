// The main window as a class watches a race: the bodies as dots, the pause when
// all of them have arrived, numbers and legends over the pictures, and the
// controls that explain themselves.
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "core/integration/picture_notes.h"
#include "core/setup/window_load.h"
#include "session/layout_rules.h"
#include "session/light_labels.h"
#include "ui/control_tips.h"
#include "ui/experiment_files.h"
#include "ui/main_window.h"
#include "ui/picture_widget.h"
#include "ui/language.h"
#include "ui/lesson_view.h"
#include "ui/window_settings.h"
#include "ui_main_window.h"

namespace kalvo {

namespace {

constexpr const char* kTitle = "Kalvo1";
const QColor kNoteInk(70, 70, 70);

// Qt presses a button on its key with an animated click: the click itself comes
// a tenth of a second later. A click on another button in between would run
// first (Ctrl+L, then "Свет" at once: the light run drawn, then wiped by the
// late clear). Here the key clicks at once; the button is still seen pressed
// for a moment.
class ClickAtOnceOnKey : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
      return false;
    if (!button->isEnabled()) return true;
    QPointer<QPushButton> shown(button);
    button->click();
    if (shown) {
      shown->setDown(true);
      QTimer::singleShot(kShownPressedMs, shown, [shown] { shown->setDown(false); });
    }
    return true;
  }

 private:
  static constexpr int kShownPressedMs = 100;
};

QColor toColor(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A text on a pale ground, so that it reads over the curves; none where it
// would cover one of the points to keep free (the race's start and end).
void noteText(QPainter& painter, const QRectF& box, const QString& text, int align,
              const std::vector<QPointF>& keepFree = {}) {
  const QRectF r = painter.boundingRect(box, align, text);
  const QRectF clearance = r.adjusted(-8, -8, 8, 8);
  if (std::any_of(keepFree.begin(), keepFree.end(), [&](const QPointF& p) { return clearance.contains(p); })) return;
  painter.fillRect(r.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 190));
  painter.setPen(kNoteInk);
  painter.drawText(box, align, text);
}

void setNoteFont(QPainter& painter, const PictureMap& map) {
  QFont font = painter.font();
  font.setPixelSize(std::max(9, static_cast<int>(std::lround(11 * map.zoom))));
  painter.setFont(font);
}

// Numbers at the grid lines: the abscissas along the bottom edge, the ordinates
// along the left edge, the units in the corners.
void drawAxisNumbers(QPainter& painter, const PictureMap& map, const std::vector<AxisNumber>& across,
                     const std::vector<AxisNumber>& up, const QString& unitAcross, const QString& unitUp,
                     const std::vector<QPointF>& keepFree = {}) {
  if (across.empty() && up.empty()) return;
  setNoteFont(painter, map);
  const double line = painter.fontMetrics().height();
  const double w = map.size.width(), h = map.size.height(), pad = 2 * map.zoom;
  for (const AxisNumber& n : across) {
    const double x = map.toPixel(n.at, map.scale.bottom).x();
    noteText(painter, QRectF(x - 40 * map.zoom, h - line - pad, 80 * map.zoom, line), QString::fromStdString(n.text),
             Qt::AlignHCenter | Qt::AlignBottom, keepFree);
  }
  for (const AxisNumber& n : up) {
    const double y = map.toPixel(map.scale.left, n.at).y();
    noteText(painter, QRectF(pad, y - line / 2, w / 3, line), QString::fromStdString(n.text),
             Qt::AlignLeft | Qt::AlignVCenter, keepFree);
  }
  noteText(painter, QRectF(0, h - 2 * line - pad, w - pad, line), unitAcross, Qt::AlignRight | Qt::AlignBottom,
           keepFree);
  noteText(painter, QRectF(pad, pad, w / 3, line), unitUp, Qt::AlignLeft | Qt::AlignTop, keepFree);
}

QSizeF legendSize(QPainter& painter, const std::vector<LegendEntry>& entries, double swatch) {
  double width = 0;
  for (const auto& e : entries)
    width = std::max<double>(
        width, painter.fontMetrics().horizontalAdvance(translatedCoreText(QString::fromStdString(e.name))));
  return {width + swatch * 1.6 + 8, static_cast<double>(entries.size()) * painter.fontMetrics().height() + 6.0};
}

// The legend in the first corner where it covers none of the points to keep
// free (the race's start and end); the upper right one if every corner would.
void drawLegend(QPainter& painter, const PictureMap& map, const std::vector<LegendEntry>& entries,
                const std::vector<QPointF>& keepFree) {
  if (entries.empty()) return;
  setNoteFont(painter, map);
  const double swatch = 14 * map.zoom, line = painter.fontMetrics().height();
  const QSizeF size = legendSize(painter, entries, swatch);
  std::vector<std::pair<double, double>> points;
  for (const QPointF& p : keepFree) points.emplace_back(p.x(), p.y());
  const LayoutBox placed =
      placeLegend(map.size.width(), map.size.height(), map.zoom, size.width(), size.height(), points);
  const QRectF box(placed.left, placed.top, placed.width, placed.height);
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.setBrush(QColor(255, 255, 255, 220));
  painter.drawRect(box);
  double y = box.top() + 3;
  for (const auto& e : entries) {
    QColor ink = toColor(e.colour);
    if (e.second) ink = QColor((ink.red() + 255) / 2, (ink.green() + 255) / 2, (ink.blue() + 255) / 2);
    painter.setPen(QPen(ink, std::max(2.0, 3 * map.zoom), e.second ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(box.left() + 4, y + line / 2), QPointF(box.left() + 4 + swatch, y + line / 2));
    painter.setPen(kNoteInk);
    painter.drawText(QRectF(box.left() + 4 + swatch * 1.6, y, box.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     translatedCoreText(QString::fromStdString(e.name)));
    y += line;
  }
}

// The pause at the arrival said where the class looks: over the race, at the
// bottom of the view, above the numbers of the grid.
void drawArrivalNote(QPainter& painter, const PictureMap& map, const QString& note) {
  QFont font = painter.font();
  font.setPixelSize(std::max(12, static_cast<int>(std::lround(15 * map.zoom))));
  font.setBold(true);
  painter.setFont(font);
  const double line = painter.fontMetrics().height();
  noteText(painter, QRectF(0, map.size.height() - 3 * line, map.size.width(), line), note,
           Qt::AlignHCenter | Qt::AlignVCenter);
}

// The notes the session forms over a picture, drawn in the window's language:
// the arrival note, the numbers of the grid and the legend, none of them over
// the race's start and end.
void drawOverlay(QPainter& painter, const PictureMap& map, const Session::Overlay& o) {
  if (o.empty()) return;
  if (o.arrivalNote) drawArrivalNote(painter, map, translatedCoreText(QString::fromUtf8(Session::kArrivalNote)));
  std::vector<QPointF> keepFree;
  for (const auto& [x, y] : o.keepFree) keepFree.push_back(map.toPixel(x, y));
  drawAxisNumbers(painter, map, o.across, o.up, translatedCoreText(QString::fromStdString(o.unitAcross)),
                  translatedCoreText(QString::fromStdString(o.unitUp)), keepFree);
  drawLegend(painter, map, o.legend, keepFree);
}

}  // namespace

void MainWindow::setUpRaceView() {
  rememberChoices(*this, *m_ui->Tempo, *m_ui->pauseAtArrival);
  m_session.setPauseAtArrival(m_ui->pauseAtArrival->isChecked());
  connect(m_ui->pauseAtArrival, &QCheckBox::toggled, this, [this](bool on) { m_session.setPauseAtArrival(on); });
  connect(m_files, &ExperimentFiles::setupChanged, this, &MainWindow::showSetupName);
  setWindowTitle(QString::fromLatin1(kTitle));
  setUpControlTips();

  picture1().setOverlay(
      [this](QPainter& painter, const PictureMap& map, bool) { drawOverlay(painter, map, m_session.viewOverlay()); });
  // On the screen the fixed labels around the oscillogram give its
  // centimetres; the numbers in seconds and units stand inside.
  picture2().setOverlay([this](QPainter& painter, const PictureMap& map, bool) {
    drawOverlay(painter, map, m_session.oscillogramOverlay());
  });
}

QString MainWindow::arrivalNote() const {
  return m_session.arrivalNoteShown() ? translatedCoreText(QString::fromUtf8(Session::kArrivalNote)) : QString();
}

// The run stands still at the arrival of the last body; "Продолжить" goes on.
void MainWindow::pauseAtArrival() {
  m_panel->flushTexts();
  picture1().update();
}

// The energies and graphs of the run beside the form, which stays as it is.
void MainWindow::openEnergies() {
  if (!m_energy) m_energy = new EnergyWindow(m_session, this);
  m_energy->show();
  m_energy->raise();
  m_energy->activateWindow();
}

// What a click changed over the pictures, as the session says.
void MainWindow::afterOperation(int button) {
  if (m_session.lightLabels() != m_lightLabels) showLightLabels(m_session.lightLabels());
  if (m_lesson) m_lesson->afterClick(Command{button});
  showBodies();
  if (m_energy) m_energy->refresh();
  picture1().update();
  picture2().update();
}

// After "Свет" the read-out labels say what the rays wrote; a start or a
// preview of the mechanics puts the window's own labels back.
void MainWindow::showLightLabels(bool light) {
  m_lightLabels = light;
  for (const LightLabel& l : kLightLabels) {
    auto* label = findChild<QLabel*>(QStringLiteral("LabelText%1").arg(l.field.n));
    if (!label) continue;
    if (!label->property("mechanicsText").isValid()) label->setProperty("mechanicsText", label->text());
    label->setText(light ? translatedCoreText(QString::fromUtf8(l.label))
                         : label->property("mechanicsText").toString());
    label->setToolTip(light ? translatedCoreText(QString::fromUtf8(kLightTipPrefix)) +
                                  translatedCoreText(QString::fromUtf8(l.meaning))
                            : QString());
  }
}

void MainWindow::showBodies() {
  std::vector<PictureWidget::Marker> dots;
  for (const Session::Body& b : m_session.bodies()) dots.push_back({b.x, b.y, b.colour});
  const auto& shown = picture1().markers();
  const bool same = shown.size() == dots.size() &&
                    std::equal(dots.begin(), dots.end(), shown.begin(), [](const auto& a, const auto& b) {
                      return a.x == b.x && a.y == b.y && a.colour == b.colour;
                    });
  if (!same) picture1().setMarkers(std::move(dots));
}

// Every field and switch as the window opens; the pictures and the run's data
// stay for comparison.
void MainWindow::newSetup() {
  m_panel->setTimer(false);
  WriteDefaultTexts(*m_panel);
  SelectDefaultSwitches(*m_panel);
  m_files->forgetSetupNames();
  setWindowTitle(QString::fromLatin1(kTitle));
}

void MainWindow::showSetupName(const QString& path) {
  setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" — ") + QFileInfo(path).completeBaseName());
}

// Tooltips and keys; Enter presses the button that has the focus.
void MainWindow::setUpControlTips() {
  for (const ControlTip& t : kControlTips) {
    auto* w = findChild<QWidget*>(QLatin1String(t.name));
    if (!w) throw MissingControls(std::string("Kalvo: the window lacks the control ") + t.name);
    w->setToolTip(tipWithKey(t));
    if (auto* button = qobject_cast<QPushButton*>(w); button && *t.key)
      button->setShortcut(QKeySequence(QString::fromLatin1(t.key)));
  }
  // Once, though a change of language comes here again.
  if (findChild<QObject*>(QStringLiteral("clickAtOnceOnKey"), Qt::FindDirectChildrenOnly)) return;
  auto* atOnce = new ClickAtOnceOnKey(this);
  atOnce->setObjectName(QStringLiteral("clickAtOnceOnKey"));
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(true);
    b->installEventFilter(atOnce);
  }
}

// Tab goes through the form as it is read: the left part row by row, left to
// right, then the column of the trajectory view.
void MainWindow::orderTabsByReading() {
  QWidget* form = m_scroll->widget();
  const int rightEdge = m_ui->rightPanel->mapTo(form, QPoint()).x();
  struct Stop {
    QWidget* w;
    int column, row;
    QPoint at;
  };
  std::vector<Stop> stops;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(form) || qobject_cast<QScrollArea*>(w)) continue;
    const QPoint at = w->mapTo(form, QPoint(0, w->height() / 2));
    stops.push_back({w, at.x() >= rightEdge ? 1 : 0, 0, at});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.at.y() < b.at.y(); });
  // Widgets whose middles lie within a few pixels of a row's first one share its row.
  int row = 0, rowY = stops.empty() ? 0 : stops.front().at.y();
  for (Stop& s : stops) {
    if (s.at.y() - rowY > 6) {
      ++row;
      rowY = s.at.y();
    }
    s.row = row;
  }
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    if (a.column != b.column) return a.column < b.column;
    if (a.row != b.row) return a.row < b.row;
    return a.at.x() < b.at.x();
  });
  for (size_t k = 0; k + 1 < stops.size(); ++k) setTabOrder(stops[k].w, stops[k + 1].w);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_tabsOrdered) return;
  m_tabsOrdered = true;
  orderTabsByReading();
}

}  // namespace kalvo
