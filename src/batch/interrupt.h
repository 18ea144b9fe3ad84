#pragma once
// Ctrl+C for kalvo-batch: SIGINT and SIGTERM set a flag that the tick loop and the
// study poll, so that a run ends between two steps and a study after its finished
// points, with everything written so far whole and in order.
namespace kalvo {

// Installs the handlers (once; later calls do nothing). Also ignores SIGXFSZ, so
// that a file size limit is an error of the write, reported, not the end of the process.
void catchInterrupts();
bool interrupted();

// The exit status after an interruption (128 + SIGINT, as a shell reports it).
constexpr int kInterruptedStatus = 130;

}  // namespace kalvo
