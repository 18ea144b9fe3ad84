#!/usr/bin/env bash
# The bash completions of both programs, as bash-completion runs them: options,
# commands, action and control names, values of check boxes, files by kind.
#   completion.sh SOURCE_DIR KALVO_BATCH [KALVO]
set -uo pipefail
src=$1 batch=$2 kalvo=${3:-}
fail() { echo "FAIL: $*"; exit 1; }
[ -f /usr/share/bash-completion/bash_completion ] || { echo "SKIP: bash-completion is not installed"; exit 77; }
# bash_completion reads unset variables and failing commands as it likes.
set +u
source /usr/share/bash-completion/bash_completion
# Outside a real completion compopt only complains; what it sets is not tested here.
compopt() { :; }
source "$src/packaging/completion/kalvo-batch"
[ -z "$kalvo" ] || source "$src/packaging/completion/kalvo"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
touch a.kalvo b.csv c.txt kalvo.dat
mkdir dir

# complete FUNCTION WORD... : the candidates for the last word, one a line.
complete_line() {
  local fn=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$fn"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
# complete_typed FUNCTION LINE : the candidates as the line then reads, one a
# line. The line is split as bash splits it (a blank ends a word; a run of '='
# or ':', the word breaks, is a word of its own), and each candidate takes the
# place of the text after the last blank or break, as readline puts it there.
complete_typed() {
  local fn=$1 line=$2 c i word="" kind="" k
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ $c == " " ]]; then
      [[ -n $word ]] && COMP_WORDS+=("$word")
      word="" kind=""
      continue
    fi
    [[ $c == [=:] ]] && k=break || k=text
    if [[ -n $word && $k != "$kind" ]]; then
      COMP_WORDS+=("$word")
      word=""
    fi
    word+=$c kind=$k
  done
  COMP_WORDS+=("$word")  # the word under the cursor, maybe empty
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "$fn"
  local start=${line%"${line##*[ =:]}"}
  for c in "${COMPREPLY[@]}"; do printf '%s\n' "$start$c"; done | sort
}
has() { grep -qx -- "$2" <<<"$1" || fail "'$3' does not offer '$2': $(tr '\n' ' ' <<<"$1")"; }
lacks() { grep -qx -- "$2" <<<"$1" && fail "'$3' offers '$2'"; return 0; }

out=$(complete_line _kalvo_batch "$batch" --)
for o in --model --data-dir --decimal-comma --sweep --columns --jobs --setup --trace --list-controls --help; do
  has "$out" "$o" "--"
done
out=$(complete_line _kalvo_batch "$batch" X)
has "$out" "Xk=" "X"; has "$out" "Xn=" "X"
out=$(complete_line _kalvo_batch "$batch" data)
has "$out" "dataFile=0" "data"; has "$out" "dataFile=1" "data"
out=$(complete_line _kalvo_batch "$batch" Command1)
has "$out" "Command1" "Command1"; has "$out" "Command10" "Command1"
out=$(complete_line _kalvo_batch "$batch" st)
has "$out" "start" "st"; has "$out" "step" "st"; has "$out" "stop" "st"
out=$(complete_line _kalvo_batch "$batch" ti)
has "$out" "ticks=" "ti"
out=$(complete_line _kalvo_batch "$batch" me)
has "$out" "merge" "me"
out=$(complete_line _kalvo_batch "$batch" --sweep Y)
has "$out" "Yk=" "--sweep Y"; lacks "$out" "YaboveYk=1" "--sweep Y"
out=$(complete_line _kalvo_batch "$batch" --columns T1,Te)
has "$out" "T1,Text19" "--columns T1,Te"
out=$(complete_line _kalvo_batch "$batch" --setup "")
has "$out" "a.kalvo" "--setup"; lacks "$out" "c.txt" "--setup"
out=$(complete_line _kalvo_batch "$batch" --trace "")
has "$out" "b.csv" "--trace"; lacks "$out" "a.kalvo" "--trace"
out=$(complete_line _kalvo_batch "$batch" --data-dir "")
has "$out" "dir" "--data-dir"; lacks "$out" "b.csv" "--data-dir"
out=$(complete_line _kalvo_batch "$batch" dat2csv "")
has "$out" "kalvo.dat" "dat2csv"
out=$(complete_line _kalvo_batch "$batch" dat2csv kalvo.dat "")
has "$out" "b.csv" "dat2csv kalvo.dat"; lacks "$out" "kalvo.dat" "dat2csv kalvo.dat"
out=$(complete_line _kalvo_batch "$batch" merge --)
has "$out" "--data-dir" "merge --"
out=$(complete_line _kalvo_batch "$batch" sta)
has "$out" "status" "sta"
out=$(complete_line _kalvo_batch "$batch" status "")
has "$out" "dir" "status"; lacks "$out" "b.csv" "status"
out=$(complete_line _kalvo_batch "$batch" --resume "")
has "$out" "b.csv" "--resume"; lacks "$out" "a.kalvo" "--resume"

# What the line reads after the completion, the word breaks '=' and ':' split
# off as bash splits them: a NAME= word completes to its values, never to
# NAME=NAME=; an option's value after '=' as after a blank.
typed() { out=$(complete_typed _kalvo_batch "$batch $1"); }
typed "dataFile="
has "$out" "$batch dataFile=0" "dataFile="; has "$out" "$batch dataFile=1" "dataFile="
[ "$(wc -l <<<"$out")" = 2 ] || fail "'dataFile=' offers more than its values: $(tr '\n' ' ' <<<"$out")"
typed "Check6="
has "$out" "$batch Check6=0" "Check6="; has "$out" "$batch Check6=1" "Check6="
typed "dataFile=1"
has "$out" "$batch dataFile=1" "dataFile=1"
typed "plane="
[ "$out" = "$batch plane=1" ] || fail "'plane=' gives: $out"
typed "Xk="
[ -z "$out" ] || fail "'Xk=' offers: $out"
typed "Xk"
has "$out" "$batch Xk=" "Xk"
typed "start da"
has "$out" "$batch start dataFile=0" "start da"
typed "--sweep Y"
has "$out" "$batch --sweep Yk=" "--sweep Y"
typed "--sweep=Y"
has "$out" "$batch --sweep=Yk=" "--sweep=Y"
typed "--setup="
has "$out" "$batch --setup=a.kalvo" "--setup="; lacks "$out" "$batch --setup=c.txt" "--setup="
typed "--sweep Xk=3:12:3 --columns T1 Text9=-5 ticks="
[ -z "$out" ] || fail "'ticks=' offers: $out"

if [ -n "$kalvo" ]; then
  out=$(complete_line _kalvo "$kalvo" --)
  has "$out" "--help" "kalvo --"; has "$out" "--version" "kalvo --"
  out=$(complete_line _kalvo "$kalvo" "")
  has "$out" "a.kalvo" "kalvo"; lacks "$out" "b.csv" "kalvo"
fi
echo PASS
