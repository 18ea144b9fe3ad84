#!/usr/bin/env bash
# A parameter study in shards, one per task of a Slurm job array. Task K of N
# writes study/part-K/rows.csv and study/part-K/kalvo.dat (the folder from
# $KALVO_STUDY_DIR, default "study", on a file system the nodes share).
#
# Submit it with the study's arguments, tasks numbered from 0:
#
#   sbatch --array=0-99 scripts/study-slurm.sh \
#     --sweep Text19=1:12:0.01 --sweep Text20=-6:0:0.01 --columns Text61,Text62 Command1 ticks=2000
#
# or give it the number of tasks first and it submits itself, with a time limit
# per task from the study's points per second measured here (kalvo-batch
# --estimate: twice its time for a task at $KALVO_CPUS_PER_TASK CPUs, default 16,
# and five minutes); Slurm's own SBATCH_* variables (SBATCH_PARTITION, …) apply:
#
#   scripts/study-slurm.sh 100 --sweep Text19=1:12:0.01 ... Command1 ticks=2000
#
# When all tasks are done, join them into exactly the whole study's bytes:
#
#   kalvo-batch merge study.csv study/part-*/rows.csv
#
# A shard whose part is whole is not run again; one that was stopped (a time
# limit, scancel, pre-emption: Slurm's SIGTERM) runs on from its last row; any
# other runs from its start. `kalvo-batch status study` says how far each got;
# the merge names the ones left and the command that runs just those again,
# which each task writes to study/rerun, as in
#
#   KALVO_SHARDS=100 … sbatch --array=3,17 … scripts/study-slurm.sh --sweep …
#
#SBATCH --job-name=kalvo-study
#SBATCH --cpus-per-task=16
#SBATCH --output=kalvo-study-%A_%a.log
set -euo pipefail
batch=${KALVO_BATCH:-kalvo-batch}
dir=${KALVO_STUDY_DIR:-study}

if [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  if [ $# -lt 2 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 TASKS STUDY-ARGUMENTS... (or submit it with sbatch --array=0-N)" >&2
    exit 2
  fi
  n=$1
  shift
  cpus=${KALVO_CPUS_PER_TASK:-16}
  # Shard 0 is as large as any (the sizes differ by one at most).
  estimate=$("$batch" --estimate --jobs 1 --shard "0/$n" "$@")
  printf '%s\n' "$estimate" >&2
  rate=$(sed -n 's/^points per second: //p' <<<"$estimate")
  count=$(sed -n 's/^combinations: \([0-9]*\).*/\1/p' <<<"$estimate")
  minutes=$(awk -v c="$count" -v r="$rate" -v p="$cpus" 'BEGIN { m = 2 * c / (r * p) / 60 + 5; print int(m) + (m > int(m)) }')
  echo "kalvo-study: $n tasks of $count combinations, --cpus-per-task=$cpus: --time=$minutes (minutes)" >&2
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  KALVO_SHARDS=$n exec sbatch --array="0-$((n - 1))" --cpus-per-task="$cpus" --time="$minutes" "$self" "$@"
fi

k=$SLURM_ARRAY_TASK_ID
if [ -n "${KALVO_SHARDS:-}" ]; then
  n=$KALVO_SHARDS
else
  n=${SLURM_ARRAY_TASK_COUNT:?submit with sbatch --array=0-N}
  if [ "${SLURM_ARRAY_TASK_MIN:-0}" -ne 0 ] || [ "${SLURM_ARRAY_TASK_MAX:-$((n - 1))}" -ne $((n - 1)) ]; then
    echo "kalvo-study: the array must be 0-$((n - 1)) (one task per shard), or KALVO_SHARDS the number of shards" >&2
    exit 2
  fi
fi
if [ "$k" -ge "$n" ]; then
  echo "kalvo-study: task $k, but the study has $n shards (0-$((n - 1)))" >&2
  exit 2
fi
part=$dir/part-$k
mkdir -p "$part"

# The command that runs some shards of this study again, {} for their list: the
# same script, arguments, folders and limits. The merge and kalvo-batch status
# print it. Each task writes the same; the last one stays.
# Slurm's Command is the script's path as submitted, then its arguments.
script=$(scontrol show job "$SLURM_JOB_ID" 2>/dev/null | sed -n 's/^ *Command=//p' | head -n 1) || true
[ $# -eq 0 ] || script=${script%" $*"}
if [ -f "$script" ]; then
  limit=$(scontrol show job "$SLURM_JOB_ID" 2>/dev/null | grep -o 'TimeLimit=[^ ]*' | head -n 1 | cut -d= -f2) || true
  options=(--chdir="$PWD")
  [ -z "${SLURM_JOB_PARTITION:-}" ] || options+=(--partition="$SLURM_JOB_PARTITION")
  [ -z "${SLURM_CPUS_PER_TASK:-}" ] || options+=(--cpus-per-task="$SLURM_CPUS_PER_TASK")
  [ -z "$limit" ] || [ "$limit" = UNLIMITED ] || options+=(--time="$limit")
  again="KALVO_SHARDS=$n KALVO_STUDY_DIR=$(printf '%q' "$(cd "$dir" && pwd)")"
  [ -z "${KALVO_BATCH:-}" ] || again+=" KALVO_BATCH=$(printf '%q' "$KALVO_BATCH")"
  again+=" sbatch --array={} $(printf '%q ' "${options[@]}" "$script" "$@")"
  printf '%s\n' "${again% }" >"$dir/rerun.$k" && mv -f "$dir/rerun.$k" "$dir/rerun"
fi

run=("$batch" --shard "$k/$n" --jobs "${SLURM_CPUS_PER_TASK:-1}" --data-dir "$part")
if [ -s "$part/rows.csv" ]; then
  # A part of an earlier run of this shard: left as it is when whole, run on
  # when it stopped; refused (1) when it cannot be, and then run from its start.
  status=0
  "${run[@]}" --resume "$part/rows.csv" "$@" || status=$?
  [ "$status" -ne 1 ] && exit "$status"
  echo "kalvo-study: shard $k/$n is run again from its start" >&2
fi
: >"$part/kalvo.dat"
exec "${run[@]}" "$@" >"$part/rows.csv"
