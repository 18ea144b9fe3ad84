#!/usr/bin/env bash
# A study on a one-node Slurm cluster of the test's own, as a user runs one:
# sbatch --array over scripts/study-slurm.sh, four tasks, then kalvo-batch merge,
# byte for byte the CSV and kalvo.dat of the same study run by one kalvo-batch.
# One task is cancelled mid-run (scancel) and one never runs: the merge refuses
# in one line naming both, with the command that runs just those again; that
# command, run as printed, resumes the one and runs the other, and the merge
# then gives the whole study's bytes. Last, the script submits a study itself,
# with a time limit per task from kalvo-batch --estimate.
#   slurm.sh SOURCE_DIR KALVO_BATCH
# munged, slurmctld and slurmd run from a folder of the test's own, on ports of
# their own, and are stopped by their pids when it ends, however it ends.
set -uo pipefail
src=$1 batch=$(realpath "$2")
. "$(dirname "$0")/one_node_slurm.sh"
skip() {
  echo "SKIP: $*"
  exit 77
}
why=$(slurmMissing)
[ -z "$why" ] || skip "$why"
command -v flock >/dev/null || skip "flock is not installed"

tmp=$(mktemp -d /tmp/kalvo-slurm.XXXXXX)
waiter=""
fail() {
  echo "FAIL: $*"
  for log in "$tmp"/*.log "$tmp"/run/*.log; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 15 "$log"; }
  done
  exit 1
}
cleanup() {
  slurmDown
  [ -z "$waiter" ] || { kill "$waiter" 2>/dev/null; wait "$waiter" 2>/dev/null; }
  # Whatever still works in the test's own folder was started by it (a job's
  # processes, their step daemon): stopped too.
  cd / || return
  for proc in /proc/[0-9]*; do
    [ "${proc#/proc/}" = $$ ] && continue
    [[ $(readlink "$proc/cwd" 2>/dev/null) == "$tmp"/* ]] && kill -9 "${proc#/proc/}" 2>/dev/null
  done
  [ -n "${KALVO_TEST_KEEP:-}" ] || rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# ---- the cluster ----
slurmUp "$tmp" || fail "the node did not come up within 60 s"
mkdir -p "$tmp/run"
started=$SECONDS

# ---- the study, by one kalvo-batch and in four tasks ----
# 160 combinations a shard, 10 MB of data each: more than the study engine holds
# ahead of its writer (8 MB), so that a shard whose writer waits cannot be done.
study=(--sweep Text7=0:6.39:0.01 --columns "Text31,Tk[2],messages" Check6=1 Command1 ticks=3000)
mkdir "$tmp/whole"
"$batch" --data-dir "$tmp/whole" "${study[@]}" >"$tmp/whole/study.csv" || fail "the whole study"
cd "$tmp/run" || exit 1
export KALVO_BATCH=$batch KALVO_STUDY_DIR=$tmp/run/study

# Task 1 is held at its first write of kalvo.dat by the file's own lock, taken
# here (each append holds it), until it has been cancelled; task 3 is cancelled
# before it starts.
mkdir -p study/part-1
: >study/part-1/kalvo.dat
exec 9>>study/part-1/kalvo.dat
flock -x 9
inode=$(stat -c %i study/part-1/kalvo.dat)
sbatch --parsable --hold --wait --array=0-3 --cpus-per-task=1 "$src/scripts/study-slurm.sh" "${study[@]}" \
  >sbatch.out 2>sbatch.err &
waiter=$!
waitFor 60 test -s sbatch.out || fail "sbatch printing the job's id did not happen within 60 s"
job=$(cut -d';' -f1 sbatch.out)
scancel "${job}_3" || fail "scancel ${job}_3"
scontrol release "$job" || fail "scontrol release $job"
held() { grep -q -- "-> FLOCK .*:$inode " /proc/locks; }
waitFor 120 held || fail "task 1 waiting for the lock of its kalvo.dat did not happen within 120 s"
pid=$(grep -- "-> FLOCK .*:$inode " /proc/locks | awk '{print $6}')
[ "$(readlink "/proc/$pid/exe")" = "$batch" ] || fail "the process waiting for the lock is not kalvo-batch: $pid"
scancel "${job}_1" || fail "scancel ${job}_1"
# Slurm sends the task SIGTERM (and SIGKILL KillWait later); the same signal sent
# here has surely arrived when the lock is let go.
kill -TERM "$pid"
exec 9>&-
wait "$waiter"
waiter=""
# A cancelled task counts as ended at once; its processes may still be closing its part.
waitFor 60 slurmNoJobs || fail "the cancelled task's processes ending did not happen within 60 s"
first=$SECONDS

# ---- the way back ----
"$batch" status study >status.out
[ $? = 1 ] || fail "status of an unfinished study: not status 1"
grep -qx "shard 0/4: whole, 160 rows" status.out || fail "status, shard 0: $(cat status.out)"
grep -qx "shard 2/4: whole, 160 rows" status.out || fail "status, shard 2: $(cat status.out)"
grep -qE "^shard 1/4: partial, [0-9]+ of 160 rows, stopped: can be resumed \(.*part-1/rows.csv\)$" status.out ||
  fail "status, shard 1: $(cat status.out)"
grep -qx "shard 3/4: missing" status.out || fail "status, shard 3: $(cat status.out)"
grep -q "^2 of 4 shards whole; to finish, run the other 2 again (1 of them resumed), then merge:" status.out ||
  fail "status, its summary: $(cat status.out)"

"$batch" merge study.csv study/part-*/rows.csv 2>merge.err
[ $? = 1 ] || fail "a merge of an unfinished study: not status 1"
[ "$(wc -l <merge.err)" = 1 ] || fail "the refusal is not one line: $(cat merge.err)"
[ ! -e study.csv ] && [ ! -e kalvo.dat ] || fail "a refused merge wrote"
grep -qE '^kalvo-batch: merge: 2 of 4 shards are not whole: shard 1/4 is incomplete \(.*part-1/rows.csv: stopped after [0-9]+ of 160 rows, can be resumed\), shard 3/4 is missing; run them again, then merge again: KALVO_SHARDS=4 .* sbatch --array=1,3 ' merge.err ||
  fail "the refusal: $(cat merge.err)"
again=$(sed 's/.*then merge again: //' merge.err)
grep -q "$src/scripts/study-slurm.sh" <<<"$again" || fail "the command runs another script: $again"
# Run as printed, from elsewhere, waiting for the tasks to end.
(cd / && export SBATCH_WAIT=1 && eval "$again") >again.out 2>again.err || fail "the command to run them again: $(cat again.err)"
job2=$(sed -n 's/^Submitted batch job //p' again.out)
grep -q -- "--resume .*part-1/rows.csv: running on after row" "kalvo-study-${job2}_1.log" ||
  fail "shard 1 was not resumed: $(cat "kalvo-study-${job2}_1.log")"
[ -s study/part-3/rows.csv ] || fail "shard 3 did not run"
"$batch" status study >status.out || fail "status after the rerun: $(cat status.out)"
"$batch" merge study.csv study/part-*/rows.csv || fail "the merge after the rerun"
cmp study.csv "$tmp/whole/study.csv" || fail "the merged CSV differs from the whole study's"
cmp kalvo.dat "$tmp/whole/kalvo.dat" || fail "the merged kalvo.dat differs from the whole study's"
recovered=$SECONDS

# ---- the script's own submission, its time limit from --estimate ----
small=(--sweep Text7=0:0.39:0.01 --columns Text31 Check6=1 Command1 ticks=300)
mkdir "$tmp/small"
"$batch" --data-dir "$tmp/small" "${small[@]}" >"$tmp/small/study.csv" || fail "the small study"
mkdir sized && cd sized || exit 1
KALVO_CPUS_PER_TASK=1 KALVO_STUDY_DIR=study SBATCH_WAIT=1 "$src/scripts/study-slurm.sh" 2 "${small[@]}" \
  >submit.out 2>submit.err || fail "the script's own submission: $(cat submit.err)"
grep -q "^points per second: [0-9.e+]*$" submit.err || fail "no points per second: $(cat submit.err)"
minutes=$(sed -n 's/.*: --time=\([0-9]*\) (minutes)$/\1/p' submit.err)
[ -n "$minutes" ] || fail "no time limit said: $(cat submit.err)"
job3=$(sed -n 's/^Submitted batch job //p' submit.out)
limit=$(scontrol show job "${job3}_0" | grep -o 'TimeLimit=[^ ]*')
[ "$limit" = "TimeLimit=$(printf '%02d:%02d:00' $((minutes / 60)) $((minutes % 60)))" ] ||
  fail "the task's limit is $limit, not the $minutes minutes said"
"$batch" merge study.csv study/part-*/rows.csv || fail "the merge of the script's own submission"
cmp study.csv "$tmp/small/study.csv" && cmp kalvo.dat "$tmp/small/kalvo.dat" || fail "the sized study differs"

echo "PASS (cluster up, then $((first - started)) s the study with a task lost, $((recovered - first)) s the way back, $((SECONDS - recovered)) s the sized submission)"
