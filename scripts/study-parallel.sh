#!/usr/bin/env bash
# A parameter study in N shards spread by GNU parallel over ssh hosts, each shard
# run in a scratch folder there and its CSV and kalvo.dat fetched back into
# study/part-K/ (the folder from $KALVO_STUDY_DIR), then merged here:
#
#   scripts/study-parallel.sh 40 node1,node2,8/node3 \
#     --sweep Text19=1:12:0.01 --sweep Text20=-6:0:0.01 --columns Text61,Text62 Command1 ticks=2000
#
# makes study.csv and appends the study's data to ./kalvo.dat. Hosts in
# parallel's --sshlogin form ("8/node3": 8 shards at a time there; ":" is this
# machine); kalvo-batch must be on each host's PATH ($KALVO_BATCH here, for the
# merge). Each host runs one shard at a time with all its cores unless told
# otherwise. A shard that fails leaves the others running; the script then says
# which are left (kalvo-batch status) and exits 1. Run it again as it was (the
# command is in study/rerun): the shards whose part here is whole and of this
# study are kept, the others run again from their start.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 SHARDS HOSTS STUDY-ARGUMENTS..." >&2
  exit 2
fi
n=$1 hosts=$2
shift 2
batch=${KALVO_BATCH:-kalvo-batch}
dir=${KALVO_STUDY_DIR:-study}
args=$(printf '%q ' "$@")
if [[ $dir == /* ]]; then
  echo "$0: KALVO_STUDY_DIR must be a relative folder (it is made in a scratch folder on each host)" >&2
  exit 2
fi
mkdir -p "$dir"
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
printf 'cd %q && KALVO_STUDY_DIR=%q %s\n' "$PWD" "$dir" "$(printf '%q ' "$self" "$n" "$hosts" "$@")" >"$dir/rerun"

# The shards still to run: a whole part of this study stays (--resume leaves it
# as it is, and refuses one of another study or a part cut short).
todo=()
for ((k = 0; k < n; k++)); do
  part=$dir/part-$k
  if [ -s "$part/rows.csv" ] && [[ $(tail -n 1 "$part/rows.csv") == '#kalvo-batch shard end: '* ]] &&
    "$batch" --shard "$k/$n" --data-dir "$part" --resume "$part/rows.csv" "$@" 2>/dev/null; then
    continue
  fi
  todo+=("$k")
done
if [ ${#todo[@]} -gt 0 ]; then
  # shellcheck disable=SC2016
  if ! parallel --sshlogin "$hosts" --jobs 1 --workdir ... --cleanup \
    --return "$dir/part-{}/rows.csv" --return "$dir/part-{}/kalvo.dat" \
    "mkdir -p $dir/part-{} && touch $dir/part-{}/kalvo.dat && kalvo-batch --shard {}/$n --data-dir $dir/part-{} $args > $dir/part-{}/rows.csv" \
    ::: "${todo[@]}"; then
    "$batch" status "$dir" >&2 || true
    exit 1
  fi
fi
exec "$batch" merge study.csv "$dir"/part-*/rows.csv
