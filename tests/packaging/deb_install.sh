#!/usr/bin/env bash
# The Debian packages end to end: scripts/package.sh builds them from the source
# package (dpkg-buildpackage, offline, from a copy of the sources) and lintian
# finds no error and no warning in the .changes (the source package and every
# binary). kalvo-batch depends on no Qt, X11 or GL library and installs and runs
# on a "compute node" that holds nothing but it and its dependencies as
# dpkg-deb names them; kalvo depends on kalvo-batch, kalvo-data and the Qt
# runtime, which are met on this machine. dpkg installs the three packages into
# a fresh root folder (never into the machine itself). From there kalvo-batch
# runs from PATH, the packages' own tests (debian/tests) pass, kalvo runs in
# Xvfb as root and as an ordinary user, and both keep kalvo.dat in their data
# folder, never in the install folder; the window's class is the desktop
# entry's StartupWMClass; a set-up file is of Kalvo's file type, whose default
# application, started as its desktop entry says, opens the file. Purged, the
# packages leave none of their files behind.
#   deb_install.sh SOURCE_DIR VERSION
# Exit status 77 (skipped) when not root: installing, even into a folder, and
# running as another user need it. Nothing here depends on where the sources
# live: the user nobody reads only files below the test's own folder in /tmp.
set -euo pipefail
src=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root (dpkg --root and a run as another user); run the tests as root to include it"
  exit 77
fi
tmp=$(mktemp -d /tmp/kalvo-deb.XXXXXX)
chmod 755 "$tmp"
# Whatever ends the test, what it started ends with it: the X server, the
# package build and any program still running under a time bound.
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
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

# The build (timeout ends the whole of it, its process group, when the test ends).
status=0
bounded 1200 env KALVO_SETUP=OFF bash "$src/scripts/package.sh" "$tmp/pkg" >"$tmp/build.log" 2>&1 || status=$?
[ "$status" = 0 ] || { tail -50 "$tmp/build.log"; fail "scripts/package.sh $(outcome $status)"; }
arch=$(dpkg --print-architecture)
declare -A deb=([kalvo]=$tmp/pkg/kalvo_${version}_$arch.deb [kalvo-batch]=$tmp/pkg/kalvo-batch_${version}_$arch.deb
                [kalvo-data]=$tmp/pkg/kalvo-data_${version}_all.deb)
for p in kalvo kalvo-batch kalvo-data; do
  [ -f "${deb[$p]}" ] || fail "no package ${deb[$p]}: $(ls "$tmp/pkg")"
  [ "$(dpkg-deb -f "${deb[$p]}" Version)" = "$version" ] || fail "$p's version $(dpkg-deb -f "${deb[$p]}" Version)"
done
[ -f "$tmp/pkg/kalvo_$version.dsc" ] || fail "no source package"

# lintian on the .changes (package.sh runs it with the informational and
# pedantic notes): no error, no warning.
sed -n '/^[EWIPX]: /p' "$tmp/build.log" | sort -u >"$tmp/lintian.log"
echo "lintian: $(cat "$tmp/lintian.log")"
grep -qx "$tmp/pkg/kalvo_${version}_$arch.changes" "$tmp/build.log" || fail "lintian did not run on the .changes"
! grep -E '^(E|W): ' "$tmp/lintian.log" || fail "lintian reports errors or warnings"

# depends PACKAGE: the names its Depends field gives, one a line.
depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d'; }
echo "kalvo Depends: $(dpkg-deb -f "${deb[kalvo]}" Depends)"
echo "kalvo-batch Depends: $(dpkg-deb -f "${deb[kalvo-batch]}" Depends)"
for lib in kalvo-batch kalvo-data libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6 qt6-qpa-plugins; do
  depends "${deb[kalvo]}" | grep -Fxq "$lib" || fail "kalvo does not depend on $lib"
done
for p in kalvo-batch kalvo-data; do
  dpkg-deb -f "${deb[kalvo]}" Depends | grep -q "$p (= $version)" || fail "kalvo does not depend on $p of its own version"
