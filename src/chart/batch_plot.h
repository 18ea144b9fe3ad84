#pragma once
// kalvo-batch --plot: the study chart drawn without a window, on Qt's offscreen
// platform, for scripts and reports.
#include <string>

#include "study/study_results.h"

namespace kalvo {

// Writes the chart as PNG or SVG (by the file's suffix), 900 × 600 pixels, numbers
// in the Russian form; false when the file cannot be written. Starts the Qt
// application it needs on first use.
bool WritePlotFile(const ChartData& chart, const std::string& file);

}  // namespace kalvo
