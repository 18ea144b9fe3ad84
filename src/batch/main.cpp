#include <iostream>

#include <unistd.h>

#include "batch/batch.h"
#include "batch/interrupt.h"
#include "batch/whole_output.h"
#ifdef KALVO_BATCH_PLOTS
#include "chart/batch_plot.h"
#endif

int main(int argc, char** argv) {
  kalvo::catchInterrupts();
  std::vector<std::string> args(argv + 1, argv + argc);
  kalvo::WholeOutput buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  kalvo::PlotWriter plot;
#ifdef KALVO_BATCH_PLOTS
  plot = kalvo::WritePlotFile;
#endif
  int status = kalvo::RunBatch(args, out, std::cerr, plot);
  if (!out.flush() && status != 1) {
    std::cerr << "kalvo-batch: cannot write the output\n";
    return 1;
  }
  return status;
}
