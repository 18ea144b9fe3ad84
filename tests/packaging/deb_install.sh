#!/usr/bin/env bash
# The Debian package end to end: cpack builds it; its dependencies, found by
# dpkg-shlibdeps, name the Qt runtime and are met on this machine; dpkg installs
# it into a fresh root folder (never into the machine itself); from there
# kalvo-batch runs from PATH, and kalvo runs in Xvfb as an ordinary user for whom
# the install folder is read-only: the experiment steps and kalvo.dat lands in the
# user's data folder.
#   deb_install.sh BUILD_DIR VERSION
# Exit status 77 (skipped) when not root: installing, even into a folder, and
# running as another user need it.
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root (dpkg --root and a run as another user); run the tests as root to include it"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$tmp/pkg/kalvo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb: $(ls "$tmp/pkg")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"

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

[ "$(command -v kalvo)" = "$bin/kalvo" ] || fail "kalvo is not found on PATH"
[ "$(kalvo --version)" = "kalvo $version" ] || fail "the installed kalvo is not version $version"

# kalvo as the user nobody: the install folder belongs to root and is read-only
# for them; their data folder is under their own home.
home=$tmp/home runtime=$tmp/runtime
mkdir "$home" "$runtime"
chmod 700 "$runtime"
chown 65534:65534 "$home" "$runtime"
# -ac: the X server takes clients without xvfb-run's cookie, which nobody cannot read.
# A clean environment but for the sanitizers' settings (their suppressions), when
# the suite runs in a sanitized build.
report=$(timeout 60 xvfb-run -a -s "-screen 0 1280x800x24 -ac" sh -c \
  'exec setpriv --reuid=65534 --regid=65534 --clear-groups \
     env -i PATH="$1" HOME="$2" XDG_RUNTIME_DIR="$3" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
       ASAN_OPTIONS="$4" LSAN_OPTIONS="$5" UBSAN_OPTIONS="$6" kalvo --test-run 2000' \
  sh "$PATH" "$home" "$runtime" "${ASAN_OPTIONS:-}" "${LSAN_OPTIONS:-}" "${UBSAN_OPTIONS:-}" 2>"$tmp/kalvo.err") || { status=$?; cat "$tmp/kalvo.err"; fail "kalvo under Xvfb exits with $status (124: it hung)"; }
echo "$report"
steps=$(sed -n 's/.* steps=\([0-9]*\).*/\1/p' <<<"$report")
[ "${steps:-0}" -ge 100 ] || { cat "$tmp/kalvo.err"; fail "kalvo made ${steps:-no} steps in 2 s"; }
[ ! -e "$bin/kalvo.dat" ] || fail "kalvo.dat was written into the install folder"
data=$home/.local/share/kalvo/kalvo.dat
[ -f "$data" ] || fail "no kalvo.dat in the user's data folder: $(find "$home" -name kalvo.dat)"
[ "$(grep -c '^m1= ' "$data")" = 1 ] || fail "the start is not recorded in $data"
echo PASS
