#!/usr/bin/env bash
# A layer sees only its own headers and those of the layers it builds on.
# layer_check.sh SRC CXX LAYER "FORBIDDEN LAYERS" OWN_HEADER -I... : a file of
# LAYER compiled with the include paths of LAYER's target must compile with
# OWN_HEADER (the check itself works) and must fail, header not found, with any
# header of a forbidden layer. A relative include ("../io/…") would go round
# the paths, so none is allowed in LAYER's sources either.
set -uo pipefail
export LC_ALL=C  # the compiler's messages, which the check reads, in English
src=$1 cxx=$2 layer=$3 forbidden=$4 own=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

compile() {  # compile HEADER FLAGS…: 0 when a file including HEADER compiles
  printf '#include "%s"\n' "$1" >"$work/probe.cpp"
  shift
  "$cxx" -std=c++20 -fsyntax-only "$@" "$work/probe.cpp" >"$work/out" 2>&1
}

if ! compile "$own" "${@}"; then
  echo "FAIL: $layer cannot include its own $own:"; cat "$work/out"; failed=1
fi
for other in $forbidden; do
  header=$(cd "$src/src" && ls "$other"/*.h 2>/dev/null | head -n1)
  [ -n "$header" ] || { echo "FAIL: no header in src/$other"; failed=1; continue; }
  if compile "$header" "${@}"; then
    echo "FAIL: $layer can include $header"; failed=1
  elif ! grep -q "fatal error: $header: No such file" "$work/out"; then
    echo "FAIL: $layer including $header failed for another reason:"; cat "$work/out"; failed=1
  else
    echo "ok: $layer cannot include $header"
  fi
done
if grep -rn '#include "\.\./' "$src/src/$layer"; then
  echo "FAIL: relative includes in src/$layer"; failed=1
fi
exit $failed