done
depends "${deb[kalvo-batch]}" | grep -Fxq libc6 || fail "kalvo-batch does not depend on libc6"
! depends "${deb[kalvo-batch]}" | grep -Ei 'qt|x11|xcb|gl|kalvo' || fail "kalvo-batch depends on the window's libraries"
[ "$(dpkg-deb -f "${deb[kalvo-data]}" Architecture)" = all ] || fail "kalvo-data is not Architecture: all"
# Every dependency of kalvo, but the two of its own source, is installed here
# in a version that satisfies it.
IFS=',' read -ra items <<<"$(dpkg-deb -f "${deb[kalvo]}" Depends)"
for item in "${items[@]}"; do
  read -r name op ver <<<"$(sed 's/[()]//g' <<<"$item")"
  case $name in kalvo-batch | kalvo-data) continue ;; esac
  have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "$name is not installed"
  if [ -n "${op:-}" ]; then
    case $op in ">=") rel=ge ;; "<=") rel=le ;; ">>") rel=gt ;; "<<") rel=lt ;; "=") rel=eq ;; *) fail "relation $op" ;; esac
    dpkg --compare-versions "$have" "$rel" "$ver" || fail "$name $have does not satisfy $op $ver"
  fi
done

# fresh_root DIR: a root folder with an empty dpkg database of its own.
fresh_root() {
  mkdir -p "$1/var/lib/dpkg/info" "$1/var/lib/dpkg/updates"
  touch "$1/var/lib/dpkg/status"
}

# A compute node: kalvo-batch and its dependencies (as its Depends field names
# them, and theirs in turn), these as this machine has them installed: their
# files and their entries in the node's dpkg database, nothing else. dpkg then
# checks kalvo-batch's dependencies against exactly these.
node=$tmp/node
fresh_root "$node"
needed=$(depends "${deb[kalvo-batch]}") closure=
while [ -n "$needed" ]; do
  next=
  for p in $needed; do
    grep -Fxq "$p" <<<"$closure" && continue
    closure+=$p$'\n'
    dpkg-query -s "$p" >>"$node/var/lib/dpkg/status" || fail "$p is not installed here"
    echo >>"$node/var/lib/dpkg/status"
    next+=" $(dpkg-query -W -f='${Pre-Depends}, ${Depends}' "$p" | tr ',' '\n' | sed 's/|.*//; s/^ *//; s/[ (:].*//' | sed '/^$/d' | tr '\n' ' ')"
    # (from /, by relative paths: cp -a --parents takes the folders' modes from them)
    dpkg-query -L "$p" | while IFS= read -r f; do
      [ -d "$f" ] || [ ! -e "$f" ] || (cd / && cp -a --parents "${f#/}" "$node")
    done
  done
  needed=$next
done
echo "the node: $(tr '\n' ' ' <<<"$closure")"
dpkg --root="$node" -i "${deb[kalvo-batch]}" >"$tmp/dpkg-node.log" 2>&1 || { cat "$tmp/dpkg-node.log"; fail "kalvo-batch does not install on the node"; }
if find "$node" -name 'lib*' | grep -Ei 'libQt|libX|libxcb|libGL|libEGL'; then fail "the node holds a window library"; fi
if ldd "$node/usr/bin/kalvo-batch" | grep -Ei 'libQt|libX|libxcb|libGL|libEGL'; then fail "kalvo-batch links a window library"; fi
on_node=(env -i "$(command -v chroot)" "$node")
status=0
rows=$(bounded 60 "${on_node[@]}" /usr/bin/kalvo-batch --sweep Text19=3:12:3 --columns Text61 Command1 ticks=700) || status=$?
[ "$status" = 0 ] || fail "kalvo-batch on the node $(outcome $status)"
[ "$(wc -l <<<"$rows")" = 5 ] && grep -q '^12,3\.' <<<"$rows" || fail "the node's study: $rows"
status=0
bounded 60 "${on_node[@]}" /usr/bin/kalvo-batch --sweep Text19=3:12:3 --columns Text61 --plot t.svg Command1 \
  >/dev/null 2>"$tmp/plot.err" || status=$?
[ "$status" = 2 ] && grep -q "kalvo-plot" "$tmp/plot.err" || fail "--plot without kalvo-plot: status $status, $(cat "$tmp/plot.err")"
dpkg --root="$node" --purge kalvo-batch >"$tmp/dpkg-node.log" 2>&1 || { cat "$tmp/dpkg-node.log"; fail "purge on the node"; }
[ ! -e "$node/usr/bin/kalvo-batch" ] || fail "the purge left kalvo-batch on the node"

