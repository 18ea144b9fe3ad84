/*
 * Copies a chart's legend into list rows, each with an icon drawn in the curve's pen and the
 * marker's label. The rows do not follow the chart, so showLegendOf() must be called again once
 * the chart is replaced or its curves are renamed. A language change renews only the tooltip.
 */
#include "ui/study_legend.h"

#include <QCoreApplication>
#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QXYSeries>

namespace kalvo {

namespace {

// Keeps the pen's colour and dashes but sets the width to 2, so that rows look alike.
QIcon lineIcon(const QPen& seriesPen) {
  QPixmap pixmap(28, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QPen pen = seriesPen;
  pen.setWidthF(2);
  painter.setPen(pen);
  painter.drawLine(1, 6, 27, 6);
  return QIcon(pixmap);
}

}  // namespace

StudyLegend::StudyLegend(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("chartLegend"));
  setIconSize(QSize(28, 12));
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setTexts();
}

void StudyLegend::setTexts() {
  setToolTip(
      QCoreApplication::translate("kalvo", "Кривые рисунка: цвет — траектория, штрихи — значение второго параметра"));
}

void StudyLegend::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setTexts();
  QListWidget::changeEvent(event);
}

void StudyLegend::showLegendOf(QChart* chart) {
  clear();
  for (QLegendMarker* m : chart->legend()->markers()) {
    if (!m->isVisible()) continue;
    auto* xy = qobject_cast<QXYSeries*>(m->series());
    QPen pen = xy ? xy->pen() : QPen(m->brush().color());
    // A single-point series without a line would give an empty icon, so a solid pen in its colour
    // stands in.
    if (xy && xy->count() == 1 && xy->pen().style() == Qt::NoPen) pen = QPen(xy->color());
    addItem(new QListWidgetItem(lineIcon(pen), m->label()));
  }
  // Hidden only after the loop has read which markers are visible.
  chart->legend()->setVisible(false);
  // As wide as the longest name, so that none is cut.
  setFixedWidth(sizeHintForColumn(0) + frameWidth() * 2 + 8 + (count() ? 0 : 60));
}

}  // namespace kalvo
