#!/usr/bin/env bash
# Configures and builds everything into build/ (or $KALVO_BUILD_DIR).
# KALVO_WERROR=ON (as CI sets it) makes the project's warnings errors; unset, the
# build folder keeps what it was configured with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
. "$root/scripts/ccache.sh"
kalvo_ccache "$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${kalvo_launcher[@]}" \
  ${KALVO_WERROR:+-DKALVO_WERROR=$KALVO_WERROR} >/dev/null
cmake --build "$build" -j"${KALVO_JOBS:-$(nproc)}"
