#!/usr/bin/env bash
# The program end to end in a real X server (Xvfb, platform xcb):
#  1. it opens, "Начать    эксперимент" starts the default experiment, Timer1
#     steps it, both pictures receive points, and the start appends one header
#     record to kalvo.dat beside the program;
#  2. "Выход" with the About window open closes both, and the program ends;
#  3. kalvo FILE.kalvo opens that set-up before anything runs: the start's header
#     record carries its charges.
set -euo pipefail
kalvo=$1
# What the window remembers stays with this test.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
data="$(dirname "$kalvo")/kalvo.dat"
run() { timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb "$kalvo" "$@" 2>/dev/null; }
value() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }
fail() { echo "FAIL: $*"; exit 1; }

headers() { [ -f "$data" ] && grep -c '^m1= ' "$data" || echo 0; }
before=$(headers)
out=$(run --test-run 2000)
echo "$out"
[ -n "$out" ] || fail "no report from the program"
steps=$(value steps "$out")
[ "$steps" -ge 200 ] || fail "only $steps steps in 2 s"
[ "$(value timer "$out")" = 1 ] || fail "stepping stopped"
T=$(value T "$out")
awk -v t="$T" -v n="$steps" 'BEGIN { exit !(t > 0 && (t - n * 0.005) ^ 2 < 1e-12) }' || fail "T=$T after $steps steps of 0.005 s"
shown=$(value Text60 "$out" | tr , .)  # the Russian window writes the decimal comma
awk -v a="$shown" -v b="$T" 'BEGIN { exit !((a - b) ^ 2 < 1e-12) }' || fail "read-out T shows $shown, the model $T"
[ "$(value picture1_ink "$out")" -gt "$(value picture1_ink_start "$out")" ] || fail "no trajectory points"
[ "$(value picture2_ink "$out")" -gt "$(value picture2_ink_start "$out")" ] || fail "no oscillogram points"
[ "$(value picture1_ink_start "$out")" -gt 0 ] || fail "no grid after the first start"
after=$(headers)
[ "$after" -eq $((before + 1)) ] || fail "header records $before -> $after"

out=$(run --test-exit) || fail "the program did not end after its last window closed"
echo "$out"
[ "$(value main_visible "$out")" = 0 ] || fail "the main window is still open after Выход"
[ "$(value about_visible "$out")" = 0 ] || fail "the About window stayed open after Выход"
out=$(run --test-run 300 "$(dirname "$0")/../../examples/08-charges.kalvo")
echo "$out"
tail -n 1 "$data" | grep -q "    q1= 150    q2= 150 " || fail "the set-up on the command line was not applied: $(tail -n 1 "$data")"
echo PASS
