#!/usr/bin/env bash
# kalvo.dat holds the same numbers in either language of the window: the same
# logged set-up, run in the window to its pause at the arrival once in Russian
# and once in English, appends the same bytes but for the decimal separator,
# the comma in Russian and the point in English, as the fields show them. A copy of the program runs offscreen in a
# portable folder (its examples beside it), so the file lies beside it and no
# other program writes there.
#   languages_data.sh KALVO SETUP.kalvo CATALOGUE.qm
set -uo pipefail
kalvo=$1 setup=$2 catalogue=$3
fail() { echo "FAIL: $*"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$kalvo" "$dir/kalvo"
mkdir "$dir/examples" "$dir/translations" "$dir/config"
cp "$catalogue" "$dir/translations/"
# The set-up with "File" on.
sed 's/"Check6": false/"Check6": true/' "$setup" >"$dir/examples/logged.kalvo"
grep -q '"Check6": true' "$dir/examples/logged.kalvo" || fail "the set-up has no \"File\" switch to turn on"
sizes=()
for lang in ru en; do
  out=$(XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen timeout 60 "$dir/kalvo" --lang "$lang" \
        "$dir/examples/logged.kalvo" --test-run 4000 2>&1) || fail "the $lang run: $out"
  grep -q 'T=2.85 ' <<<"$out" || fail "the $lang run did not pause at the arrival: $out"
  sizes+=("$(stat -c %s "$dir/kalvo.dat")")
done
first=${sizes[0]} all=${sizes[1]}
[ "$first" -gt 0 ] || fail "the Russian run wrote nothing"
[ $((all - first)) -eq "$first" ] || fail "the runs wrote $first and $((all - first)) bytes"
grep -q ',' <(head -c "$first" "$dir/kalvo.dat") || fail "the Russian run wrote no decimal comma"
grep -q ',' <(tail -c "$first" "$dir/kalvo.dat") && fail "the English run wrote a decimal comma"
cmp -s <(head -c "$first" "$dir/kalvo.dat" | tr , .) <(tail -c "$first" "$dir/kalvo.dat") || fail "the two runs' records differ"
echo "PASS: $first bytes in each language"
