/*
 * Turns the ending signals into one lock-free flag: the handler stores the first signal, the
 * polling functions read it, and the exit status follows from it.
 */
#include "batch/interrupt.h"

#include <atomic>
#include <csignal>

namespace kalvo {

namespace {

// The first signal taken, 0 until then.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void onInterrupt(int sig) {
  int none = 0;
  // Succeeds only while the flag is 0: after SIGHUP, a later SIGINT changes nothing and the status
  // stays 129.
  g_signal.compare_exchange_strong(none, sig, std::memory_order_relaxed);
}

}  // namespace

void catchInterrupts() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  // Restartable system calls carry on after the handler.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Under nohup the hang-up is meant to pass the run by.
  struct sigaction before {};
  if (sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(SIGHUP, &sa, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool interrupted() { return g_signal.load(std::memory_order_relaxed) != 0; }

int interruptedStatus() {
  return g_signal.load(std::memory_order_relaxed) == SIGHUP ? kHangUpStatus : kInterruptedStatus;
}

}  // namespace kalvo
