#pragma once
// A study's chart as data, for the program that draws it (kalvo-plot): a small
// versioned JSON document in UTF-8 that kalvo-batch --plot hands over, so that the
// runner itself loads no drawing library.
//
//   {"format": "kalvo-chart", "version": 1, "x_title": "Xк, м",
//    "y_title": "время движения, с", "x": [3, 6], "families": 1,
//    "curves": [{"trajectory": 2, "family": 0, "name": "2-циклоида", "y": [2.1, null]}]}
//
// A null value is a gap in its curve. Numbers keep every bit (the shortest text
// that reads back to the same double).
#include <optional>
#include <string>

#include "study/study_results.h"

namespace kalvo {

std::string chartJson(const ChartData& chart);

// The chart in the text, or nothing with the reason in why (in English).
std::optional<ChartData> readChartJson(const std::string& text, std::string& why);

}  // namespace kalvo
