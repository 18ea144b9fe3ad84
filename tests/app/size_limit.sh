#!/usr/bin/env bash
# The window ignores SIGXFSZ as kalvo-batch does: a kalvo.dat beyond `ulimit -f`
# is an error of that write, shown in its message, not the end of the program
# (status 153). A copy of the program runs offscreen beside a kalvo.dat already
# over the limit and starts an experiment; it must still be running, showing the
# message, a few seconds later.
#   size_limit.sh KALVO
set -uo pipefail
kalvo=$1
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
cp "$kalvo" "$dir/kalvo"
# A portable folder (the program with its examples beside it) keeps kalvo.dat beside the program.
mkdir "$dir/examples" && echo '{"format": "kalvo-setup", "version": 2}' >"$dir/examples/empty.kalvo"
yes $'m1= 1\r' | head -n 300000 >"$dir/kalvo.dat"  # 2.1 MB of whole CR LF lines
(
  ulimit -f 1024
  exec env QT_QPA_PLATFORM=offscreen "$dir/kalvo" --test-run 100 >"$dir/out" 2>&1
) &
pid=$!
sleep 4
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  fail "the program ended with status $? at the size limit: $(cat "$dir/out")"
fi
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
(( (0x$ignored >> 24) & 1 )) || fail "SIGXFSZ is not ignored (SigIgn $ignored)"
[ "$(stat -c %s "$dir/kalvo.dat")" = 2100000 ] || fail "kalvo.dat changed"
echo PASS
