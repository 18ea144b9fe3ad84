#!/usr/bin/env bash
# A study spread by scripts/study-parallel.sh over two ssh "hosts", 127.0.0.1
# with one slot and localhost with two, both an sshd of the test's own (its own
# port, host key and a key pair made for the test): the merged CSV and kalvo.dat
# byte for byte those of one kalvo-batch run. Then a shard lost (its part gone)
# and the script run again by the command it left in study/rerun: only that shard
# runs, and the merge gives the same bytes.
#   parallel.sh SOURCE_DIR KALVO_BATCH
# The sshd is stopped by its pid when the test ends, however it ends.
set -uo pipefail
src=$1 batch=$(realpath "$2")
skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "not root (sshd runs as root, its sessions as this user)"
[ -x /usr/sbin/sshd ] || skip "sshd is not installed (scripts/setup.sh installs openssh-server)"
for tool in parallel ssh ssh-keygen rsync python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs parallel and rsync)"
done

tmp=$(mktemp -d /tmp/kalvo-parallel.XXXXXX)
chmod 700 "$tmp"
sshd=""
fail() {
  echo "FAIL: $*"
  [ -f "$tmp/sshd.log" ] && tail -n 20 "$tmp/sshd.log"
  exit 1
}
cleanup() {
  cd / || return
  if [ -n "$sshd" ]; then
    kill "$sshd" 2>/dev/null
    wait "$sshd" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# ---- an sshd of the test's own ----
ssh-keygen -q -t ed25519 -N '' -C kalvo-test-host -f "$tmp/host_key" || fail "ssh-keygen"
ssh-keygen -q -t ed25519 -N '' -C kalvo-test-user -f "$tmp/user_key" || fail "ssh-keygen"
cp "$tmp/user_key.pub" "$tmp/authorized_keys"
echo "kalvo-test $(cat "$tmp/host_key.pub")" >"$tmp/known_hosts"
port=$(python3 -c '
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
mkdir -p "$tmp/home" "$tmp/run"
# The sessions find the kalvo-batch under test on their PATH, and keep GNU
# parallel's scratch folders in the test's folder.
cat >"$tmp/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $tmp/host_key
PidFile $tmp/sshd.pid
AuthorizedKeysFile $tmp/authorized_keys
AllowUsers $(id -un)
PermitRootLogin prohibit-password
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
SetEnv PATH=$(dirname "$batch"):/usr/local/bin:/usr/bin:/bin HOME=$tmp/home
EOF
cat >"$tmp/ssh_config" <<EOF
Host 127.0.0.1 localhost
  Port $port
  User $(id -un)
  IdentityFile $tmp/user_key
  IdentitiesOnly yes
  HostKeyAlias kalvo-test
  UserKnownHostsFile $tmp/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
EOF
# sshd's privilege separation folder, which its service makes at start; left in
# place (another sshd may use it).
[ -d /run/sshd ] || install -d -m 0755 /run/sshd
/usr/sbin/sshd -D -e -f "$tmp/sshd_config" 2>"$tmp/sshd.log" &
sshd=$!
export PARALLEL_SSH="ssh -F $tmp/ssh_config" HOME=$tmp/home
up() { ssh -F "$tmp/ssh_config" 127.0.0.1 true 2>/dev/null; }
for _ in $(seq 300); do
  up && break
  kill -0 "$sshd" 2>/dev/null || fail "sshd ended"
  sleep 0.1
done
up || fail "no ssh session within 30 s"
ssh -F "$tmp/ssh_config" localhost 'command -v kalvo-batch' | grep -qx "$batch" ||
  fail "the ssh session does not find the kalvo-batch under test"
started=$SECONDS

# ---- the study, by one kalvo-batch and over the two hosts ----
study=(--sweep Text9=-9:-6:1 --sweep Text7=0:0.25:0.05 --columns "Text31,Sv[5],messages" --answers no Check6=1
  Text57=7 Command1 ticks=300)
mkdir "$tmp/whole"
"$batch" --data-dir "$tmp/whole" "${study[@]}" >"$tmp/whole/study.csv" || fail "the whole study"
cd "$tmp/run" || exit 1
export KALVO_BATCH=$batch
"$src/scripts/study-parallel.sh" 4 127.0.0.1,2/localhost "${study[@]}" >parallel.out 2>&1 ||
  fail "study-parallel.sh: $(cat parallel.out)"
cmp study.csv "$tmp/whole/study.csv" || fail "the merged CSV differs from the whole study's"
cmp kalvo.dat "$tmp/whole/kalvo.dat" || fail "the merged kalvo.dat differs from the whole study's"
for k in 0 1 2 3; do [ -s "study/part-$k/rows.csv" ] || fail "no part $k fetched back"; done
[ "$(grep -c 'Accepted publickey' "$tmp/sshd.log")" -ge 5 ] || fail "the shards did not run over ssh"
first=$SECONDS

# ---- a shard lost, the script run again ----
kept=$(stat -c %i:%Y study/part-0/rows.csv study/part-1/rows.csv study/part-3/rows.csv)
rm study.csv kalvo.dat study/part-2/rows.csv
[ -s study/rerun ] || fail "no study/rerun"
(cd / && eval "$(cat "$tmp/run/study/rerun")") >again.out 2>&1 || fail "the command in study/rerun: $(cat again.out)"
[ "$(stat -c %i:%Y study/part-0/rows.csv study/part-1/rows.csv study/part-3/rows.csv)" = "$kept" ] ||
  fail "the whole shards ran again"
cmp study.csv "$tmp/whole/study.csv" && cmp kalvo.dat "$tmp/whole/kalvo.dat" || fail "the study run again differs"

echo "PASS (sshd up, then $((first - started)) s the study over two hosts, $((SECONDS - first)) s the lost shard)"
