# shellcheck shell=bash
# A one-node Slurm cluster of the caller's own, from Debian's slurm-wlm and munge,
# for the test and the benchmark of studies on a cluster. Sourced; then
#   slurmMissing   prints why the cluster cannot run here (nothing when it can)
#   slurmUp DIR    munged, slurmctld and slurmd run from DIR (the caller's own
#                  folder), on free ports; SLURM_CONF exported; true once the
#                  node takes jobs
#   slurmDown      cancels every job of the cluster, waits for them to end and
#                  stops the daemons by their pids
# The node has this machine's CPUs in one partition, "kalvo"; jobs run as root.
export PATH=$PATH:/usr/sbin:/sbin
slurmDaemons=()

slurmMissing() {
  if [ "$(id -u)" != 0 ]; then
    echo "not root (slurmd, which runs the jobs, and munged run as root here)"
    return
  fi
  local tool
  for tool in munged slurmctld slurmd sbatch scancel scontrol squeue sinfo python3; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed (scripts/setup.sh installs slurm-wlm and munge)"
      return
    fi
  done
}

# waitFor SECONDS COMMAND...: polls until the command succeeds; false when it did not.
waitFor() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

slurmNodeIdle() { [ "$(sinfo -h -n kalvo -o %T 2>/dev/null)" = idle ]; }
slurmNoJobs() { [ -z "$(squeue -h 2>/dev/null)" ]; }

slurmUp() {
  local dir=$1 ctldPort slurmdPort host
  [ -n "$dir" ] && [ -d "$dir" ] || return 1
  mkdir -p "$dir/munge" "$dir/state" "$dir/spool"
  chmod 700 "$dir"
  head -c 1024 /dev/urandom >"$dir/munge/munge.key"
  chmod 600 "$dir/munge/munge.key"
  munged -F --force --key-file="$dir/munge/munge.key" --socket="$dir/munge/socket" --pid-file="$dir/munge/pid" \
    --seed-file="$dir/munge/seed" --log-file="$dir/munged.log" >>"$dir/munged.log" 2>&1 &
  slurmDaemons+=($!)
  read -r ctldPort slurmdPort < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')
  host=$(hostname -s)
  export SLURM_CONF=$dir/slurm.conf
  cat >"$SLURM_CONF" <<CONF
ClusterName=kalvotest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctldPort
SlurmdPort=$slurmdPort
AuthType=auth/munge
AuthInfo=socket=$dir/munge/socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
MailProg=/bin/true
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SwitchType=switch/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
MinJobAge=600
KillWait=30
NodeName=kalvo NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=kalvo Nodes=kalvo Default=YES MaxTime=INFINITE State=UP
CONF
  slurmctld -D -i -f "$SLURM_CONF" >>"$dir/slurmctld.log" 2>&1 &
  slurmDaemons+=($!)
  slurmd -D -N kalvo -f "$SLURM_CONF" >>"$dir/slurmd.log" 2>&1 &
  slurmDaemons+=($!)
  waitFor 60 slurmNodeIdle
}

slurmDown() {
  # The jobs first: a job's step daemon (slurmstepd) outlives slurmd.
  if [ ${#slurmDaemons[@]} -ge 2 ]; then
    scancel --quiet --user=root 2>/dev/null
    waitFor 30 slurmNoJobs
  fi
  local i pid
  for ((i = ${#slurmDaemons[@]} - 1; i >= 0; i--)); do kill "${slurmDaemons[i]}" 2>/dev/null; done
  for pid in "${slurmDaemons[@]}"; do wait "$pid" 2>/dev/null; done
  slurmDaemons=()
}
