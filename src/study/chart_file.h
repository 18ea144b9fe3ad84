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
//
// What a reader takes is bounded, so that a document made by hand cannot hold the
// drawing for minutes (a title's layout grows faster than its length: 100 000
// characters took 7 s and 10 GB): kMaxChartBytes of text, kMaxChartValues numbers
// (abscissas and curve values together: five curves of 160 000 points), and
// titles and names of kMaxChartText characters, none of them a control character or
// one that XML cannot hold (U+0000 to U+001F, U+007F, U+FFFE, U+FFFF).
#include <cstddef>
#include <optional>
#include <string>

#include "study/study_results.h"

namespace kalvo {

inline constexpr size_t kMaxChartBytes = 64 << 20;
inline constexpr size_t kMaxChartValues = 1000000;
inline constexpr size_t kMaxChartText = 1000;

std::string chartJson(const ChartData& chart);

// The chart in the text, or nothing with the reason in why (in English).
std::optional<ChartData> readChartJson(const std::string& text, std::string& why);

}  // namespace kalvo
