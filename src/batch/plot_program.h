#pragma once
// kalvo-batch --plot hands the chart to kalvo-plot, the program beside it that
// draws (Qt Charts), so that kalvo-batch itself needs no window library. The
// program is started by its path with an argument vector (no shell), the chart
// data on its standard input.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "study/study_results.h"

namespace kalvo {

// kalvo-plot in the folder of the running program, when it is there and may be
// run (a build without the window has none).
std::optional<std::filesystem::path> PlotProgramBeside();

// Runs the program on the chart, writing file: nothing when it drew, else the
// reason in one line after the file's name in quotes ("'t.svg': cannot be
// written"): what the program said, or why it could not run.
// `options` go before the file names ("--lang", "en").
std::optional<std::string> RunPlotProgram(const std::filesystem::path& program, const ChartData& chart,
                                          const std::string& file, const std::vector<std::string>& options = {});

}  // namespace kalvo
