#!/usr/bin/env bash
# A study on a one-node Slurm cluster of its own (tests/cluster/one_node_slurm.sh),
# in 1, 4 and 15 tasks of one CPU each, submitted as a user does (sbatch --array
# over scripts/study-slurm.sh) and merged, beside the same study by one
# kalvo-batch with as many jobs as there are tasks. Per task count: the study's
# time from the submission to the merged CSV, the merge's, the longest task's
# kalvo-batch run, and the overhead, what Slurm and the script add around a task
# (the study's time less the merge and the longest run). Needs root.
#   bench/cluster_study.sh KALVO_BATCH [TASKS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
batch=$(realpath "$1")
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 4 15)
. "$root/tests/cluster/one_node_slurm.sh"
why=$(slurmMissing)
[ -z "$why" ] && [ "$(nproc)" -ge "$(printf '%s\n' "${counts[@]}" | sort -n | tail -n 1)" ] ||
  { echo "cannot run: ${why:-fewer CPUs than tasks}" >&2; exit 1; }
tmp=$(mktemp -d /tmp/kalvo-cluster-bench.XXXXXX)
cleanup() {
  cd / && slurmDown
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
slurmUp "$tmp" || { echo "the node did not come up" >&2; exit 1; }
study=(--sweep Text19=1:12:0.05 --sweep Text20=-6:0:0.05 --columns Text61,Text62 Command1 ticks=2000)
now() { date +%s.%N; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { print a - b }'; }
# kalvo-batch as the tasks run it, each run's start and end noted.
cat >"$tmp/timed-batch" <<EOF
#!/usr/bin/env bash
start=\$(date +%s.%N)
"$batch" "\$@"
status=\$?
echo "\${SLURM_ARRAY_TASK_ID:-} \$start \$(date +%s.%N)" >>"$tmp/times"
exit \$status
EOF
chmod +x "$tmp/timed-batch"
echo "$("$batch" --estimate --jobs 1 "${study[@]}" | head -n 1), $(nproc) CPUs (shared)"
printf '%6s %12s %12s %10s %14s %10s\n' tasks "alone (s)" "study (s)" "merge (s)" "longest (s)" "overhead (s)"
for n in "${counts[@]}"; do
  dir=$tmp/run-$n
  mkdir -p "$dir/alone"
  cd "$dir" || exit 1
  t0=$(now)
  "$batch" --jobs "$n" "${study[@]}" >alone/study.csv || exit 1
  alone=$(minus "$(now)" "$t0")
  : >"$tmp/times"
  t0=$(now)
  KALVO_BATCH=$tmp/timed-batch KALVO_STUDY_DIR=$dir/study \
    sbatch --quiet --array="0-$((n - 1))" --cpus-per-task=1 "$root/scripts/study-slurm.sh" "${study[@]}" || exit 1
  waitFor 3600 slurmNoJobs || exit 1
  t1=$(now)
  "$batch" merge study.csv study/part-*/rows.csv || exit 1
  t2=$(now)
  cmp -s study.csv alone/study.csv || { echo "tasks $n: the merged study differs" >&2; exit 1; }
  longest=$(awk '{ d = $3 - $2; if (d > m) m = d } END { print m }' "$tmp/times")
  printf '%6d %12.1f %12.1f %10.2f %14.1f %10.1f\n' "$n" "$alone" "$(minus "$t2" "$t0")" "$(minus "$t2" "$t1")" \
    "$longest" "$(minus "$(minus "$t1" "$t0")" "$longest")"
done
