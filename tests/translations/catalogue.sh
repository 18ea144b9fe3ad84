#!/usr/bin/env bash
# The catalogue is whole: lupdate, run over the sources into a copy, finds no
# text without its English (unfinished) and none the sources no longer have
# (obsolete, vanished). Fix with: cmake --build build -t kalvo_lupdate, then translate.
#   catalogue.sh LUPDATE SOURCE_ROOT
set -euo pipefail
lupdate=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "$src"/translations/*.ts; do
  cp "$ts" "$tmp/"
  copy="$tmp/$(basename "$ts")"
  "$lupdate" -silent -locations none -source-language ru -target-language en \
    "$src/src/ui" "$src/src/app" "$src/src/chart" -ts "$copy"
  if grep -nE 'type="(unfinished|obsolete|vanished)"' "$copy"; then
    echo "FAIL: $(basename "$ts") has unfinished or obsolete entries (above)"
    status=1
  fi
  # The English has no Russian left in it.
  if grep -n '<translation' "$copy" | grep -P '[\x{0400}-\x{04FF}]'; then
    echo "FAIL: $(basename "$ts") has Russian in a translation (above)"
    status=1
  fi
done
[ $status -eq 0 ] && echo PASS
exit $status
