#!/usr/bin/env bash
# One shard of a parameter study per task of a Slurm job array. Submit with the
# study's arguments, tasks numbered from 0:
#
#   sbatch --array=0-99 scripts/study-slurm.sh \
#     --sweep Text19=1:12:0.01 --sweep Text20=-6:0:0.01 --columns Text61,Text62 Command1 ticks=2000
#
# Task K of N writes study/part-K/rows.csv and study/part-K/kalvo.dat (the folder
# from $KALVO_STUDY_DIR, default "study", on a file system the nodes share). When
# all tasks are done, join them into exactly the whole study's bytes:
#
#   kalvo-batch merge study.csv study/part-*/rows.csv
#
#SBATCH --job-name=kalvo-study
#SBATCH --cpus-per-task=16
#SBATCH --output=kalvo-study-%A_%a.log
set -euo pipefail
k=${SLURM_ARRAY_TASK_ID:?submit with sbatch --array=0-N}
n=${SLURM_ARRAY_TASK_COUNT:?submit with sbatch --array=0-N}
if [ "${SLURM_ARRAY_TASK_MIN:-0}" -ne 0 ] || [ "${SLURM_ARRAY_TASK_MAX:-$((n - 1))}" -ne $((n - 1)) ]; then
  echo "kalvo-study: the array must be 0-$((n - 1)) (one task per shard)" >&2
  exit 2
fi
part=${KALVO_STUDY_DIR:-study}/part-$k
mkdir -p "$part"
exec "${KALVO_BATCH:-kalvo-batch}" --shard "$k/$n" --jobs "${SLURM_CPUS_PER_TASK:-1}" --data-dir "$part" "$@" \
  >"$part/rows.csv"
