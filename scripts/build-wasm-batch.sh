#!/usr/bin/env bash
# Builds kalvo-batch as WebAssembly for node into build-wasm/ (or
# $KALVO_WASM_BUILD_DIR), with Debian's emscripten: build-wasm/kalvo-batch.js runs
# as `node build-wasm/kalvo-batch.js ARGS…`, on the machine's real files, and
# gives the native kalvo-batch's output byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_WASM_BUILD_DIR:-$root/build-wasm}
"$root/scripts/setup.sh"
# emscripten's optimiser needs acorn, which Debian installs for its own node
# (/usr/share/nodejs); another node on PATH finds it there only when told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
. "$root/scripts/ccache.sh"
kalvo_ccache "$root" em++
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${kalvo_launcher[@]}" >/dev/null
cmake --build "$build" -j"${KALVO_JOBS:-$(nproc)}" --target kalvo-batch
