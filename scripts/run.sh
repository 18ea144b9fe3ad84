#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
build=${KALVO_BUILD_DIR:-$root/build}
if [ -x "$build/kalvo" ] && [ -z "${KALVO_BATCH:-}" ]; then
  exec "$build/kalvo" "$@"
fi
exec "$build/kalvo-batch" --model "${@:-Command1}"
