// The main window as a class watches a race: the bodies as dots, the pause when
// all of them have arrived, numbers and legends over the pictures, and the
// controls that explain themselves.
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <vector>

#include "core/fault.h"
#include "core/integration/picture_notes.h"
#include "core/integration/race_end.h"
#include "core/integration/plots.h"
#include "core/setup/window_load.h"
#include "core/taking_part.h"
#include "ui/control_tips.h"
#include "ui/experiment_files.h"
#include "ui/main_window.h"
#include "ui/picture_widget.h"
#include "ui/language.h"
#include "ui/window_settings.h"
#include "ui_main_window.h"

namespace kalvo {

namespace {

constexpr const char* kArrivalNote = QT_TRANSLATE_NOOP("kalvo", "Все тела пришли");
constexpr const char* kTitle = "Kalvo1";
const QColor kNoteInk(70, 70, 70);

QColor toColor(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// What the light run writes into the read-outs, ray 1 on the left of each
// pair, ray 2 on the right: short labels that fit where "Fm", "Lmax" stand,
// the whole meaning in their tooltips.
struct LightLabel {
  int field;
  const char* label;
  const char* meaning;
};
constexpr LightLabel kLightLabels[] = {
    {34, QT_TRANSLATE_NOOP("kalvo", "гр.1"), QT_TRANSLATE_NOOP("kalvo", "номер границы, которой достиг луч 1")},
    {44, QT_TRANSLATE_NOOP("kalvo", "гр.2"), QT_TRANSLATE_NOOP("kalvo", "номер границы, которой достиг луч 2")},
    {35, QT_TRANSLATE_NOOP("kalvo", "X1, м"), QT_TRANSLATE_NOOP("kalvo", "абсцисса луча 1 на этой границе, м")},
    {45, QT_TRANSLATE_NOOP("kalvo", "X2, м"), QT_TRANSLATE_NOOP("kalvo", "абсцисса луча 2 на его границе, м")},
    {36, QT_TRANSLATE_NOOP("kalvo", "угол1"), QT_TRANSLATE_NOOP("kalvo", "угол луча 1 с вертикалью, градусы")},
    {46, QT_TRANSLATE_NOOP("kalvo", "угол2"), QT_TRANSLATE_NOOP("kalvo", "угол луча 2 с вертикалью, градусы")},
    {37, "sin1", QT_TRANSLATE_NOOP("kalvo", "синус угла луча 1")},
    {47, "sin2", QT_TRANSLATE_NOOP("kalvo", "синус угла луча 2")},
    {38, "V1", QT_TRANSLATE_NOOP("kalvo", "скорость света на последнем участке луча 1, м/с")},
    {48, "V2", QT_TRANSLATE_NOOP("kalvo", "скорость света на последнем участке луча 2, м/с")},
    {39, QT_TRANSLATE_NOOP("kalvo", "t1, с"),
     QT_TRANSLATE_NOOP("kalvo", "время света по лучу 1 от начальной точки, с")},
    {49, QT_TRANSLATE_NOOP("kalvo", "t2, с"),
     QT_TRANSLATE_NOOP("kalvo", "время света по лучу 2 от начальной точки, с")},
};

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
  return {width + swatch * 1.6 + 8, entries.size() * painter.fontMetrics().height() + 6.0};
}

// The legend in the first corner where it covers none of the points to keep
// free (the race's start and end); the upper right one if every corner would.
void drawLegend(QPainter& painter, const PictureMap& map, const std::vector<LegendEntry>& entries,
                const std::vector<QPointF>& keepFree) {
  if (entries.empty()) return;
  setNoteFont(painter, map);
  const double swatch = 14 * map.zoom, line = painter.fontMetrics().height(), margin = 20 * map.zoom;
  const QSizeF size = legendSize(painter, entries, swatch);
  const double w = map.size.width(), h = map.size.height();
  const QPointF corners[] = {{w - size.width() - margin, margin},
                             {w - size.width() - margin, h - size.height() - 2 * margin},
                             {2 * margin, h - size.height() - 2 * margin},
                             {2 * margin, margin}};
  QRectF box(corners[0], size);
  for (const QPointF& c : corners) {
    const QRectF r(c, size);
    const QRectF clearance = r.adjusted(-12 * map.zoom, -12 * map.zoom, 12 * map.zoom, 12 * map.zoom);
    if (std::none_of(keepFree.begin(), keepFree.end(), [&](const QPointF& p) { return clearance.contains(p); })) {
      box = r;
      break;
    }
  }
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

}  // namespace

void MainWindow::setUpRaceView() {
  rememberChoices(*this, *m_ui->Tempo, *m_ui->pauseAtArrival);
  connect(m_files, &ExperimentFiles::setupChanged, this, &MainWindow::showSetupName);
  setWindowTitle(QString::fromLatin1(kTitle));
  setUpControlTips();

  const NumberFormat fmt = m_panel->numberFormat();
  picture1().setOverlay([this, fmt](QPainter& painter, const PictureMap& map, bool) {
    if (m_shown.light) {
      drawAxisNumbers(painter, map, LightAxisNumbers(fmt), LightAxisNumbers(fmt),
                      QCoreApplication::translate("kalvo", "X, м"), QCoreApplication::translate("kalvo", "Y, м"));
      return;
    }
    if (!m_shown.view) return;
    if (!m_arrivalNote.isEmpty())
      drawArrivalNote(painter, map, QCoreApplication::translate("kalvo", m_arrivalNote.toUtf8().constData()));
    const double toCm = m_model.MxInv.v;
    const std::vector<QPointF> ends = {map.toPixel(m_model.Xn.v * toCm, m_model.Yn.v * toCm),
                                       map.toPixel(m_model.Xk.v * toCm, m_model.Yk.v * toCm)};
    const auto numbers = ViewAxisNumbers(m_model, fmt);
    drawAxisNumbers(painter, map, numbers, numbers, QCoreApplication::translate("kalvo", "X, м"),
                    QCoreApplication::translate("kalvo", "Y, м"), ends);
    drawLegend(painter, map, ViewLegend(*m_panel), ends);
  });
  // On the screen the fixed labels around the oscillogram give its
  // centimetres; the numbers in seconds and units stand inside.
  picture2().setOverlay([this, fmt](QPainter& painter, const PictureMap& map, bool) {
    if (!m_shown.view && !m_shown.light) return;
    drawAxisNumbers(painter, map, OscTimeNumbers(m_model, fmt), OscValueNumbers(m_model, fmt),
                    QCoreApplication::translate("kalvo", "T, с"),
                    translatedCoreText(QString::fromStdString(OscValueUnit(*m_panel))));
    if (m_shown.race) drawLegend(painter, map, OscLegend(m_model, *m_panel), {});
  });
}

bool MainWindow::pausesAtArrival() const { return m_ui->pauseAtArrival->isChecked() && !m_arrivalPaused; }

bool MainWindow::arrivalPauseDue() const { return pausesAtArrival() && EveryRacerArrived(m_model, *m_panel); }

QString MainWindow::arrivalNote() const { return m_arrivalNote; }

// The run stands still at the arrival of the last body; "Продолжить" goes on.
void MainWindow::pauseAtArrival() {
  m_panel->setTimer(false);
  m_arrivalPaused = true;
  m_panel->flushTexts();
  m_arrivalNote = QString::fromUtf8(kArrivalNote);
  picture1().update();
}

// What a click changes in the race view: a start brings the new bodies (the
// panel's notice has marked them), a clearing, a preview or the light run
// takes them away.
void MainWindow::afterOperation(int button) {
  m_shown.afterClick(button);
  if (button == 1 || button == 7 || button == 11) showLightLabels(button == 11);
  if (m_panel->timerOn() || button == 1 || button == 5) m_arrivalNote.clear();
  showBodies();
  picture1().update();
  picture2().update();
}

// After "Свет" the read-out labels say what the rays wrote; a start or a
// preview of the mechanics puts the window's own labels back.
void MainWindow::showLightLabels(bool light) {
  for (const LightLabel& l : kLightLabels) {
    auto* label = findChild<QLabel*>(QStringLiteral("LabelText%1").arg(l.field));
    if (!label) continue;
    if (!label->property("mechanicsText").isValid()) label->setProperty("mechanicsText", label->text());
    label->setText(light ? QCoreApplication::translate("kalvo", l.label) : label->property("mechanicsText").toString());
    label->setToolTip(light ? QCoreApplication::translate("kalvo", "Свет: ") +
                                  QCoreApplication::translate("kalvo", l.meaning)
                            : QString());
  }
}

void MainWindow::showBodies() {
  std::vector<PictureWidget::Marker> dots;
  if (m_shown.race) {
    const double toCm = m_model.MxInv.v;
    for (int i = 1; i <= 5; ++i) {
      if (!TakesPart(m_model, *m_panel, i)) continue;
      Rgb colour;
      try {
        colour = ViewColour(*m_panel, i);
      } catch (const Fault&) {
        colour = OscillogramColour(i);  // "Цвет5" is the plot's to report
      }
      dots.push_back({X(m_model.Sv, i).v * toCm, Y(m_model.Sv, i).v * toCm, colour});
    }
  }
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
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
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
