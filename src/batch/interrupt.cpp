/*
 * Turns SIGINT and SIGTERM into one flag that interrupted() reads and nothing here clears.
 */
#include "batch/interrupt.h"

#include <atomic>
#include <csignal>

namespace kalvo {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void onInterrupt(int) { g_interrupted.store(true, std::memory_order_relaxed); }

}  // namespace

void catchInterrupts() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  // With SA_RESTART a blocked write or read goes on after the handler instead of failing with
  // EINTR.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool interrupted() { return g_interrupted.load(std::memory_order_relaxed); }

}  // namespace kalvo