# The three packages in a fresh root; the libraries come from the machine.
root=$tmp/root
fresh_root "$root"
dpkg --root="$root" --force-depends -i "${deb[kalvo-data]}" "${deb[kalvo-batch]}" "${deb[kalvo]}" >"$tmp/dpkg.log" 2>&1 ||
  { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
for p in kalvo kalvo-batch kalvo-data; do
  dpkg --root="$root" -s "$p" | grep -q "^Status: install ok installed" || fail "$p is not installed in the fresh root"
done
bin=$root/usr/bin
export PATH=$bin:$PATH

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
# kalvo-batch --plot finds kalvo-plot of the package kalvo beside it.
kalvo-batch --sweep Text19=3:12:3 --columns Text61 --plot "$tmp/work/t.svg" Command1 ticks=700 >/dev/null ||
  fail "kalvo-batch --plot with kalvo installed exits with $?"
grep -q '<svg' "$tmp/work/t.svg" || fail "kalvo-plot drew no SVG"

# The packages' own tests (debian/tests, as autopkgtest runs them), on this root.
mkdir "$tmp/autopkgtest"
for t in batch window; do
  status=0
  AUTOPKGTEST_TMP=$(mktemp -d "$tmp/autopkgtest/$t.XXXXXX") KALVO_EXAMPLES=$root/usr/share/kalvo/examples \
    bounded 120 sh "$src/debian/tests/$t" >"$tmp/autopkgtest/$t.log" 2>&1 || status=$?
  [ "$status" = 0 ] || { cat "$tmp/autopkgtest/$t.log"; fail "debian/tests/$t $(outcome $status)"; }
done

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
    XDG_DATA_DIRS="$root/usr/share" "$@"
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

# The window's class (WM_CLASS, its second name) is the desktop entry's
# StartupWMClass, by which the desktop matches the window to the entry. Any
# window shown on this X server of the test's own is kalvo's.
entry_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.kalvo.kalvo.desktop")
[ -n "$entry_class" ] || fail "the desktop entry has no StartupWMClass"
mkdir -p "$tmp/wm/runtime"
chmod 700 "$tmp/wm/runtime"
chown -R 65534:65534 "$tmp/wm"
timeout -k 5 60 setpriv --reuid=65534 --regid=65534 --clear-groups \
  env -i PATH="$PATH" HOME="$tmp/wm" XDG_RUNTIME_DIR="$tmp/wm/runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  XDG_DATA_DIRS="$root/usr/share" kalvo >/dev/null 2>"$tmp/wm.err" &
window_pid=$!
started+=($window_pid)
windows=$(bounded 30 env DISPLAY="$display" xdotool search --sync --onlyvisible --name .) || { cat "$tmp/wm.err"; fail "kalvo shows no window"; }
for w in $windows; do
  class=$(DISPLAY=$display xprop -id "$w" WM_CLASS)
  echo "window $w: $class"
  [[ $class == *", \"$entry_class\"" ]] || fail "the window's class ($class) is not the entry's StartupWMClass $entry_class"
done
kill "$window_pid"
wait "$window_pid" || true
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

# Purged, the packages leave none of their files; the users' kalvo.dat stays.
files=$(for p in kalvo kalvo-batch kalvo-data; do dpkg-deb --fsys-tarfile "${deb[$p]}" | tar -t; done | sed 's|^\./|/|; /\/$/d')
dpkg --root="$root" --purge kalvo kalvo-data kalvo-batch >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg --purge"; }
for p in kalvo kalvo-batch kalvo-data; do
  ! dpkg --root="$root" -s "$p" 2>/dev/null | grep -q '^Status: install' || fail "$p is still known after the purge"
done
while IFS= read -r f; do
  [ ! -e "$root$f" ] && [ ! -L "$root$f" ] || fail "the purge left $f"
done <<<"$files"
[ -f "$tmp/home/.local/share/kalvo/kalvo.dat" ] || fail "the purge removed a user's kalvo.dat"
echo PASS
