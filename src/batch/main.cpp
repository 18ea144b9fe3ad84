/*
 * Ties the batch runner to the process: its arguments, a buffered standard output, the chart
 * program if found, and the exit status.
 */
#include <iostream>

#include <unistd.h>

#include "batch/batch.h"
#include "batch/interrupt.h"
#include "batch/plot_program.h"
#include "batch/whole_output.h"

int main(int argc, char** argv) {
  // First, so a signal during the set-up is already recorded.
  kalvo::catchInterrupts();
  std::vector<std::string> args(argv + 1, argv + argc);
  kalvo::WholeOutput buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  kalvo::PlotWriter plot;
  if (auto program = kalvo::PlotProgramBeside())
    plot = [program = *program](const kalvo::ChartData& chart, const std::string& file,
                                const std::vector<std::string>& plotOptions) {
      return kalvo::RunPlotProgram(program, chart, file, plotOptions);
    };
  int status = kalvo::RunBatch(args, out, std::cerr, plot);
  // The runner stops alike for every signal; the status tells the shell which came.
  if (status == kalvo::kInterruptedStatus) status = kalvo::interruptedStatus();
  // A failed flush turns other statuses into 1; a status of 1 stays without this message.
  if (!out.flush() && status != 1) {
    std::cerr << "kalvo-batch: cannot write the output\n";
    return 1;
  }
  return status;
}
