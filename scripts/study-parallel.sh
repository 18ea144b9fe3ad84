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
# machine); kalvo-batch must be on each host's PATH. Each host runs one shard at
# a time with all its cores unless told otherwise.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 SHARDS HOSTS STUDY-ARGUMENTS..." >&2
  exit 2
fi
n=$1 hosts=$2
shift 2
dir=${KALVO_STUDY_DIR:-study}
args=$(printf '%q ' "$@")
mkdir -p "$dir"
# shellcheck disable=SC2016
parallel --sshlogin "$hosts" --jobs 1 --workdir ... --cleanup --halt now,fail=1 \
  --return "$dir/part-{}/rows.csv" --return "$dir/part-{}/kalvo.dat" \
  "mkdir -p $dir/part-{} && touch $dir/part-{}/kalvo.dat && kalvo-batch --shard {}/$n --data-dir $dir/part-{} $args > $dir/part-{}/rows.csv" \
  ::: $(seq 0 $((n - 1)))
exec kalvo-batch merge study.csv "$dir"/part-*/rows.csv
