#!/usr/bin/env bash
# The options --help lists and the options the man page describes are the same
# set, for kalvo-batch (and each of its commands) and kalvo: an option added to
# one and not the other fails here.
#   options_documented.sh SOURCE_DIR KALVO_BATCH [KALVO]
set -uo pipefail
src=$1 batch=$2 kalvo=${3:-}
fail=0
man=$src/packaging/man

# The options of a help text: the first column of its lines that start with
# two blanks and a dash ("  -j,--jobs N" gives -j and --jobs).
from_help() {
  awk '/^  -/ { print $1 }' | tr ',' '\n' | grep -E '^--?[A-Za-z]' | sort -u
}
# The options named in the tag lines (after .TP) of a man page's section, or in
# the one tag line that starts with a word, as ".B merge ..." in COMMANDS.
from_man() {
  local page=$1 section=$2 tag=${3:-}
  awk -v section="$section" -v tag="$tag" '
    /^\.SH / { inside = ($2 == section); next }
    inside && /^\.TP/ { getline; if (tag == "" || $2 == tag) print }' "$page" |
    grep -oE '\\-(\\-)?[A-Za-z]([A-Za-z]|\\-)*' | sed 's/\\-/-/g' | sort -u
}
same() {
  local what=$1 help=$2 page=$3
  if [ "$help" != "$page" ]; then
    echo "FAIL: $what: --help and the man page differ (< help only, > man page only):"
    diff <(echo "$help") <(echo "$page") | grep '^[<>]'
    fail=1
  else
    echo "ok: $what: $(echo $help)"
  fi
}

help=$("$batch" --help | from_help)
[ -n "$help" ] || { echo "FAIL: no options read from kalvo-batch --help"; exit 1; }
same "kalvo-batch" "$help" "$(from_man "$man/kalvo-batch.1.in" OPTIONS)"
# A command's own help lists -h,--help as every help does; the man page names
# only the command's other options in its line under COMMANDS.
for command in merge status dat2csv; do
  help=$("$batch" "$command" --help | from_help | grep -vxE -- '-h|--help')
  same "kalvo-batch $command" "$help" "$(from_man "$man/kalvo-batch.1.in" COMMANDS "$command")"
done
if [ -n "$kalvo" ]; then
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kalvo" --help | from_help)
  [ -n "$help" ] || { echo "FAIL: no options read from kalvo --help"; exit 1; }
  same "kalvo" "$help" "$(from_man "$man/kalvo.1.in" OPTIONS)"
fi
[ "$fail" = 0 ] && echo PASS
exit "$fail"
