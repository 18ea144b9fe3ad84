#!/usr/bin/env bash
# The same numbers everywhere: builds kalvo-batch natively (build/, or
# $KALVO_BUILD_DIR) and as wasm (build-wasm/), runs the cases of
# tests/numbers/cases.py (every example, random geometries, the cycloid, the
# light runs, bad inputs, operations mid-run, small studies) with both and
# compares every output byte for byte; then runs the native program again with
# glibc's FMA code paths off and compares that too. A difference names the case.
# Before that, the model's number conversions over many more values.
# $KALVO_JOBS cases at once (default 8); outputs in $KALVO_NUMBERS_DIR
# (default build/numbers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
wasm=${KALVO_WASM_BUILD_DIR:-$root/build-wasm}
jobs=${KALVO_JOBS:-8}
out=${KALVO_NUMBERS_DIR:-$build/numbers}
"$root/scripts/setup.sh"
. "$root/scripts/ccache.sh"
kalvo_ccache "$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${kalvo_launcher[@]}" >/dev/null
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

# The conversions between doubles and text over 440 000 values and texts: the
# C++ library's natively, musl's in wasm.
status=0
probe=(-std=c++20 -O2 -ffp-contract=off -I "$build/layers/core" "$root/tests/numbers/number_text_probe.cpp"
       "$root/src/core/numtext.cpp")
g++ "${probe[@]}" -o "$out/number_text_probe"
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} em++ "${probe[@]}" -fwasm-exceptions -sENVIRONMENT=node \
  -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -o "$out/number_text_probe.js"
"$out/number_text_probe" >"$out/number-texts-native.txt"
node "$out/number_text_probe.js" >"$out/number-texts-wasm.txt"
if cmp -s "$out/number-texts-native.txt" "$out/number-texts-wasm.txt"; then
  echo "native and wasm: $(wc -l <"$out/number-texts-native.txt") number texts, every one the same"
else
  echo "native and wasm convert numbers differently (number-texts-native.txt, number-texts-wasm.txt):"
  diff "$out/number-texts-native.txt" "$out/number-texts-wasm.txt" | head -n 10 || true
  status=1
fi

python3 "$root/tests/numbers/compare.py" --examples "$root/examples" --out "$out" --jobs "$jobs" \
  --env "native-without-fma=GLIBC_TUNABLES=$no_fma" \
  "native=$build/kalvo-batch" "wasm=node $wasm/kalvo-batch.js" "native-without-fma=$build/kalvo-batch" || status=1
exit $status
