#!/usr/bin/env bash
# kalvo-batch runs on a machine without any window library: its dynamic
# dependencies name no Qt, X11 or OpenGL library. The drawing it hands over is
# kalvo-plot's: its command line, its refusals (status 2, one line) and a chart
# it cannot write (status 1).
#   window_free.sh KALVO_BATCH KALVO_PLOT VERSION
set -euo pipefail
batch=$1 plot=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

libs=$(ldd "$batch") || fail "ldd $batch"
grep -q 'libc\.so' <<<"$libs" || fail "ldd names no C library: $libs"
if grep -Ei 'libQt|libX|libxcb|libGL|libEGL|libOpenGL|libxkb|libfontconfig|libfreetype' <<<"$libs"; then
  fail "kalvo-batch needs a window library"
fi

[ "$("$plot" --version)" = "kalvo-plot $version" ] || fail "kalvo-plot --version"
"$plot" --help | awk 'length > 80 { bad = 1; print } END { exit bad }' || fail "kalvo-plot --help lines over 80 columns"
refused() {  # refused NAME ARGS...: status 2 and one line on stderr
  local name=$1 status=0
  shift
  "$@" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
  [ "$status" = 2 ] || fail "$name: status $status"
  [ "$(wc -l <"$tmp/err")" = 1 ] || fail "$name: $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "$name wrote on stdout"
}
refused "no arguments" "$plot"
refused "one file" "$plot" chart.json
refused "an unknown option" "$plot" --bogus chart.json out.svg
refused "another suffix" "$plot" chart.json out.pdf
refused "a missing chart" "$plot" "$tmp/missing.json" "$tmp/out.svg"
refused "an empty chart" "$plot" - "$tmp/out.svg"
[ ! -e "$tmp/out.svg" ] || fail "a refused chart was drawn"

chart='{"format": "kalvo-chart", "version": 1, "x_title": "Xк, м", "y_title": "время движения, с",
 "x": [3, 6], "families": 1, "curves": [{"trajectory": 2, "family": 0, "name": "2-циклоида", "y": [2.1, null]}]}'
status=0
"$plot" - "$tmp/missing/out.svg" <<<"$chart" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] || fail "an unwritable chart: status $status"
grep -qx "kalvo-plot: '$tmp/missing/out.svg': cannot be written" "$tmp/err" || fail "$(cat "$tmp/err")"
# A file name that looks like an option, after "--".
(cd "$tmp" && "$plot" -- - -out.png <<<"$chart") || fail "kalvo-plot -- - -out.png"
[ "$(head -c 4 "$tmp/-out.png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "-out.png is not a PNG"
echo PASS
