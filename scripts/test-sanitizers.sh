#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder (build-sanitize/, or $KALVO_SANITIZE_DIR) and runs the whole suite
# there. Any report fails the run. Leaks are checked; only those of system
# libraries (fontconfig, Qt's platform plugins) are suppressed, by name, in
# scripts/sanitizers/lsan.supp. $KALVO_JOBS sets the parallelism (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_SANITIZE_DIR:-$root/build-sanitize}
jobs=${KALVO_JOBS:-$(nproc)}
"$root/scripts/setup.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
. "$root/scripts/ccache.sh"
kalvo_ccache "$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_BUILD_BENCH=OFF -DKALVO_HARDENING=OFF \
  "${kalvo_launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600
