#pragma once
// Ctrl+C for kalvo-batch: SIGINT, SIGTERM and SIGHUP (the terminal closed, the
// session logged out) set a flag that the tick loop and the study poll, so that
// a run ends between two steps and a study after its finished points, with
// everything written so far whole and in order.
namespace kalvo {

// Installs the handlers (once; later calls do nothing). A SIGHUP ignored when the
// program starts (nohup) stays ignored. Also ignores SIGXFSZ, so that a file size
// limit is an error of the write, reported, not the end of the process.
void catchInterrupts();
bool interrupted();

// The exit status after an interruption (128 + SIGINT, as a shell reports it;
// SIGTERM alike).
constexpr int kInterruptedStatus = 130;
// The same after SIGHUP: 128 + SIGHUP.
constexpr int kHangUpStatus = 129;

// The exit status for the signal that came first: kHangUpStatus after SIGHUP,
// otherwise kInterruptedStatus.
int interruptedStatus();

}  // namespace kalvo
