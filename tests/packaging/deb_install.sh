#!/usr/bin/env bash
# The Debian package end to end: cpack builds it and lintian finds no error and
# no warning in it; its dependencies, found by dpkg-shlibdeps, name the Qt
# runtime and are met on this machine; dpkg installs it into a fresh root folder
# (never into the machine itself). From there kalvo-batch runs from PATH, and also
# on a "compute node" that holds nothing but it and the C++ runtime (no Qt, X11
# or GL library anywhere); kalvo runs in Xvfb as root and as an ordinary user, and
# both keep kalvo.dat in their data folder, never in the install folder; a set-up
# file is of Kalvo's file type, whose default application, started as its desktop
# entry says, opens the file.
#   deb_install.sh BUILD_DIR VERSION
# Exit status 77 (skipped) when not root: installing, even into a folder, and
# running as another user need it. Nothing here depends on where the sources
# live: the user nobody reads only files below the test's own folder in /tmp.
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root (dpkg --root and a run as another user); run the tests as root to include it"
  exit 77
fi
tmp=$(mktemp -d /tmp/kalvo-deb.XXXXXX)
chmod 755 "$tmp"
# Whatever ends the test, what it started ends with it: the X server, any
# program still running under a time bound, and the compute node's /proc.
started=() mounted=
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -z "$mounted" ] || umount "$mounted" || true
  rm -rf --one-file-system "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# bounded SECONDS COMMAND...: runs the command in the background (so that a signal
# to the test is handled at once) and returns its status; 124 when it had to be
# ended after SECONDS.
bounded() {
  local seconds=$1 status=0
  shift
  timeout -k 5 "$seconds" "$@" &
  started+=($!)
  wait $! || status=$?
  return $status
}
# What a status means, for a message.
outcome() {
  case $1 in
    124) echo "did not end within its time (hung)" ;;
    *) echo "exits with status $1" ;;
  esac
}

bounded 180 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$tmp/pkg/kalvo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb: $(ls "$tmp/pkg")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"

# lintian (run as root, which it notes on stderr): no error, no warning.
status=0
bounded 120 lintian "$deb" >"$tmp/lintian.log" 2>/dev/null || status=$?
echo "lintian: $(cat "$tmp/lintian.log")"
[ "$status" = 0 ] || fail "lintian $(outcome $status)"
! grep -E '^(E|W): ' "$tmp/lintian.log" || fail "lintian reports errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6 qt6-qpa-plugins; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -Fxq "$lib" || fail "the package does not depend on $lib"
done
# Every dependency is installed here in a version that satisfies it.
IFS=',' read -ra items <<<"$depends"
for item in "${items[@]}"; do
  read -r name op ver <<<"$(sed 's/[()]//g' <<<"$item")"
  have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "$name is not installed"
  if [ -n "${op:-}" ]; then
    case $op in ">=") rel=ge ;; "<=") rel=le ;; ">>") rel=gt ;; "<<") rel=lt ;; "=") rel=eq ;; *) fail "relation $op" ;; esac
    dpkg --compare-versions "$have" "$rel" "$ver" || fail "$name $have does not satisfy $op $ver"
  fi
done

# A fresh root with its own dpkg database; the libraries come from the machine.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" -s kalvo | grep -q "^Status: install ok installed" || fail "not installed in the fresh root"
bin=$root/usr/bin
export PATH=$bin:$PATH

