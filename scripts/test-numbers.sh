#!/usr/bin/env bash
# The same numbers everywhere: builds kalvo-batch natively (build/, or
# $KALVO_BUILD_DIR) and as wasm (build-wasm/), runs the cases of
# tests/numbers/cases.py (every example, random geometries, the cycloid, the
# light runs, bad inputs, operations mid-run, small studies) with both and
# compares every output byte for byte; then runs the native program again with
# glibc's FMA code paths off and compares that too. A difference names the case.
# $KALVO_JOBS cases at once (default 8); outputs in $KALVO_NUMBERS_DIR
# (default build/numbers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
wasm=${KALVO_WASM_BUILD_DIR:-$root/build-wasm}
jobs=${KALVO_JOBS:-8}
out=${KALVO_NUMBERS_DIR:-$build/numbers}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target kalvo-batch
KALVO_WASM_BUILD_DIR=$wasm KALVO_JOBS=$jobs "$root/scripts/build-wasm-batch.sh"
mkdir -p "$out"

# glibc 2.36's names of the CPU features that pick its FMA variants of sin, cos,
# tan, atan and pow (AVX2 and FMA together, or AMD's FMA4).
no_fma="glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4"
cc -O2 -fno-builtin -o "$out/libm_probe" "$root/tests/numbers/libm_probe.c" -lm
if [ "$("$out/libm_probe")" = "$(GLIBC_TUNABLES=$no_fma "$out/libm_probe")" ]; then
  echo "note: glibc's results do not change with $no_fma on this CPU (no FMA paths to switch off)"
else
  echo "glibc's own sin, cos, tan and atan change with $no_fma on this CPU; the model's must not"
fi

python3 "$root/tests/numbers/compare.py" --examples "$root/examples" --out "$out" --jobs "$jobs" \
  --env "native-without-fma=GLIBC_TUNABLES=$no_fma" \
  "native=$build/kalvo-batch" "wasm=node $wasm/kalvo-batch.js" "native-without-fma=$build/kalvo-batch"
