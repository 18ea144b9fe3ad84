#!/usr/bin/env bash
# Builds the page and drives it in Debian's headless chromium (puppeteer-core
# from npm, pinned by tests/web/package-lock.json), beside a native kalvo-batch
# for the same actions (built into build/, or $KALVO_BUILD_DIR, when missing;
# $KALVO_BATCH names another). The fields and kalvo.dat are compared byte for
# byte: they agree when the native build computes sin, cos, tan, atan, pow and
# hypot by the same implementation as the WebAssembly one (musl's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVO_BUILD_DIR:-$root/build}
"$root/scripts/build-web.sh"
if [ ! -x "$build/kalvo-batch" ]; then
  KALVO_BUILD_DIR=$build "$root/scripts/build.sh"
fi
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
# The page's script as its linter and its formatter want it (web/eslint.config.mjs,
# web/.prettierrc.json); ctest runs its unit tests (kalvo_page_script_unit).
(cd "$root/web" && "$root/tests/web/node_modules/.bin/eslint" js &&
  "$root/tests/web/node_modules/.bin/prettier" --check js eslint.config.mjs)
KALVO_BATCH=${KALVO_BATCH:-$build/kalvo-batch} KALVO_PAGE=${KALVO_WEB_BUILD_DIR:-$root/build-web}/kalvo.html \
  node --test --test-concurrency=1 page_test.js readers_test.js lesson_test.js