# The sanitizers' settings pass through to the runs, their suppression files
# copied where every user can read them (the sources may live in a folder that
# only their owner enters).
mkdir "$tmp/sanitizers"
readable() {
  local options=$1 item file items kept=()
  IFS=: read -ra items <<<"$options"
  for item in "${items[@]}"; do
    if [[ $item == suppressions=* ]]; then
      file=${item#suppressions=}
      cp "$file" "$tmp/sanitizers/$(basename "$file")"
      item=suppressions=$tmp/sanitizers/$(basename "$file")
    fi
    kept+=("$item")
  done
  (IFS=:; printf '%s' "${kept[*]}")
}
asan=$(readable "${ASAN_OPTIONS:-}") lsan=$(readable "${LSAN_OPTIONS:-}") ubsan=$(readable "${UBSAN_OPTIONS:-}")
chmod -R a+rX "$tmp/sanitizers"

mkdir "$tmp/work"
cd "$tmp/work"
[ "$(command -v kalvo-batch)" = "$bin/kalvo-batch" ] || fail "kalvo-batch is not found on PATH"
out=$(kalvo-batch Check6=1 Command1 ticks=600) || fail "kalvo-batch exits with $?"
grep -q '"steps": 600' <<<"$out" || fail "kalvo-batch did not make 600 steps: $(grep '"steps"' <<<"$out")"
grep -q '"stepping": true' <<<"$out" || fail "kalvo-batch stopped stepping"
[ "$(grep -c '^m1= ' kalvo.dat)" = 1 ] || fail "kalvo-batch's logged start is not in ./kalvo.dat"
rm kalvo.dat
kalvo-batch Command1 ticks=10 >/dev/null || fail "kalvo-batch exits with $?"
[ ! -e kalvo.dat ] || fail "a run without File and --data-dir wrote kalvo.dat"

# A compute node: kalvo-batch and exactly the libraries it links, nothing else.
node=$tmp/node
mkdir -p "$node/usr/bin"
cp "$bin/kalvo-batch" "$node/usr/bin/"
for lib in $(ldd "$bin/kalvo-batch" | grep -o '/[^ ]*'); do cp -L --parents "$lib" "$node"; done
# A sanitized build's settings come along, the suppressions at the same path
# inside; its runtime reads them, and the threads for the leak check, from /proc.
cp -r --parents "$tmp/sanitizers" "$node"
if grep -q 'libasan' <<<"$(ldd "$bin/kalvo-batch")"; then
  mkdir "$node/proc"
  mount -t proc proc "$node/proc" || fail "a sanitized kalvo-batch needs /proc on the node, which cannot be mounted here"
  mounted=$node/proc
fi
on_node=(env -i ASAN_OPTIONS="$asan" LSAN_OPTIONS="$lsan" UBSAN_OPTIONS="$ubsan" "$(command -v chroot)" "$node")
if find "$node" -name 'lib*' | grep -Ei 'libQt|libX|libxcb|libGL|libEGL'; then fail "kalvo-batch links a window library"; fi
status=0
rows=$(bounded 60 "${on_node[@]}" /usr/bin/kalvo-batch --sweep Text19=3:12:3 --columns Text61 Command1 ticks=700) || status=$?
[ "$status" = 0 ] || fail "kalvo-batch on the node $(outcome $status)"
[ "$(wc -l <<<"$rows")" = 5 ] && grep -q '^12,3\.' <<<"$rows" || fail "the node's study: $rows"
status=0
bounded 60 "${on_node[@]}" /usr/bin/kalvo-batch --sweep Text19=3:12:3 --columns Text61 --plot t.svg Command1 \
  >/dev/null 2>"$tmp/plot.err" || status=$?
[ "$status" = 2 ] && grep -q "kalvo-plot" "$tmp/plot.err" || fail "--plot without kalvo-plot: status $status, $(cat "$tmp/plot.err")"

[ "$(command -v kalvo)" = "$bin/kalvo" ] || fail "kalvo is not found on PATH"
[ "$(kalvo --version)" = "kalvo $version" ] || fail "the installed kalvo is not version $version"

# The X server, reached by its socket; -ac: it takes every client, also nobody,
# who cannot read an authority file of root.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -ac -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
started+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; fail "Xvfb did not start"; }
display=:$(cat "$tmp/display")

# as_user UID HOME COMMAND...: the command in a clean environment of that user,
# on the X server, for at most 60 s.
as_user() {
  local uid=$1 home=$2
  shift 2
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  chown -R "$uid:$uid" "$home"
  bounded 60 setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    XDG_DATA_DIRS="$root/usr/share" ASAN_OPTIONS="$asan" LSAN_OPTIONS="$lsan" UBSAN_OPTIONS="$ubsan" "$@"
}
# A run of kalvo that makes steps and records its start in the user's data
# folder, not in the install folder.
run_kalvo() {
  local who=$1 uid=$2 home=$3 status=0 report steps
  shift 3
  report=$(as_user "$uid" "$home" "$@" 2>"$tmp/kalvo.err") || status=$?
  [ "$status" = 0 ] || { cat "$tmp/kalvo.err"; fail "kalvo as $who $(outcome $status)"; }
  echo "$who: $report"
  steps=$(sed -n 's/.* steps=\([0-9]*\).*/\1/p' <<<"$report")
  [ "${steps:-0}" -ge 100 ] || { cat "$tmp/kalvo.err"; fail "kalvo as $who made ${steps:-no} steps"; }
  [ ! -e "$bin/kalvo.dat" ] || fail "kalvo as $who wrote kalvo.dat into the install folder"
  data=$home/.local/share/kalvo/kalvo.dat
  [ -f "$data" ] || fail "no kalvo.dat in $who's data folder: $(find "$home" "$bin" -name kalvo.dat)"
  [ "$(grep -c '^m1= ' "$data")" = 1 ] || fail "the start is not recorded in $data"
}
# root may write into the install folder, and yet an installed program does not.
run_kalvo root 0 "$tmp/root-home" kalvo --test-run 2000
run_kalvo nobody 65534 "$tmp/home" kalvo --test-run 2000

# The file type: the desktop's databases as the package's triggers build them;
# a set-up is of Kalvo's type, whose default application is Kalvo's entry.
XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime" >/dev/null
update-desktop-database "$root/usr/share/applications"
example=$root/usr/share/kalvo/examples/10-kepler.kalvo
type=$(as_user 65534 "$tmp/opener" xdg-mime query filetype "$example") || fail "xdg-mime query filetype"
[ "$type" = application/x-kalvo-setup ] || fail "$example is of type '$type'"
entry=$(as_user 65534 "$tmp/opener" xdg-mime query default "$type") || fail "xdg-mime query default"
[ "$entry" = org.kalvo.kalvo.desktop ] || fail "the default application of $type is '$entry'"
# Started as the entry's Exec line says, with the file for %f: the set-up's
# heavy mass 2 is in the start's record.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$entry")
read -ra command <<<"${exec_line//%f/$example}"
run_kalvo "the opener of $type" 65534 "$tmp/opener" "${command[@]}" --test-run 2000
grep -q 'm2= 2398800000000 ' "$tmp/opener/.local/share/kalvo/kalvo.dat" || fail "the set-up did not open: $(cat "$tmp/opener/.local/share/kalvo/kalvo.dat")"
echo PASS
