#!/usr/bin/env bash
# kalvo --help and --version answer without a display (the control: without them
# the program cannot start there), and the help leaves out the test-only options.
#   command_line.sh KALVO VERSION
set -uo pipefail
kalvo=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }
nodisplay() { timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kalvo" "$@"; }

help=$(nodisplay --help 2>&1) || fail "--help exits with $?: $help"
echo "$help"
grep -q "^Usage: kalvo " <<<"$help" || fail "no usage line"
for option in "-h,--help" "--version"; do
  grep -q -- "^  $option " <<<"$help" || fail "$option is not listed"
done
for hidden in --test-run --screenshot --test-exit; do
  grep -q -- "$hidden" <<<"$help" && fail "the test-only option $hidden is listed"
done
[ "$(nodisplay -h 2>&1)" = "$help" ] || fail "-h differs from --help"

out=$(nodisplay --version 2>&1) || fail "--version exits with $?"
[ "$out" = "kalvo $version" ] || fail "--version says '$out', not 'kalvo $version'"

nodisplay --test-run 0 >/dev/null 2>&1 && fail "the control run started without a display"

# Without a usable display the window is refused with one line and status 1 (not
# Qt's lines and an abort): no display named, one that cannot be reached, a
# platform that needs one.
nowindow() {
  local what=$1
  shift
  out=$(timeout 30 "$@" 2>/dev/null); status=$?
  err=$(timeout 30 "$@" 2>&1 >/dev/null)
  [ "$status" = 1 ] || fail "$what: exits with $status, not 1: $err"
  [ -z "$out" ] || fail "$what: wrote to stdout: $out"
  [ "$(wc -l <<<"$err")" = 1 ] || fail "$what: not one line on stderr: $err"
  grep -q "^kalvo: the window" <<<"$err" || fail "$what: says: $err"
}
nowindow "kalvo without a display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kalvo"
nowindow "kalvo FILE.kalvo without a display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kalvo" a.kalvo
nowindow "kalvo on an unreachable display" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 "$kalvo"
nowindow "kalvo -platform xcb without a display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kalvo" \
  -platform xcb a.kalvo
nowindow "QT_QPA_PLATFORM=xcb without a display" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$kalvo"

# Help lines fit a terminal; an option that is neither the program's nor Qt's is
# an error on stderr with status 2, before any window.
long=$(awk 'length > 80' <<<"$help")
[ -z "$long" ] || fail "help lines over 80 columns: $long"
for bogus in --bogus -x --platformx; do
  out=$(nodisplay "$bogus" 2>/dev/null); status=$?
  err=$(nodisplay "$bogus" 2>&1 >/dev/null)
  [ "$status" = 2 ] || fail "kalvo $bogus exits with $status, not 2"
  [ -z "$out" ] || fail "kalvo $bogus wrote to stdout: $out"
  [ "$err" = "kalvo: unknown option '$bogus' (kalvo --help lists the options)" ] || fail "kalvo $bogus says: $err"
done
# --lang takes ru or en, nothing else; either lets the window start.
for bad in de "" RU; do
  err=$(nodisplay --lang "$bad" 2>&1 >/dev/null); status=$?
  [ "$status" = 2 ] || fail "kalvo --lang '$bad' exits with $status, not 2"
  [ "$err" = "kalvo: --lang takes ru or en, not '$bad'" ] || fail "kalvo --lang '$bad' says: $err"
done
for good in "--lang en" "--lang=ru"; do
  err=$(nodisplay $good -platform offscreen --test-exit 2>&1 >/dev/null)
  grep -q "lang" <<<"$err" && fail "kalvo $good was refused: $err"
done
grep -q -- "--lang" <<<"$help" || fail "--help does not name --lang"
# Qt's own options pass (the window then needs a display, which is not there).
err=$(nodisplay -platform offscreen --test-exit 2>&1 >/dev/null)
grep -q "unknown option" <<<"$err" && fail "a Qt option was refused: $err"
echo PASS
