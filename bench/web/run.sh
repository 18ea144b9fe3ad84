#!/usr/bin/env bash
# The page's figures (bench/web/page_bench.js): builds the page and the native
# kalvo-batch when missing, then measures in headless chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
[ -f "${KALVO_WEB_BUILD_DIR:-$root/build-web}/kalvo.html" ] || "$root/scripts/build-web.sh"
[ -x "$build/kalvo-batch" ] || KALVO_BUILD_DIR=$build "$root/scripts/build.sh"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
KALVO_BATCH=$build/kalvo-batch KALVO_PAGE=${KALVO_WEB_BUILD_DIR:-$root/build-web}/kalvo.html node "$root/bench/web/page_bench.js"
