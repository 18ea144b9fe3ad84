#pragma once
// kalvo-batch --plot: the study chart drawn without a window, on Qt's offscreen
// platform, for scripts and reports.
#include <cstddef>
#include <optional>
#include <string>

#include "io/setup_file.h"  // Language
#include "study/study_results.h"

namespace kalvo {

// Why the chart cannot be drawn, in one line; nothing when it can. Qt Charts draws
// no axis over less than 1e-12 and its round ticks overflow near the largest
// doubles, so an axis whose extent (study_chart.h) spans less than 1e-12 or reaches
// beyond ±1e300 is refused rather than drawn without labels or with "nan"; and
// the pieces of curves between gaps, each a series of its own whose legend entry
// costs time with every other one's, are at most kMaxPlotPieces (2 000 take
// about a second).
inline constexpr size_t kMaxPlotPieces = 2000;
std::optional<std::string> PlotRefusal(const ChartData& chart);

// Writes the chart as PNG or SVG (by the file's suffix), 900 × 600 pixels, its
// titles, legend and numbers in the language (chart_language.h); false when the
// file cannot be written. Starts the Qt application it needs on first use.
bool WritePlotFile(const ChartData& chart, const std::string& file, Language language);

}  // namespace kalvo
