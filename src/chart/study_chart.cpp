#include "chart/study_chart.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QChartView>
#include <QFileInfo>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/saved_bytes.h"
#include "core/integration/plots.h"

namespace kalvo {

namespace {

// The families of curves of a second swept field differ by their dash pattern.
constexpr Qt::PenStyle kFamilyStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
constexpr double kLineWidth = 2;

QPen curvePen(const ChartCurve& c) {
  QPen pen(trajectoryColor(c.trajectory), kLineWidth);
  pen.setStyle(kFamilyStyles[c.family % std::size(kFamilyStyles)]);
  return pen;
}

// The runs of consecutive values of a curve; a gap ends a run.
std::vector<QList<QPointF>> runsOf(const ChartData& d, const ChartCurve& c) {
  std::vector<QList<QPointF>> runs(1);
  for (size_t i = 0; i < d.x.size(); ++i) {
    if (c.y[i])
      runs.back().append(QPointF(d.x[i], *c.y[i]));
    else if (!runs.back().isEmpty())
      runs.emplace_back();
  }
  if (runs.size() > 1 && runs.back().isEmpty()) runs.pop_back();
  return runs;
}

// A run of one point has no line to draw: it is a dot of the line's colour.
QXYSeries* seriesOf(const QList<QPointF>& run, const QPen& pen) {
  if (run.size() == 1) {
    auto* dot = new QScatterSeries;
    dot->setMarkerSize(3 * kLineWidth + 2);
    dot->setColor(pen.color());
    dot->setBorderColor(pen.color());
    dot->append(run);
    return dot;
  }
  auto* line = new QLineSeries;
  line->setPen(pen);
  line->append(run);
  return line;
}

struct Range {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  AxisExtent widened() const {
    if (lo > hi) return {0, 1};
    if (hi - lo > 1e-9 * std::max(std::abs(lo), std::abs(hi))) return {lo, hi};
    const double c = lo + (hi - lo) / 2;
    const double d = c == 0 ? 1 : std::abs(c) * 0.05;
    return {c - d, c + d};
  }
};

// Labels with as many digits as it takes for neighbouring ticks to differ, six at
// least: Qt's round ticks step by one digit (1, 2 or 5 times a power of ten).
QString labelFormat(const QValueAxis& axis) {
  const double step = (axis.max() - axis.min()) / std::max(1, axis.tickCount() - 1);
  const double top = std::max(std::abs(axis.min()), std::abs(axis.max()));
  const double digits = std::floor(std::log10(top)) - std::floor(std::log10(step)) + 1;
  const int shown = std::isfinite(digits) ? static_cast<int>(std::clamp(digits, 6.0, 17.0)) : 6;
  return QStringLiteral("%.%1g").arg(shown);
}

QValueAxis* makeAxis(const QString& title, AxisExtent e) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title.toHtmlEscaped());
  axis->setRange(e.lo, e.hi);
  axis->applyNiceNumbers();
  axis->setLabelFormat(labelFormat(*axis));
  return axis;
}

}  // namespace

QColor trajectoryColor(int i) {
  const Rgb c = OscillogramColour(i);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

AxisExtent xExtent(const ChartData& d) {
  Range r;
  for (double x : d.x) r.add(x);
  return r.widened();
}

AxisExtent yExtent(const ChartData& d) {
  Range r;
  for (const auto& c : d.curves)
    for (const auto& y : c.y)
      if (y) r.add(*y);
  return r.widened();
}

QChart* makeStudyChart(const ChartData& d, const QLocale& locale) {
  auto* chart = new QChart;
  chart->setLocale(locale);
  chart->setLocalizeNumbers(true);
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignRight);                    // a column of whole names, however many
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);  // a piece of the line, dashes and all

  QValueAxis* xAxis = makeAxis(QString::fromStdString(d.xTitle), xExtent(d));
  QValueAxis* yAxis = makeAxis(QString::fromStdString(d.yTitle), yExtent(d));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  // Each run of a curve is a series of its own; one line in the legend names the
  // curve (an empty line when its first run is a dot).
  auto add = [&](QXYSeries* s, const ChartCurve& c, bool inLegend) {
    s->setName(QString::fromStdString(c.name).toHtmlEscaped());
    chart->addSeries(s);
    s->attachAxis(xAxis);
    s->attachAxis(yAxis);
    if (!inLegend)
      for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
  };
  for (const auto& c : d.curves) {
    // A curve without a single value (free motion that never arrives) has
    // nothing to show and no place in the legend.
    if (std::none_of(c.y.begin(), c.y.end(), [](const auto& y) { return y.has_value(); })) continue;
    const QPen pen = curvePen(c);
    auto runs = runsOf(d, c);
    size_t next = 0;
    if (runs[0].size() > 1) {
      add(seriesOf(runs[0], pen), c, true);
      next = 1;
    } else {
      auto* name = new QLineSeries;
      name->setPen(pen);
      add(name, c, true);
    }
    for (; next < runs.size(); ++next)
      if (!runs[next].isEmpty()) add(seriesOf(runs[next], pen), c, false);
  }
  return chart;
}

bool isChartFileName(const QString& file) {
  const QString suffix = QFileInfo(file).suffix().toLower();
  return suffix == QLatin1String("png") || suffix == QLatin1String("svg");
}

std::optional<QString> saveChart(const ChartData& data, const QLocale& locale, QSize size, const QString& file,
                                 int minWidth) {
  const QString failed = QCoreApplication::translate("kalvo", "Не удалось сохранить рисунок в файл ") + file;
  if (!isChartFileName(file))
    return failed + QCoreApplication::translate("kalvo", ": нужно имя с окончанием .png или .svg");
  QChartView view(makeStudyChart(data, locale));
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.setRenderHint(QPainter::Antialiasing);
  view.setFrameShape(QFrame::NoFrame);
  view.setBackgroundBrush(Qt::white);
  view.resize(size);
  view.show();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (QFileInfo(file).suffix().toLower() == QLatin1String("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // QSvgGenerator writes the document's title into the XML as it is given.
    svg.setTitle(QString::fromStdString(data.yTitle).toHtmlEscaped());
    QPainter painter;
    if (!painter.begin(&svg)) return failed;
    view.render(&painter);
    if (!painter.end()) return failed;
  } else {
    // Drawn anew at the picture's size: at least minWidth pixels wide, lines and
    // texts as sharp as on the screen.
    const double zoom = std::max(1.0, double(minWidth) / size.width());
    QImage image((QSizeF(size) * zoom).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      view.render(&painter, QRectF(image.rect()), view.viewport()->rect());
    }
    if (!image.save(&buffer, "PNG")) return failed;
  }
  if (!saveBytes(file, bytes)) return failed;
  return std::nullopt;
}

}  // namespace kalvo
