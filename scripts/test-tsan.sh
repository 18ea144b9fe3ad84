#!/usr/bin/env bash
# Runs the studies' tests and the study window's under ThreadSanitizer: the
# ordered parallel map, shards and merge, and the window's study running beside
# the event loop. Builds only those two test programs (and kalvo-batch, which
# the window's tests compare with) in build-tsan/ (or $KALVO_TSAN_DIR); any
# report fails the run. Qt, not instrumented, is suppressed by name in
# scripts/sanitizers/tsan.supp. $KALVO_JOBS sets the parallelism.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_TSAN_DIR:-$root/build-tsan}
jobs=${KALVO_JOBS:-$(nproc)}
"$root/scripts/setup.sh"
. "$root/scripts/ccache.sh"
kalvo_ccache "$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_BUILD_BENCH=OFF -DKALVO_HARDENING=OFF \
  "${kalvo_launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" -j"$jobs" --target kalvo_study_tests kalvo_ui_tests kalvo-batch
export TSAN_OPTIONS="suppressions=$root/scripts/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
# The test programs themselves, not ctest: the other programs are not built here.
"$build/tests/kalvo_study_tests"
QT_QPA_PLATFORM=offscreen "$build/tests/ui/kalvo_ui_tests" --gtest_filter='StudyWindowTest.*:*/StudyRefused.*:StudyChart.*'
