#!/usr/bin/env bash
# Builds the page into build-web/ (or $KALVO_WEB_BUILD_DIR): build-web/kalvo.html,
# one self-contained file (the program as WebAssembly, its script, styles and
# texts inside) that opens from a file:// path with no network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_WEB_BUILD_DIR:-$root/build-web}
"$root/scripts/setup.sh" --web
# Debian's emscripten runs its optimiser under node, which finds Debian's node
# modules (acorn) only when told where they are.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
. "$root/scripts/ccache.sh"
kalvo_ccache "$root" em++
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${kalvo_launcher[@]}" >/dev/null
cmake --build "$build" -j"${KALVO_JOBS:-8}" --target kalvo_html
echo "$build/kalvo.html"
