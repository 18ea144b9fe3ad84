#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program. A failed build shows
# its errors (the compiler's, which ninja prints on stdout) and ends with its status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$root/scripts/build.sh" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "run.sh: the build failed (status $status)" >&2
  exit "$status"
fi
rm -f "$log"
trap - EXIT
build=${KALVO_BUILD_DIR:-$root/build}
if [ -x "$build/kalvo" ] && [ -z "${KALVO_BATCH:-}" ]; then
  exec "$build/kalvo" "$@"
fi
exec "$build/kalvo-batch" --model "${@:-Command1}"
