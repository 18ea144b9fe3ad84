#pragma once
// The chart of a study (Qt Charts), the same in the study window and in
// kalvo-batch --plot: one line per trajectory in its oscillogram colour, one dash
// pattern per value of a second swept field, legend "1-прямая" …, both axes titled
// with quantity and unit, numbers in the chart's locale. A missing value breaks
// its line; a value between two gaps is drawn as a dot.
#include <QChart>
#include <QLocale>
#include <QSize>
#include <QString>

#include <optional>

#include "study/study_results.h"

namespace kalvo {

// A new chart of the data; the caller owns it (a QChartView takes it over).
// Titles and names are shown as they are, never read as markup.
QChart* makeStudyChart(const ChartData& data, const QLocale& locale);

// The extent an axis is laid out over, before Qt widens it to round ticks: that
// of the values; 0 to 1 without any; values that agree in their first nine digits
// (hi − lo ≤ 1e-9·max(|lo|, |hi|), one value too) as their middle c with ±5 % of
// |c| around it (±1 when c = 0), since ticks between them could not differ.
struct AxisExtent {
  double lo, hi;
};
AxisExtent xExtent(const ChartData& data);
AxisExtent yExtent(const ChartData& data);

// The line colour of trajectory i.
QColor trajectoryColor(int i);

// Draws a chart of the data offscreen and writes it as PNG or SVG, chosen by the
// file's suffix (".png", ".svg"), laid out at the given size; a PNG is drawn
// at least minWidth pixels wide, enlarged as a whole. Nothing on success, else
// the reason, in Russian.
std::optional<QString> saveChart(const ChartData& data, const QLocale& locale, QSize size, const QString& file,
                                 int minWidth = 0);

// Whether saveChart knows the file's suffix.
bool isChartFileName(const QString& file);

}  // namespace kalvo
